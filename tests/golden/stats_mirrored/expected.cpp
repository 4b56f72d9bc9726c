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
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchPlayer::GetITable() const { return k_iTable; }
CSchPlayer::CSchPlayer( const CSchPlayer &that ) { *this = that; }
void CSchPlayer::operator=( const CSchPlayer &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame::CSchStatsAMGame()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame::GetITable() const { return k_iTable; }
CSchStatsAMGame::CSchStatsAMGame( const CSchStatsAMGame &that ) { *this = that; }
void CSchStatsAMGame::operator=( const CSchStatsAMGame &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M1::CSchStatsAMGame_M1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M1::CSchStatsAMGame_M1( const CSchStatsAMGame_M1 &that ) { *this = that; }
void CSchStatsAMGame_M1::operator=( const CSchStatsAMGame_M1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M2::CSchStatsAMGame_M2()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M2::GetITable() const { return k_iTable; }
CSchStatsAMGame_M2::CSchStatsAMGame_M2( const CSchStatsAMGame_M2 &that ) { *this = that; }
void CSchStatsAMGame_M2::operator=( const CSchStatsAMGame_M2 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M3::CSchStatsAMGame_M3()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M3::GetITable() const { return k_iTable; }
CSchStatsAMGame_M3::CSchStatsAMGame_M3( const CSchStatsAMGame_M3 &that ) { *this = that; }
void CSchStatsAMGame_M3::operator=( const CSchStatsAMGame_M3 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M4::CSchStatsAMGame_M4()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M4::GetITable() const { return k_iTable; }
CSchStatsAMGame_M4::CSchStatsAMGame_M4( const CSchStatsAMGame_M4 &that ) { *this = that; }
void CSchStatsAMGame_M4::operator=( const CSchStatsAMGame_M4 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M5::CSchStatsAMGame_M5()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M5::GetITable() const { return k_iTable; }
CSchStatsAMGame_M5::CSchStatsAMGame_M5( const CSchStatsAMGame_M5 &that ) { *this = that; }
void CSchStatsAMGame_M5::operator=( const CSchStatsAMGame_M5 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M6::CSchStatsAMGame_M6()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M6::GetITable() const { return k_iTable; }
CSchStatsAMGame_M6::CSchStatsAMGame_M6( const CSchStatsAMGame_M6 &that ) { *this = that; }
void CSchStatsAMGame_M6::operator=( const CSchStatsAMGame_M6 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M7::CSchStatsAMGame_M7()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M7::GetITable() const { return k_iTable; }
CSchStatsAMGame_M7::CSchStatsAMGame_M7( const CSchStatsAMGame_M7 &that ) { *this = that; }
void CSchStatsAMGame_M7::operator=( const CSchStatsAMGame_M7 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M8::CSchStatsAMGame_M8()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M8::GetITable() const { return k_iTable; }
CSchStatsAMGame_M8::CSchStatsAMGame_M8( const CSchStatsAMGame_M8 &that ) { *this = that; }
void CSchStatsAMGame_M8::operator=( const CSchStatsAMGame_M8 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M9::CSchStatsAMGame_M9()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M9::GetITable() const { return k_iTable; }
CSchStatsAMGame_M9::CSchStatsAMGame_M9( const CSchStatsAMGame_M9 &that ) { *this = that; }
void CSchStatsAMGame_M9::operator=( const CSchStatsAMGame_M9 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_t::StatsAMGame_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_t::CubSerialized() { return ( sizeof( StatsAMGame_t ) ); }
void StatsAMGame_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_1::CSchStatsAMGame_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_1::CSchStatsAMGame_1( const CSchStatsAMGame_1 &that ) { *this = that; }
void CSchStatsAMGame_1::operator=( const CSchStatsAMGame_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_60::CSchStatsAMGame_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_60::CSchStatsAMGame_60( const CSchStatsAMGame_60 &that ) { *this = that; }
void CSchStatsAMGame_60::operator=( const CSchStatsAMGame_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_3600::CSchStatsAMGame_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_3600::CSchStatsAMGame_3600( const CSchStatsAMGame_3600 &that ) { *this = that; }
void CSchStatsAMGame_3600::operator=( const CSchStatsAMGame_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M1_t::StatsAMGame_M1_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M1_t::CubSerialized() { return ( sizeof( StatsAMGame_M1_t ) ); }
void StatsAMGame_M1_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M1_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M1_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M1_1::CSchStatsAMGame_M1_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M1_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M1_1::CSchStatsAMGame_M1_1( const CSchStatsAMGame_M1_1 &that ) { *this = that; }
void CSchStatsAMGame_M1_1::operator=( const CSchStatsAMGame_M1_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M1_60::CSchStatsAMGame_M1_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M1_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M1_60::CSchStatsAMGame_M1_60( const CSchStatsAMGame_M1_60 &that ) { *this = that; }
void CSchStatsAMGame_M1_60::operator=( const CSchStatsAMGame_M1_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M1_3600::CSchStatsAMGame_M1_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M1_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M1_3600::CSchStatsAMGame_M1_3600( const CSchStatsAMGame_M1_3600 &that ) { *this = that; }
void CSchStatsAMGame_M1_3600::operator=( const CSchStatsAMGame_M1_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M2_t::StatsAMGame_M2_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M2_t::CubSerialized() { return ( sizeof( StatsAMGame_M2_t ) ); }
void StatsAMGame_M2_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M2_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M2_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M2_1::CSchStatsAMGame_M2_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M2_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M2_1::CSchStatsAMGame_M2_1( const CSchStatsAMGame_M2_1 &that ) { *this = that; }
void CSchStatsAMGame_M2_1::operator=( const CSchStatsAMGame_M2_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M2_60::CSchStatsAMGame_M2_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M2_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M2_60::CSchStatsAMGame_M2_60( const CSchStatsAMGame_M2_60 &that ) { *this = that; }
void CSchStatsAMGame_M2_60::operator=( const CSchStatsAMGame_M2_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M2_3600::CSchStatsAMGame_M2_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M2_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M2_3600::CSchStatsAMGame_M2_3600( const CSchStatsAMGame_M2_3600 &that ) { *this = that; }
void CSchStatsAMGame_M2_3600::operator=( const CSchStatsAMGame_M2_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M3_t::StatsAMGame_M3_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M3_t::CubSerialized() { return ( sizeof( StatsAMGame_M3_t ) ); }
void StatsAMGame_M3_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M3_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M3_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M3_1::CSchStatsAMGame_M3_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M3_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M3_1::CSchStatsAMGame_M3_1( const CSchStatsAMGame_M3_1 &that ) { *this = that; }
void CSchStatsAMGame_M3_1::operator=( const CSchStatsAMGame_M3_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M3_60::CSchStatsAMGame_M3_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M3_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M3_60::CSchStatsAMGame_M3_60( const CSchStatsAMGame_M3_60 &that ) { *this = that; }
void CSchStatsAMGame_M3_60::operator=( const CSchStatsAMGame_M3_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M3_3600::CSchStatsAMGame_M3_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M3_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M3_3600::CSchStatsAMGame_M3_3600( const CSchStatsAMGame_M3_3600 &that ) { *this = that; }
void CSchStatsAMGame_M3_3600::operator=( const CSchStatsAMGame_M3_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M4_t::StatsAMGame_M4_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M4_t::CubSerialized() { return ( sizeof( StatsAMGame_M4_t ) ); }
void StatsAMGame_M4_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M4_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M4_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M4_1::CSchStatsAMGame_M4_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M4_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M4_1::CSchStatsAMGame_M4_1( const CSchStatsAMGame_M4_1 &that ) { *this = that; }
void CSchStatsAMGame_M4_1::operator=( const CSchStatsAMGame_M4_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M4_60::CSchStatsAMGame_M4_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M4_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M4_60::CSchStatsAMGame_M4_60( const CSchStatsAMGame_M4_60 &that ) { *this = that; }
void CSchStatsAMGame_M4_60::operator=( const CSchStatsAMGame_M4_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M4_3600::CSchStatsAMGame_M4_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M4_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M4_3600::CSchStatsAMGame_M4_3600( const CSchStatsAMGame_M4_3600 &that ) { *this = that; }
void CSchStatsAMGame_M4_3600::operator=( const CSchStatsAMGame_M4_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M5_t::StatsAMGame_M5_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M5_t::CubSerialized() { return ( sizeof( StatsAMGame_M5_t ) ); }
void StatsAMGame_M5_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M5_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M5_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M5_1::CSchStatsAMGame_M5_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M5_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M5_1::CSchStatsAMGame_M5_1( const CSchStatsAMGame_M5_1 &that ) { *this = that; }
void CSchStatsAMGame_M5_1::operator=( const CSchStatsAMGame_M5_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M5_60::CSchStatsAMGame_M5_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M5_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M5_60::CSchStatsAMGame_M5_60( const CSchStatsAMGame_M5_60 &that ) { *this = that; }
void CSchStatsAMGame_M5_60::operator=( const CSchStatsAMGame_M5_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M5_3600::CSchStatsAMGame_M5_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M5_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M5_3600::CSchStatsAMGame_M5_3600( const CSchStatsAMGame_M5_3600 &that ) { *this = that; }
void CSchStatsAMGame_M5_3600::operator=( const CSchStatsAMGame_M5_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M6_t::StatsAMGame_M6_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M6_t::CubSerialized() { return ( sizeof( StatsAMGame_M6_t ) ); }
void StatsAMGame_M6_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M6_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M6_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M6_1::CSchStatsAMGame_M6_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M6_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M6_1::CSchStatsAMGame_M6_1( const CSchStatsAMGame_M6_1 &that ) { *this = that; }
void CSchStatsAMGame_M6_1::operator=( const CSchStatsAMGame_M6_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M6_60::CSchStatsAMGame_M6_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M6_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M6_60::CSchStatsAMGame_M6_60( const CSchStatsAMGame_M6_60 &that ) { *this = that; }
void CSchStatsAMGame_M6_60::operator=( const CSchStatsAMGame_M6_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M6_3600::CSchStatsAMGame_M6_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M6_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M6_3600::CSchStatsAMGame_M6_3600( const CSchStatsAMGame_M6_3600 &that ) { *this = that; }
void CSchStatsAMGame_M6_3600::operator=( const CSchStatsAMGame_M6_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M7_t::StatsAMGame_M7_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M7_t::CubSerialized() { return ( sizeof( StatsAMGame_M7_t ) ); }
void StatsAMGame_M7_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M7_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M7_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M7_1::CSchStatsAMGame_M7_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M7_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M7_1::CSchStatsAMGame_M7_1( const CSchStatsAMGame_M7_1 &that ) { *this = that; }
void CSchStatsAMGame_M7_1::operator=( const CSchStatsAMGame_M7_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M7_60::CSchStatsAMGame_M7_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M7_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M7_60::CSchStatsAMGame_M7_60( const CSchStatsAMGame_M7_60 &that ) { *this = that; }
void CSchStatsAMGame_M7_60::operator=( const CSchStatsAMGame_M7_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M7_3600::CSchStatsAMGame_M7_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M7_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M7_3600::CSchStatsAMGame_M7_3600( const CSchStatsAMGame_M7_3600 &that ) { *this = that; }
void CSchStatsAMGame_M7_3600::operator=( const CSchStatsAMGame_M7_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M8_t::StatsAMGame_M8_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M8_t::CubSerialized() { return ( sizeof( StatsAMGame_M8_t ) ); }
void StatsAMGame_M8_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M8_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M8_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M8_1::CSchStatsAMGame_M8_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M8_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M8_1::CSchStatsAMGame_M8_1( const CSchStatsAMGame_M8_1 &that ) { *this = that; }
void CSchStatsAMGame_M8_1::operator=( const CSchStatsAMGame_M8_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M8_60::CSchStatsAMGame_M8_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M8_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M8_60::CSchStatsAMGame_M8_60( const CSchStatsAMGame_M8_60 &that ) { *this = that; }
void CSchStatsAMGame_M8_60::operator=( const CSchStatsAMGame_M8_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M8_3600::CSchStatsAMGame_M8_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M8_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M8_3600::CSchStatsAMGame_M8_3600( const CSchStatsAMGame_M8_3600 &that ) { *this = that; }
void CSchStatsAMGame_M8_3600::operator=( const CSchStatsAMGame_M8_3600 &that ) { CRecordBase::operator =( that ); }


StatsAMGame_M9_t::StatsAMGame_M9_t()
{
	Q_memset( this, 0, sizeof( *this ) );
}
int StatsAMGame_M9_t::CubSerialized() { return ( sizeof( StatsAMGame_M9_t ) ); }
void StatsAMGame_M9_t::Serialize( uint8 **ppubBuffer )
{
	reinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();
	reinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;
	Assert( 0 != *( ( int32 * ) &this->m_SysID ) );
	Q_memcpy( *ppubBuffer, this, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
void StatsAMGame_M9_t::DeSerialize( uint8 **ppubBuffer )
{
	Q_memcpy( this, *ppubBuffer, sizeof( *this ) );
	*ppubBuffer += sizeof( *this );
}
bool StatsAMGame_M9_t::BValid()
{
	return k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;
}




// --------------------------------------------------------------------------
CSchStatsAMGame_M9_1::CSchStatsAMGame_M9_1()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M9_1::GetITable() const { return k_iTable; }
CSchStatsAMGame_M9_1::CSchStatsAMGame_M9_1( const CSchStatsAMGame_M9_1 &that ) { *this = that; }
void CSchStatsAMGame_M9_1::operator=( const CSchStatsAMGame_M9_1 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M9_60::CSchStatsAMGame_M9_60()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M9_60::GetITable() const { return k_iTable; }
CSchStatsAMGame_M9_60::CSchStatsAMGame_M9_60( const CSchStatsAMGame_M9_60 &that ) { *this = that; }
void CSchStatsAMGame_M9_60::operator=( const CSchStatsAMGame_M9_60 &that ) { CRecordBase::operator =( that ); }




// --------------------------------------------------------------------------
CSchStatsAMGame_M9_3600::CSchStatsAMGame_M9_3600()
{
	memset( PubRecordFixed(), 0, CubRecordFixed() );
}
int CSchStatsAMGame_M9_3600::GetITable() const { return k_iTable; }
CSchStatsAMGame_M9_3600::CSchStatsAMGame_M9_3600( const CSchStatsAMGame_M9_3600 &that ) { *this = that; }
void CSchStatsAMGame_M9_3600::operator=( const CSchStatsAMGame_M9_3600 &that ) { CRecordBase::operator =( that ); }


// statics for index IDs

int CSchPlayer::m_nPrimaryKeyID;
int CSchStatsAMGame::m_nPrimaryKeyID;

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
	CSchPlayer::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 90, "PlayerID" );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchPlayer::k_iFieldMax, sizeof( CSchPlayer ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame" );
	pSchema->EnsureFieldCount( CSchStatsAMGame::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGameWeekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGameMonthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame::k_iFieldMax, sizeof( CSchStatsAMGame ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M1::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M1::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M1Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M1Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M1::k_iFieldMax, sizeof( CSchStatsAMGame_M1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M2::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M2" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M2::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M2Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M2Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M2::k_iFieldMax, sizeof( CSchStatsAMGame_M2 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M3::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M3" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M3::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M3Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M3Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M3::k_iFieldMax, sizeof( CSchStatsAMGame_M3 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M4::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M4" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M4::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M4Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M4Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M4::k_iFieldMax, sizeof( CSchStatsAMGame_M4 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M5::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M5" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M5::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M5Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M5Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M5::k_iFieldMax, sizeof( CSchStatsAMGame_M5 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M6::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M6" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M6::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M6Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M6Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M6::k_iFieldMax, sizeof( CSchStatsAMGame_M6 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M7::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M7" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M7::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M7Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M7Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M7::k_iFieldMax, sizeof( CSchStatsAMGame_M7 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M8::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M8" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M8::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M8Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M8Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M8::k_iFieldMax, sizeof( CSchStatsAMGame_M8 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M9::k_iTable, k_ESchemaCatalogDLX, "StatsAMGame_M9" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M9::k_iFieldMax );
	pSchema->SetReportingInterval( 0 );
	pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );
	pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );
	pSchema->AddStatsColumns( true );
	pSchema->AddSlidingPartition( "StatsAMGame_M9Weekly", 7, k_EPartitionViewType_INCLUSIVE );
	pSchema->AddSlidingPartition( "StatsAMGame_M9Monthly", 30, k_EPartitionViewType_INCLUSIVE );
	CSchStatsAMGame::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, "SysID,RTime32" );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CompressIndex( CSchStatsAMGame::m_nPrimaryKeyID, k_ECompressionTypePage );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M9::k_iFieldMax, sizeof( CSchStatsAMGame_M9 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_1::k_iFieldMax, sizeof( CSchStatsAMGame_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_60::k_iFieldMax, sizeof( CSchStatsAMGame_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_3600::k_iFieldMax, sizeof( CSchStatsAMGame_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M1_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M1_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M1_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M1_1::k_iFieldMax, sizeof( CSchStatsAMGame_M1_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M1_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M1_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M1_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M1_60::k_iFieldMax, sizeof( CSchStatsAMGame_M1_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M1_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M1_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M1_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M1_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M1_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M2_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M2_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M2_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M2_1::k_iFieldMax, sizeof( CSchStatsAMGame_M2_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M2_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M2_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M2_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M2_60::k_iFieldMax, sizeof( CSchStatsAMGame_M2_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M2_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M2_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M2_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M2_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M2_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M3_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M3_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M3_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M3_1::k_iFieldMax, sizeof( CSchStatsAMGame_M3_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M3_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M3_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M3_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M3_60::k_iFieldMax, sizeof( CSchStatsAMGame_M3_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M3_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M3_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M3_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M3_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M3_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M4_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M4_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M4_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M4_1::k_iFieldMax, sizeof( CSchStatsAMGame_M4_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M4_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M4_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M4_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M4_60::k_iFieldMax, sizeof( CSchStatsAMGame_M4_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M4_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M4_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M4_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M4_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M4_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M5_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M5_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M5_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M5_1::k_iFieldMax, sizeof( CSchStatsAMGame_M5_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M5_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M5_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M5_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M5_60::k_iFieldMax, sizeof( CSchStatsAMGame_M5_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M5_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M5_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M5_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M5_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M5_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M6_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M6_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M6_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M6_1::k_iFieldMax, sizeof( CSchStatsAMGame_M6_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M6_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M6_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M6_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M6_60::k_iFieldMax, sizeof( CSchStatsAMGame_M6_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M6_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M6_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M6_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M6_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M6_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M7_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M7_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M7_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M7_1::k_iFieldMax, sizeof( CSchStatsAMGame_M7_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M7_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M7_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M7_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M7_60::k_iFieldMax, sizeof( CSchStatsAMGame_M7_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M7_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M7_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M7_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M7_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M7_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M8_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M8_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M8_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M8_1::k_iFieldMax, sizeof( CSchStatsAMGame_M8_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M8_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M8_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M8_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M8_60::k_iFieldMax, sizeof( CSchStatsAMGame_M8_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M8_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M8_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M8_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M8_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M8_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M9_1::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M9_1" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M9_1::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 1 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M9_1::k_iFieldMax, sizeof( CSchStatsAMGame_M9_1 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M9_60::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M9_60" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M9_60::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 60 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M9_60::k_iFieldMax, sizeof( CSchStatsAMGame_M9_60 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();

	// declared at line number 9 in schema file
	pSchema = schemaFull.AddNewTableRecordInfo( CSchStatsAMGame_M9_3600::k_iTable, k_ESchemaCatalogMain, "StatsAMGame_M9_3600" );
	pSchema->EnsureFieldCount( CSchStatsAMGame_M9_3600::k_iFieldMax );
	pSchema->AddStatsColumns( false );
	pSchema->AddFieldStat( "Games", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, k_EAccumSum, k_EParseInt );
	pSchema->SetReportingInterval( 3600 );
	pSchema->CalcOffsets();
	schemaFull.CheckSchema( pSchema, CSchStatsAMGame_M9_3600::k_iFieldMax, sizeof( CSchStatsAMGame_M9_3600 ) - sizeof( CRecordBase ) );
	pSchema->PrepareForUse();


	schemaFull.FinishInit();
}
} // namespace


// --------------------------------------------------------------------------
// table IDs for database schema tables
const int CSchPlayer::k_iTable = 0;
const int CSchStatsAMGame::k_iTable = 1;
const int CSchStatsAMGame_M1::k_iTable = 2;
const int CSchStatsAMGame_M2::k_iTable = 3;
const int CSchStatsAMGame_M3::k_iTable = 4;
const int CSchStatsAMGame_M4::k_iTable = 5;
const int CSchStatsAMGame_M5::k_iTable = 6;
const int CSchStatsAMGame_M6::k_iTable = 7;
const int CSchStatsAMGame_M7::k_iTable = 8;
const int CSchStatsAMGame_M8::k_iTable = 9;
const int CSchStatsAMGame_M9::k_iTable = 10;


// --------------------------------------------------------------------------
// table IDs for statistics tables
const int StatsAMGame_t::k_iTable = 11;
const int CSchStatsAMGame_1::k_iTable = 11;
const int CSchStatsAMGame_60::k_iTable = 12;
const int CSchStatsAMGame_3600::k_iTable = 13;
const int StatsAMGame_M1_t::k_iTable = 14;
const int CSchStatsAMGame_M1_1::k_iTable = 14;
const int CSchStatsAMGame_M1_60::k_iTable = 15;
const int CSchStatsAMGame_M1_3600::k_iTable = 16;
const int StatsAMGame_M2_t::k_iTable = 17;
const int CSchStatsAMGame_M2_1::k_iTable = 17;
const int CSchStatsAMGame_M2_60::k_iTable = 18;
const int CSchStatsAMGame_M2_3600::k_iTable = 19;
const int StatsAMGame_M3_t::k_iTable = 20;
const int CSchStatsAMGame_M3_1::k_iTable = 20;
const int CSchStatsAMGame_M3_60::k_iTable = 21;
const int CSchStatsAMGame_M3_3600::k_iTable = 22;
const int StatsAMGame_M4_t::k_iTable = 23;
const int CSchStatsAMGame_M4_1::k_iTable = 23;
const int CSchStatsAMGame_M4_60::k_iTable = 24;
const int CSchStatsAMGame_M4_3600::k_iTable = 25;
const int StatsAMGame_M5_t::k_iTable = 26;
const int CSchStatsAMGame_M5_1::k_iTable = 26;
const int CSchStatsAMGame_M5_60::k_iTable = 27;
const int CSchStatsAMGame_M5_3600::k_iTable = 28;
const int StatsAMGame_M6_t::k_iTable = 29;
const int CSchStatsAMGame_M6_1::k_iTable = 29;
const int CSchStatsAMGame_M6_60::k_iTable = 30;
const int CSchStatsAMGame_M6_3600::k_iTable = 31;
const int StatsAMGame_M7_t::k_iTable = 32;
const int CSchStatsAMGame_M7_1::k_iTable = 32;
const int CSchStatsAMGame_M7_60::k_iTable = 33;
const int CSchStatsAMGame_M7_3600::k_iTable = 34;
const int StatsAMGame_M8_t::k_iTable = 35;
const int CSchStatsAMGame_M8_1::k_iTable = 35;
const int CSchStatsAMGame_M8_60::k_iTable = 36;
const int CSchStatsAMGame_M8_3600::k_iTable = 37;
const int StatsAMGame_M9_t::k_iTable = 38;
const int CSchStatsAMGame_M9_1::k_iTable = 38;
const int CSchStatsAMGame_M9_60::k_iTable = 39;
const int CSchStatsAMGame_M9_3600::k_iTable = 40;
