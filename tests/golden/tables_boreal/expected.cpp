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
CSchItem::CSchItem()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchItem::GetITable() const { return k_iTable; }
CSchItem::CSchItem( const CSchItem &that ) { *this = that; }
void CSchItem::operator=( const CSchItem &that ) { CRecordBase::operator =( that ); }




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
int CSchAccount::m_nLoginIndexID;
int CSchAccount::m_nRegionIndexID;
int CSchItem::m_nOwnerItemIndexID;
int CSchItem::m_nPrimaryKeyID;
int CSchItem::m_nOwnerQuantityIndexID;
int CSchNote::m_nPrimaryKeyID;
int CSchNote::m_nTitleIndexID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 5 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchAccount::k_iTable, k_ESchemaCatalogMain, "Account" );
	pSchema->EnsureFieldCount( CSchAccount::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "AccountID", "AccountID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddField( "Login", "Login", k_ETypeString, 32, 0 );
	pSchema->AddField( "DisplayName", "DisplayName", k_ETypeVarChar, sizeof( CVarCharField ), 64 );
	pSchema->AddIntField( "Created", "Created", k_ETypeRTime32, sizeof( RTime32 ) );
	pSchema->AddIntField( "Region", "Region", k_ETypeINT32, sizeof( ERegion ) );
	pSchema->AddIntField( "Flags", "Flags", k_ETypeINT32, sizeof( int ) );
	pSchema->AddField( "PasswordHash", "PasswordHash", k_ETypeBinary, 20, 0 );
	CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "AccountID" );
	CSchAccount::m_nLoginIndexID = pSchema->UniqueField( "LoginIndex", "Login" );
	CSchAccount::m_nRegionIndexID = pSchema->IndexFields( "RegionIndex", "Region,Created" );
	pSchema->AddIncludedFields( "RegionIndex", "DisplayName,Flags" );
	pSchema->CompressIndex( CSchAccount::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchAccount::m_nRegionIndexID, k_ECompressionTypeRow );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchAccount::k_iFieldMax, sizeof( CSchAccount ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();

	// declared at line number 22 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchItem::k_iTable, k_ESchemaCatalogKTR, "Item" );
	pSchema->EnsureFieldCount( CSchItem::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "ItemID", "ItemID", k_ETypeUINT64, sizeof( uint64 ) );
	pSchema->AddIntField( "OwnerID", "OwnerID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "Quantity", "Quantity", k_ETypeINT16, sizeof( int16 ) );
	pSchema->AddField( "Position", "Position", k_ETypeBinary, sizeof( Vector3_t ), 0 );
	pSchema->AddField( "Version", "Version", k_ETypeRowVersion, sizeof( int64 ), 0 );
	CSchItem::m_nOwnerItemIndexID = pSchema->ClusteredIndexFields( 90, "OwnerItemIndex", "OwnerID,ItemID" );
	CSchItem::m_nPrimaryKeyID = pSchema->PrimaryKey( false, 0, "ItemID" );
	CSchItem::m_nOwnerQuantityIndexID = pSchema->UniqueFields( "OwnerQuantityIndex", "OwnerID,Quantity" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchItem::k_iFieldMax, sizeof( CSchItem ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 34 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchNote::k_iTable, k_ESchemaCatalogMain, "Note" );
	pSchema->EnsureFieldCount( CSchNote::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "AccountID", "AccountID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddIntField( "NoteID", "NoteID", k_ETypeINT64, sizeof( int64 ) );
	pSchema->AddField( "Title", "Title", k_ETypeNVarChar, sizeof( CNVarCharField ), 128 );
	pSchema->AddField( "Body", "Body", k_ETypeText, sizeof( CTextField ), 0 );
	pSchema->AddField( "Picture", "Picture", k_ETypeImage, sizeof( CImageField ), 0 );
	pSchema->AddField( "Extra", "Extra", k_ETypeVariant, sizeof( CVariantField ), 8000 );
	pSchema->AddField( "Attachment", "Attachment", k_ETypeVarBinary, sizeof( CVarBinaryField ), 8000 );
	CSchNote::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "AccountID,NoteID" );
	CSchNote::m_nTitleIndexID = pSchema->IndexField( "TitleIndex", "Title" );
	pSchema->CompressIndex( CSchNote::m_nTitleIndexID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchNote::k_iFieldMax, sizeof( CSchNote ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchAccount::k_iTable = 0;
const int CSchItem::k_iTable = 1;
const int CSchNote::k_iTable = 2;


// --------------------------------------------------------------------------
// table IDs for statistics tables
