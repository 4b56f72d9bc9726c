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




// --------------------------------------------------------------------------
CSchMatch::CSchMatch()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchMatch::GetITable() const { return k_iTable; }
CSchMatch::CSchMatch( const CSchMatch &that ) { *this = that; }
void CSchMatch::operator=( const CSchMatch &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsMatch::CSchStatsMatch()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsMatch::GetITable() const { return k_iTable; }
CSchStatsMatch::CSchStatsMatch( const CSchStatsMatch &that ) { *this = that; }
void CSchStatsMatch::operator=( const CSchStatsMatch &that ) { CRecordBase::operator =( that ); }


StatsMatch_t::StatsMatch_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsMatch_t::CubSerialized() { return ( sizeof( StatsMatch_t ) ); }
void StatsMatch_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsMatch_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsMatch_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsMatch_1::CSchStatsMatch_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsMatch_1::GetITable() const { return k_iTable; }
CSchStatsMatch_1::CSchStatsMatch_1( const CSchStatsMatch_1 &that ) { *this = that; }
void CSchStatsMatch_1::operator=( const CSchStatsMatch_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsMatch_60::CSchStatsMatch_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsMatch_60::GetITable() const { return k_iTable; }
CSchStatsMatch_60::CSchStatsMatch_60( const CSchStatsMatch_60 &that ) { *this = that; }
void CSchStatsMatch_60::operator=( const CSchStatsMatch_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsMatch_3600::CSchStatsMatch_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsMatch_3600::GetITable() const { return k_iTable; }
CSchStatsMatch_3600::CSchStatsMatch_3600( const CSchStatsMatch_3600 &that ) { *this = that; }
void CSchStatsMatch_3600::operator=( const CSchStatsMatch_3600 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsLobby::CSchStatsLobby()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsLobby::GetITable() const { return k_iTable; }
CSchStatsLobby::CSchStatsLobby( const CSchStatsLobby &that ) { *this = that; }
void CSchStatsLobby::operator=( const CSchStatsLobby &that ) { CRecordBase::operator =( that ); }


StatsLobby_t::StatsLobby_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsLobby_t::CubSerialized() { return ( sizeof( StatsLobby_t ) ); }
void StatsLobby_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsLobby_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsLobby_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsLobby_1::CSchStatsLobby_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsLobby_1::GetITable() const { return k_iTable; }
CSchStatsLobby_1::CSchStatsLobby_1( const CSchStatsLobby_1 &that ) { *this = that; }
void CSchStatsLobby_1::operator=( const CSchStatsLobby_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsLobby_60::CSchStatsLobby_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsLobby_60::GetITable() const { return k_iTable; }
CSchStatsLobby_60::CSchStatsLobby_60( const CSchStatsLobby_60 &that ) { *this = that; }
void CSchStatsLobby_60::operator=( const CSchStatsLobby_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsLobby_3600::CSchStatsLobby_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsLobby_3600::GetITable() const { return k_iTable; }
CSchStatsLobby_3600::CSchStatsLobby_3600( const CSchStatsLobby_3600 &that ) { *this = that; }
void CSchStatsLobby_3600::operator=( const CSchStatsLobby_3600 &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchPlayer::m_nPrimaryKeyID;
int CSchMatch::m_nPrimaryKeyID;
int CSchStatsMatch::m_nPrimaryKeyID;
int CSchStatsLobby::m_nPrimaryKeyID;

// other initializers


// run-time initializer

namespace OUT
{
void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull )
{
	CTableRecordInfo *pSchema;
	// declared at line number 2 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchPlayer::k_iTable, k_ESchemaCatalogMain, "Player" );
	pSchema->EnsureFieldCount( CSchPlayer::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "PlayerID", "PlayerID", k_ETypeUINT32, sizeof( uint32 ) );
	pSchema->AddField( "Name", "Name", k_ETypeVarChar, sizeof( CVarCharField ), 64 );
	CSchPlayer::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 90, "PlayerID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchPlayer::k_iFieldMax, sizeof( CSchPlayer ) - sizeof( CRecordVar ) );
	pSchema->PrepareForUse();

	// declared at line number 8 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchMatch::k_iTable, k_ESchemaCatalogMain, "Match" );
	pSchema->EnsureFieldCount( CSchMatch::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->AddIntField( "MatchID", "MatchID", k_ETypeUINT64, sizeof( uint64 ) );
	CSchMatch::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, "MatchID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchMatch::k_iFieldMax, sizeof( CSchMatch ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 20 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsMatch::k_iTable, k_ESchemaCatalogDLX, "StatsMatch" );
	pSchema->EnsureFieldCount( CSchStatsMatch::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsMatchWeekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsMatchMonthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsMatch::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Kills", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Server", k_ETypeBinary, sizeof( SysID_t ), k_EAggrNone, k_EAccumMax, k_EParseInt );
	pSchema->AddFieldStat( "Players", k_ETypeINT32, sizeof( int ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Accuracy", k_ETypeFloat, sizeof( float ), k_EAggrAvg, k_EAccumMax, k_EParseFloat );
	pSchema->CompressIndex( CSchStatsMatch::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsMatch::k_iFieldMax, sizeof( CSchStatsMatch ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 24 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsLobby::k_iTable, k_ESchemaCatalogDLX, "StatsLobby" );
	pSchema->EnsureFieldCount( CSchStatsLobby::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsLobbyWeekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsLobbyMonthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsLobby::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->CompressIndex( CSchStatsLobby::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsLobby::k_iFieldMax, sizeof( CSchStatsLobby ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 20 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsMatch_1::k_iTable, k_ESchemaCatalogMain, "StatsMatch_1" );
	pSchema->EnsureFieldCount( CSchStatsMatch_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Kills", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Server", k_ETypeBinary, sizeof( SysID_t ), k_EAggrNone, k_EAccumMax, k_EParseInt );
	pSchema->AddFieldStat( "Players", k_ETypeINT32, sizeof( int ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Accuracy", k_ETypeFloat, sizeof( float ), k_EAggrAvg, k_EAccumMax, k_EParseFloat );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsMatch_1::k_iFieldMax, sizeof( CSchStatsMatch_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 20 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsMatch_60::k_iTable, k_ESchemaCatalogMain, "StatsMatch_60" );
	pSchema->EnsureFieldCount( CSchStatsMatch_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Kills", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Server", k_ETypeBinary, sizeof( SysID_t ), k_EAggrNone, k_EAccumMax, k_EParseInt );
	pSchema->AddFieldStat( "Players", k_ETypeINT32, sizeof( int ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Accuracy", k_ETypeFloat, sizeof( float ), k_EAggrAvg, k_EAccumMax, k_EParseFloat );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsMatch_60::k_iFieldMax, sizeof( CSchStatsMatch_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 20 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsMatch_3600::k_iTable, k_ESchemaCatalogMain, "StatsMatch_3600" );
	pSchema->EnsureFieldCount( CSchStatsMatch_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Kills", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Server", k_ETypeBinary, sizeof( SysID_t ), k_EAggrNone, k_EAccumMax, k_EParseInt );
	pSchema->AddFieldStat( "Players", k_ETypeINT32, sizeof( int ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->AddFieldStat( "Accuracy", k_ETypeFloat, sizeof( float ), k_EAggrAvg, k_EAccumMax, k_EParseFloat );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsMatch_3600::k_iFieldMax, sizeof( CSchStatsMatch_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 24 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsLobby_1::k_iTable, k_ESchemaCatalogMain, "StatsLobby_1" );
	pSchema->EnsureFieldCount( CSchStatsLobby_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsLobby_1::k_iFieldMax, sizeof( CSchStatsLobby_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 24 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsLobby_60::k_iTable, k_ESchemaCatalogMain, "StatsLobby_60" );
	pSchema->EnsureFieldCount( CSchStatsLobby_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsLobby_60::k_iFieldMax, sizeof( CSchStatsLobby_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 24 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsLobby_3600::k_iTable, k_ESchemaCatalogMain, "StatsLobby_3600" );
	pSchema->EnsureFieldCount( CSchStatsLobby_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsLobby_3600::k_iFieldMax, sizeof( CSchStatsLobby_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchPlayer::k_iTable = 0;
const int CSchMatch::k_iTable = 1;
const int CSchStatsMatch::k_iTable = 2;
const int CSchStatsLobby::k_iTable = 3;


// --------------------------------------------------------------------------
// table IDs for statistics tables
const int StatsMatch_t::k_iTable = 4;
const int CSchStatsMatch_1::k_iTable = 4;
const int CSchStatsMatch_60::k_iTable = 5;
const int CSchStatsMatch_3600::k_iTable = 6;
const int StatsLobby_t::k_iTable = 7;
const int CSchStatsLobby_1::k_iTable = 7;
const int CSchStatsLobby_60::k_iTable = 8;
const int CSchStatsLobby_3600::k_iTable = 9;
