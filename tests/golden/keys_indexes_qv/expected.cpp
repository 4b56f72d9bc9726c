// -------------------------------------------------------
// DO NOT EDIT
//   This file was generated from schema.sch by Tablewright.EXE
//		on <time>
//
// Learn more at docs/schema-language.md in the Tablewright source tree
//
// -------------------------------------------------------

#include "stdafx.h"
#include "out.h"



// --------------------------------------------------------------------------
CSchPlayer::CSchPlayer()
{
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchPlayer::GetITable() const { return k_iTable; }
CSchPlayer::CSchPlayer( const CSchPlayer &that ) { *this = that; }
void CSchPlayer::operator=( const CSchPlayer &that ) { CRecordVar::operator =( that ); }


// statics for index IDs

int CSchPlayer::m_nPrimaryKeyID;
int CSchPlayer::m_nUniqueNickID;
int CSchPlayer::m_nByServerNickID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( VEDOV::CSchemaFull &schemaFull )
{
	VEDOV::CSchema *pSchema;
	schemaFull.AddFullTextCatalog( k_ESchemaCatalogFTS, "SearchCatalog", true );
	schemaFull.AddIgnoreTable( VEDOV::k_ESchemaCatalogQV, "PlayerArchive" );
	// declared at line number 4 in schema file
	pSchema = schemaFull.AddNewSchema( CSchPlayer::k_iTable, VEDOV::k_ESchemaCatalogQV, "Player" );
	pSchema->EnsureFieldCount( CSchPlayer::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "PlayerID", "PlayerID", k_EQVSQLType_int64, sizeof( uint64 ) );
	pSchema->AddIntField( "Server", "Server", k_EQVSQLType_int32, sizeof( int32 ) );
	pSchema->AddField( "Nick", "Nick", k_EQVSQLType_NString, sizeof( VEDOV::CNVarCharField ), 32 );
	CSchPlayer::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "PlayerID,Server" );
	CSchPlayer::m_nUniqueNickID = pSchema->UniqueField( "UniqueNick", "Nick" );
	CSchPlayer::m_nByServerNickID = pSchema->IndexFields( "ByServerNick", "Server,Nick" );
	pSchema->AddIncludedFields( "ByServerNick", "PlayerID" );
	pSchema->CompressIndex( CSchPlayer::m_nByServerNickID, k_ECompressionTypeRow );
	pSchema->CompressIndex( CSchPlayer::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->SetTestWipePolicy( VEDOV::k_EWipePolicyPreserveAlways );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchPlayer::k_iFieldMax, sizeof( CSchPlayer ) - sizeof( VEDOV::CRecordVar ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchPlayer::k_iTable = 0;


// --------------------------------------------------------------------------
// table IDs for statistics tables
