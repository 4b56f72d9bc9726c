// -------------------------------------------------------
// DO NOT EDIT
//   This file was generated from schema.sch by Tablewright.EXE
//		on <time>
//
// Learn more at docs/schema-language.md in the Tablewright source tree
//
// -------------------------------------------------------

#include "qvpch.h"
#include "out.h"



// --------------------------------------------------------------------------
CSchMatch::CSchMatch()
{
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchMatch::GetITable() const { return k_iTable; }
CSchMatch::CSchMatch( const CSchMatch &that ) { *this = that; }
void CSchMatch::operator=( const CSchMatch &that ) { CRecordVar::operator =( that ); }




// --------------------------------------------------------------------------
CSchReplay::CSchReplay()
{
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchReplay::GetITable() const { return k_iTable; }
CSchReplay::CSchReplay( const CSchReplay &that ) { *this = that; }
void CSchReplay::operator=( const CSchReplay &that ) { CRecordVar::operator =( that ); }


// statics for index IDs

int CSchMatch::m_nPrimaryKeyID;
int CSchMatch::m_nStateIndexID;
int CSchReplay::m_nMatchPartIndexID;
int CSchReplay::m_nMatchPartUniqueID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( VEDOV::CSchemaFull &schemaFull )
{
	VEDOV::CSchema *pSchema;
	// declared at line number 5 in schema file
	pSchema = schemaFull.AddNewSchema( CSchMatch::k_iTable, VEDOV::k_ESchemaCatalogQV, "Match" );
	pSchema->EnsureFieldCount( CSchMatch::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "MatchID", "MatchID", k_EQVSQLType_int64, sizeof( uint64 ) );
	pSchema->AddIntField( "Started", "Started", k_EQVSQLType_int32, sizeof( RTime32 ) );
	pSchema->AddIntField( "State", "State", k_EQVSQLType_int32, sizeof( EMatchState ) );
	pSchema->AddIntField( "ServerID", "ServerID", k_EQVSQLType_GID_t, sizeof( GID_t ) );
	pSchema->AddIntField( "Rounds", "Rounds", k_EQVSQLType_int8, sizeof( uint8 ) );
	pSchema->AddField( "Settings", "Settings", k_EQVSQLType_Binary, sizeof( MatchSettings_t ), 0 );
	pSchema->AddField( "MapName", "MapName", k_EQVSQLType_String, sizeof( VEDOV::CVarCharField ), 64 );
	CSchMatch::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "MatchID" );
	CSchMatch::m_nStateIndexID = pSchema->IndexFields( "StateIndex", "State,Started" );
	pSchema->CompressIndex( CSchMatch::m_nStateIndexID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchMatch::k_iFieldMax, sizeof( CSchMatch ) - sizeof( VEDOV::CRecordVar ) );
	pSchema->PrepareForUse();

	// declared at line number 18 in schema file
	pSchema = schemaFull.AddNewSchema( CSchReplay::k_iTable, VEDOV::k_ESchemaCatalogMain, "Replay" );
	pSchema->EnsureFieldCount( CSchReplay::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "MatchID", "MatchID", k_EQVSQLType_int64, sizeof( uint64 ) );
	pSchema->AddIntField( "Part", "Part", k_EQVSQLType_int32, sizeof( int32 ) );
	pSchema->AddField( "Data", "Data", k_EQVSQLType_Blob, sizeof( VEDOV::CVarBinaryField ), 100000 );
	pSchema->AddField( "Thumbnail", "Thumbnail", k_EQVSQLType_Image, sizeof( VEDOV::CImageField ), 0 );
	pSchema->AddField( "Caption", "Caption", k_EQVSQLType_NString, sizeof( VEDOV::CNVarCharField ), 200 );
	CSchReplay::m_nMatchPartIndexID = pSchema->ClusteredIndexField( 100, "MatchPartIndex", "MatchID" );
	CSchReplay::m_nMatchPartUniqueID = pSchema->UniqueFields( "MatchPartUnique", "MatchID,Part" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchReplay::k_iFieldMax, sizeof( CSchReplay ) - sizeof( VEDOV::CRecordVar ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchMatch::k_iTable = 0;
const int CSchReplay::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
