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
CSchKeyTable::CSchKeyTable()
{
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchKeyTable::GetITable() const { return k_iTable; }
CSchKeyTable::CSchKeyTable( const CSchKeyTable &that ) { *this = that; }
void CSchKeyTable::operator=( const CSchKeyTable &that ) { CRecordVar::operator =( that ); }


// statics for index IDs

int CSchAccount::m_nPrimaryKeyID;
int CSchKeyTable::m_nHashKeyIndexID;
int CSchKeyTable::m_nUsedIndexID;
int CSchKeyTable::m_nPrimaryKeyID;

// other initializers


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

	// declared at line number 7 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchKeyTable::k_iTable, k_ESchemaCatalogMain, "KeyTable" );
	pSchema->EnsureFieldCount( CSchKeyTable::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "nKeyHash", "KeyHash", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "GID", "GID", k_ETypeINT64, sizeof( GID_t ) );
	pSchema->AddIntField( "bUsed", "Used", k_ETypeBOOL, sizeof( bool ) );
	pSchema->AddField( "VarCharKey", "CDKey", k_ETypeVarChar, sizeof( CVarCharField ), 1024 );
	CSchKeyTable::m_nHashKeyIndexID = pSchema->IndexField( "HashKeyIndex", "nKeyHash" );
	CSchKeyTable::m_nUsedIndexID = pSchema->IndexField( "UsedIndex", "bUsed" );
	CSchKeyTable::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "GID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchKeyTable::k_iFieldMax, sizeof( CSchKeyTable ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchAccount::k_iTable = 0;
const int CSchKeyTable::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
