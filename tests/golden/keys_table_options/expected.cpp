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
CSchPurchase::CSchPurchase()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchPurchase::GetITable() const { return k_iTable; }
CSchPurchase::CSchPurchase( const CSchPurchase &that ) { *this = that; }
void CSchPurchase::operator=( const CSchPurchase &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchRefund::CSchRefund()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchRefund::GetITable() const { return k_iTable; }
CSchRefund::CSchRefund( const CSchRefund &that ) { *this = that; }
void CSchRefund::operator=( const CSchRefund &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchPurchase::m_nPrimaryKeyID;
int CSchRefund::m_nPrimaryKeyID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 3 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchPurchase::k_iTable, k_ESchemaCatalogMain, "Purchase" );
	pSchema->EnsureFieldCount( CSchPurchase::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "PurchaseID", "PurchaseID", k_ETypeUINT64, sizeof( uint64 ) );
	pSchema->AddIntField( "Time", "Time", k_ETypeRTime32, sizeof( RTime32 ) );
	CSchPurchase::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "PurchaseID" );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddSlidingPartition( "PurchaseWeekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "PurchaseYearly", 365x, k_EPartitionViewType_EXCLUSIVE );
	pSchema->SetPartitionKeepCount( 30 );
	pSchema->SetTimePartitionColumn( "time" );
	pSchema->SetTestWipePolicy( k_EWipePolicyPreserveForStress );
	pSchema->SetBAllowWipeTableInProd( false );
	pSchema->SetPrepopulatedTable();
	pSchema->SetOwningAppID( 570 );
	pSchema->AddTableProperty( "Archived" );
	pSchema->SetMemcacheSchemaNumber( k_nCacheSchemaPurchase );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchPurchase::k_iFieldMax, sizeof( CSchPurchase ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 20 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchRefund::k_iTable, k_ESchemaCatalogMain, "Refund" );
	pSchema->EnsureFieldCount( CSchRefund::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "RefundID", "RefundID", k_ETypeUINT64, sizeof( uint64 ) );
	CSchRefund::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "RefundID" );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalNone );
	pSchema->SetPartitionKeepCount( 1000 );
	pSchema->SetPrepopulatedTable();
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchRefund::k_iFieldMax, sizeof( CSchRefund ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchPurchase::k_iTable = 0;
const int CSchRefund::k_iTable = 1;


// --------------------------------------------------------------------------
// table IDs for statistics tables
