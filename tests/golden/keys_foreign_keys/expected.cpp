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
CSchOwner::CSchOwner()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchOwner::GetITable() const { return k_iTable; }
CSchOwner::CSchOwner( const CSchOwner &that ) { *this = that; }
void CSchOwner::operator=( const CSchOwner &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchItem::CSchItem()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchItem::GetITable() const { return k_iTable; }
CSchItem::CSchItem( const CSchItem &that ) { *this = that; }
void CSchItem::operator=( const CSchItem &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchOwner::m_nPrimaryKeyID;
int CSchItem::m_nPrimaryKeyID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 2 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchOwner::k_iTable, k_ESchemaCatalogMain, "Owner" );
	pSchema->EnsureFieldCount( CSchOwner::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "OwnerID", "OwnerID", k_ETypeUINT32, sizeof( uint32 ) );
	CSchOwner::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "OwnerID" );
	pSchema->AutoIncrementField( "ownerid" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchOwner::k_iFieldMax, sizeof( CSchOwner ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 8 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchItem::k_iTable, k_ESchemaCatalogMain, "Item" );
	pSchema->EnsureFieldCount( CSchItem::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "ItemID", "ItemID", k_ETypeUINT64, sizeof( uint64 ) );
	pSchema->AddIntField( "Owner", "OwnerRef", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "Maker", "MakerRef", k_ETypeUINT32, sizeof( uint32 ) );
	CSchItem::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "ItemID" );
	pSchema->AutoIncrementField( "ItemID" );
	pSchema->AddFK( "FK_Item_Owner", "OwnerRef", "Owner", "OwnerID", k_EForeignKeyActionCascade, k_EForeignKeyActionNoAction );
	pSchema->AddFK( "FK_Item_Maker", "makerref", "Owner", "OwnerID", VEDOV::k_EForeignKeyActionSetNULL, ON_UPDATE_ANYTHING );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchItem::k_iFieldMax, sizeof( CSchItem ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchOwner::k_iTable = 0;
const int CSchItem::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
