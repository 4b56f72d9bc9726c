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
CSchSession::CSchSession()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchSession::GetITable() const { return k_iTable; }
CSchSession::CSchSession( const CSchSession &that ) { *this = that; }
void CSchSession::operator=( const CSchSession &that ) { CRecordBase::operator =( that ); }

bool CSchSession::IsExpired() const { return false; }




// --------------------------------------------------------------------------
CSchLogin::CSchLogin()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchLogin::GetITable() const { return k_iTable; }
CSchLogin::CSchLogin( const CSchLogin &that ) { *this = that; }
void CSchLogin::operator=( const CSchLogin &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchSession::m_nPrimaryKeyID;
int CSchLogin::m_nPrimaryKeyID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 7 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchSession::k_iTable, k_ESchemaCatalogMain, "Session" );
	pSchema->EnsureFieldCount( CSchSession::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "SessionID", "SessionID", k_ETypeUINT32, sizeof( uint32 ) );
	CSchSession::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "SessionID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchSession::k_iFieldMax, sizeof( CSchSession ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 22 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchLogin::k_iTable, k_ESchemaCatalogMain, "Login" );
	pSchema->EnsureFieldCount( CSchLogin::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "LoginID", "LoginID", k_ETypeUINT32, sizeof( uint32 ) );
	CSchLogin::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "LoginID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchLogin::k_iFieldMax, sizeof( CSchLogin ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchSession::k_iTable = 0;
const int CSchLogin::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
