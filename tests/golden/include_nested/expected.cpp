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
CSchAccount::CSchAccount()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchAccount::GetITable() const { return k_iTable; }
CSchAccount::CSchAccount( const CSchAccount &that ) { *this = that; }
void CSchAccount::operator=( const CSchAccount &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchNote::CSchNote()
{
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchNote::GetITable() const { return k_iTable; }
CSchNote::CSchNote( const CSchNote &that ) { *this = that; }
void CSchNote::operator=( const CSchNote &that ) { CRecordVar::operator =( that ); }


// statics for index IDs

int CSchAccount::m_nPrimaryKeyID;
int CSchNote::m_nPrimaryKeyID;

// other initializers

static const char s_szProcedureText_spPurgeNotes[] = 

	"\n"
	"DELETE FROM Note WHERE NoteID = 0\n"
;

// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 1 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchAccount::k_iTable, k_ESchemaCatalogMain, "Account" );
	pSchema->EnsureFieldCount( CSchAccount::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "AccountID", "AccountID", k_ETypeUINT32, sizeof( uint32 ) );
	CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "AccountID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchAccount::k_iFieldMax, sizeof( CSchAccount ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 1 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchNote::k_iTable, k_ESchemaCatalogMain, "Note" );
	pSchema->EnsureFieldCount( CSchNote::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "NoteID", "NoteID", k_ETypeUINT32, sizeof( uint32 ) );
	CSchNote::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "NoteID" );
	pSchema->AddField( "NoteText", "NoteText", k_ETypeVarChar, sizeof( CVarCharField ), 256 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchNote::k_iFieldMax, sizeof( CSchNote ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();

	schemaFull.AddProcedure( k_ESchemaCatalogMain, "spPurgeNotes", s_szProcedureText_spPurgeNotes );

	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchAccount::k_iTable = 0;
const int CSchNote::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
