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
CSchSessions::CSchSessions()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchSessions::GetITable() const { return k_iTable; }
CSchSessions::CSchSessions( const CSchSessions &that ) { *this = that; }
void CSchSessions::operator=( const CSchSessions &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchSessions::m_nPrimaryKeyID;

// other initializers

static const char s_szProcedureText_spPurge[] = 

	"\n"
	"DELETE FROM Sessions WHERE Expired = 1\n"
;

static const char s_szTriggerText_trgPurge[] = 
	"\n"
	"DELETE FROM Sessions WHERE Expired = 1\n"
;

static const char s_szTriggerText_trgKeep[] = 
	" -- keep them\n"
	"	UPDATE Sessions SET Expired = 1\n"
	"	  END_TRIGGER\n"
	"end_trigger\n"
;
static const char s_szUDTText_SessionIdList[] = 

	"\n"
;

// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	schemaFull.AddProcedure( k_ESchemaCatalogMain, "spPurge", s_szProcedureText_spPurge );
	schemaFull.AddTrigger( k_ESchemaCatalogMain, "Sessions", "trgPurge", k_ETriggerType_After_Insert, s_szTriggerText_trgPurge );
	// declared at line number 7 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchSessions::k_iTable, k_ESchemaCatalogMain, "Sessions" );
	pSchema->EnsureFieldCount( CSchSessions::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "SessionID", "SessionID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "Expired", "Expired", k_ETypeUINT8, sizeof( uint8 ) );
	CSchSessions::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "SessionID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchSessions::k_iFieldMax, sizeof( CSchSessions ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	schemaFull.AddTrigger( k_ESchemaCatalogLog, "Sessions", "trgKeep", k_ETriggerType_InsteadOf_Delete, s_szTriggerText_trgKeep );
	schemaFull.AddUDT( k_ESchemaCatalogMain, "SessionIdList", s_szUDTText_SessionIdList );

	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchSessions::k_iTable = 0;


// --------------------------------------------------------------------------
// table IDs for statistics tables
