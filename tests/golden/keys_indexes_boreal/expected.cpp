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
	DoInit();
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchAccount::GetITable() const { return k_iTable; }
CSchAccount::CSchAccount( const CSchAccount &that ) { *this = that; }
void CSchAccount::operator=( const CSchAccount &that ) { CRecordVar::operator =( that ); }




// --------------------------------------------------------------------------
CSchSession::CSchSession()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchSession::GetITable() const { return k_iTable; }
CSchSession::CSchSession( const CSchSession &that ) { *this = that; }
void CSchSession::operator=( const CSchSession &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchLogin::CSchLogin()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchLogin::GetITable() const { return k_iTable; }
CSchLogin::CSchLogin( const CSchLogin &that ) { *this = that; }
void CSchLogin::operator=( const CSchLogin &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchDevice::CSchDevice()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchDevice::GetITable() const { return k_iTable; }
CSchDevice::CSchDevice( const CSchDevice &that ) { *this = that; }
void CSchDevice::operator=( const CSchDevice &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchAccount::m_nPrimaryKeyID;
int CSchAccount::m_nByNameID;
int CSchAccount::m_nByRegionNameID;
int CSchAccount::m_nUniqueNameID;
int CSchAccount::m_nUniqueRegionNameID;
int CSchAccount::m_nByCreatedID;
int CSchSession::m_nPrimaryKeyID;
int CSchSession::m_nByAccountID;
int CSchLogin::m_nPrimaryKeyID;
int CSchLogin::m_nByTimeID;
int CSchDevice::m_nPrimaryKeyID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 3 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchAccount::k_iTable, k_ESchemaCatalogMain, "Account" );
	pSchema->EnsureFieldCount( CSchAccount::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "AccountID", "AccountID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "Created", "Created", k_ETypeRTime32, sizeof( RTime32 ) );
	pSchema->AddField( "Name", "UserName", k_ETypeVarChar, sizeof( CVarCharField ), 64 );
	pSchema->AddIntField( "Region", "Region", k_ETypeINT16, sizeof( int16 ) );
	CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKey( false, 0, "AccountID" );
	CSchAccount::m_nByNameID = pSchema->IndexField( "ByName", "name" );
	CSchAccount::m_nByRegionNameID = pSchema->IndexFields( "ByRegionName", "Region,Name" );
	CSchAccount::m_nUniqueNameID = pSchema->UniqueField( "UniqueName", "Name" );
	CSchAccount::m_nUniqueRegionNameID = pSchema->UniqueFields( "UniqueRegionName", "Region,NAME" );
	CSchAccount::m_nByCreatedID = pSchema->ClusteredIndexField( 90, "ByCreated", "Created" );
	pSchema->AddIncludedFields( "ByName", "Region,Created" );
	pSchema->CompressIndex( CSchAccount::m_nByNameID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchAccount::m_nPrimaryKeyID, k_ECompressionTypeRow );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchAccount::k_iFieldMax, sizeof( CSchAccount ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();

	// declared at line number 20 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchSession::k_iTable, k_ESchemaCatalogMain, "Session" );
	pSchema->EnsureFieldCount( CSchSession::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "SessionID", "SessionID", k_ETypeUINT64, sizeof( uint64 ) );
	pSchema->AddIntField( "AccountID", "AccountID", k_ETypeUINT32, sizeof( uint32 ) );
	CSchSession::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SessionID,AccountID" );
	CSchSession::m_nByAccountID = pSchema->IndexField( "ByAccount", "AccountID" );
	pSchema->CompressIndex( CSchSession::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchSession::k_iFieldMax, sizeof( CSchSession ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 28 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchLogin::k_iTable, k_ESchemaCatalogKTR, "Login" );
	pSchema->EnsureFieldCount( CSchLogin::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "LoginID", "LoginID", k_ETypeUINT64, sizeof( uint64 ) );
	pSchema->AddIntField( "Time", "Time", k_ETypeRTime32, sizeof( RTime32 ) );
	CSchLogin::m_nPrimaryKeyID = pSchema->PrimaryKeys( false, 0, "LoginID,Time" );
	CSchLogin::m_nByTimeID = pSchema->ClusteredIndexFields( 0, "ByTime", "Time" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchLogin::k_iFieldMax, sizeof( CSchLogin ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 35 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchDevice::k_iTable, k_ESchemaCatalogMain, "Device" );
	pSchema->EnsureFieldCount( CSchDevice::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "DeviceID", "DeviceID", k_ETypeUINT64, sizeof( uint64 ) );
	CSchDevice::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 7, "deviceid" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchDevice::k_iFieldMax, sizeof( CSchDevice ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchAccount::k_iTable = 0;
const int CSchSession::k_iTable = 1;
const int CSchLogin::k_iTable = 2;
const int CSchDevice::k_iTable = 3;


// --------------------------------------------------------------------------
// table IDs for statistics tables
