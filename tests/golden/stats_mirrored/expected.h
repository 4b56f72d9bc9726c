// -------------------------------------------------------
// DO NOT EDIT
//   This file was generated from schema.sch by Tablewright.EXE
//		on <time>
//
// Learn more at docs/schema-language.md in the Tablewright source tree
//
// -------------------------------------------------------
#ifndef OUT_H
#define OUT_H
#ifdef _WIN32
#pragma once
#endif

#pragma pack(push, 1)

// The mirrored statistics table is generated for itself and nine copies.

class CSchPlayer : public CRecordBase
{
public:
	const static int k_iTable;
	CSchPlayer();
	int GetITable() const;
	CSchPlayer( const CSchPlayer &that );
	void operator=( const CSchPlayer &that );

	uint32 m_PlayerID;

	static int m_nPrimaryKeyID;

	const static int k_iField_PlayerID = 0;
	const static int k_iFieldMax = 1;
};

class CSchStatsAMGame : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame();
	int GetITable() const;
	CSchStatsAMGame( const CSchStatsAMGame &that );
	void operator=( const CSchStatsAMGame &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M1();
	int GetITable() const;
	CSchStatsAMGame_M1( const CSchStatsAMGame_M1 &that );
	void operator=( const CSchStatsAMGame_M1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M2 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M2();
	int GetITable() const;
	CSchStatsAMGame_M2( const CSchStatsAMGame_M2 &that );
	void operator=( const CSchStatsAMGame_M2 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M3 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M3();
	int GetITable() const;
	CSchStatsAMGame_M3( const CSchStatsAMGame_M3 &that );
	void operator=( const CSchStatsAMGame_M3 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M4 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M4();
	int GetITable() const;
	CSchStatsAMGame_M4( const CSchStatsAMGame_M4 &that );
	void operator=( const CSchStatsAMGame_M4 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M5 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M5();
	int GetITable() const;
	CSchStatsAMGame_M5( const CSchStatsAMGame_M5 &that );
	void operator=( const CSchStatsAMGame_M5 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M6 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M6();
	int GetITable() const;
	CSchStatsAMGame_M6( const CSchStatsAMGame_M6 &that );
	void operator=( const CSchStatsAMGame_M6 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M7 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M7();
	int GetITable() const;
	CSchStatsAMGame_M7( const CSchStatsAMGame_M7 &that );
	void operator=( const CSchStatsAMGame_M7 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M8 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M8();
	int GetITable() const;
	CSchStatsAMGame_M8( const CSchStatsAMGame_M8 &that );
	void operator=( const CSchStatsAMGame_M8 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

class CSchStatsAMGame_M9 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M9();
	int GetITable() const;
	CSchStatsAMGame_M9( const CSchStatsAMGame_M9 &that );
	void operator=( const CSchStatsAMGame_M9 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Games = 2;
	const static int k_iFieldMax = 3;
};

struct StatsAMGame_t
{
public:
	StatsAMGame_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 0;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_1();
	int GetITable() const;
	CSchStatsAMGame_1( const CSchStatsAMGame_1 &that );
	void operator=( const CSchStatsAMGame_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_60();
	int GetITable() const;
	CSchStatsAMGame_60( const CSchStatsAMGame_60 &that );
	void operator=( const CSchStatsAMGame_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_3600();
	int GetITable() const;
	CSchStatsAMGame_3600( const CSchStatsAMGame_3600 &that );
	void operator=( const CSchStatsAMGame_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M1_t
{
public:
	StatsAMGame_M1_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 1;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M1_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M1_1();
	int GetITable() const;
	CSchStatsAMGame_M1_1( const CSchStatsAMGame_M1_1 &that );
	void operator=( const CSchStatsAMGame_M1_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M1_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M1_60();
	int GetITable() const;
	CSchStatsAMGame_M1_60( const CSchStatsAMGame_M1_60 &that );
	void operator=( const CSchStatsAMGame_M1_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M1_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M1_3600();
	int GetITable() const;
	CSchStatsAMGame_M1_3600( const CSchStatsAMGame_M1_3600 &that );
	void operator=( const CSchStatsAMGame_M1_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M2_t
{
public:
	StatsAMGame_M2_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 2;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M2_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M2_1();
	int GetITable() const;
	CSchStatsAMGame_M2_1( const CSchStatsAMGame_M2_1 &that );
	void operator=( const CSchStatsAMGame_M2_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M2_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M2_60();
	int GetITable() const;
	CSchStatsAMGame_M2_60( const CSchStatsAMGame_M2_60 &that );
	void operator=( const CSchStatsAMGame_M2_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M2_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M2_3600();
	int GetITable() const;
	CSchStatsAMGame_M2_3600( const CSchStatsAMGame_M2_3600 &that );
	void operator=( const CSchStatsAMGame_M2_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M3_t
{
public:
	StatsAMGame_M3_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 3;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M3_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M3_1();
	int GetITable() const;
	CSchStatsAMGame_M3_1( const CSchStatsAMGame_M3_1 &that );
	void operator=( const CSchStatsAMGame_M3_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M3_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M3_60();
	int GetITable() const;
	CSchStatsAMGame_M3_60( const CSchStatsAMGame_M3_60 &that );
	void operator=( const CSchStatsAMGame_M3_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M3_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M3_3600();
	int GetITable() const;
	CSchStatsAMGame_M3_3600( const CSchStatsAMGame_M3_3600 &that );
	void operator=( const CSchStatsAMGame_M3_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M4_t
{
public:
	StatsAMGame_M4_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 4;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M4_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M4_1();
	int GetITable() const;
	CSchStatsAMGame_M4_1( const CSchStatsAMGame_M4_1 &that );
	void operator=( const CSchStatsAMGame_M4_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M4_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M4_60();
	int GetITable() const;
	CSchStatsAMGame_M4_60( const CSchStatsAMGame_M4_60 &that );
	void operator=( const CSchStatsAMGame_M4_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M4_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M4_3600();
	int GetITable() const;
	CSchStatsAMGame_M4_3600( const CSchStatsAMGame_M4_3600 &that );
	void operator=( const CSchStatsAMGame_M4_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M5_t
{
public:
	StatsAMGame_M5_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 5;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M5_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M5_1();
	int GetITable() const;
	CSchStatsAMGame_M5_1( const CSchStatsAMGame_M5_1 &that );
	void operator=( const CSchStatsAMGame_M5_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M5_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M5_60();
	int GetITable() const;
	CSchStatsAMGame_M5_60( const CSchStatsAMGame_M5_60 &that );
	void operator=( const CSchStatsAMGame_M5_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M5_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M5_3600();
	int GetITable() const;
	CSchStatsAMGame_M5_3600( const CSchStatsAMGame_M5_3600 &that );
	void operator=( const CSchStatsAMGame_M5_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M6_t
{
public:
	StatsAMGame_M6_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 6;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M6_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M6_1();
	int GetITable() const;
	CSchStatsAMGame_M6_1( const CSchStatsAMGame_M6_1 &that );
	void operator=( const CSchStatsAMGame_M6_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M6_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M6_60();
	int GetITable() const;
	CSchStatsAMGame_M6_60( const CSchStatsAMGame_M6_60 &that );
	void operator=( const CSchStatsAMGame_M6_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M6_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M6_3600();
	int GetITable() const;
	CSchStatsAMGame_M6_3600( const CSchStatsAMGame_M6_3600 &that );
	void operator=( const CSchStatsAMGame_M6_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M7_t
{
public:
	StatsAMGame_M7_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 7;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M7_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M7_1();
	int GetITable() const;
	CSchStatsAMGame_M7_1( const CSchStatsAMGame_M7_1 &that );
	void operator=( const CSchStatsAMGame_M7_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M7_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M7_60();
	int GetITable() const;
	CSchStatsAMGame_M7_60( const CSchStatsAMGame_M7_60 &that );
	void operator=( const CSchStatsAMGame_M7_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M7_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M7_3600();
	int GetITable() const;
	CSchStatsAMGame_M7_3600( const CSchStatsAMGame_M7_3600 &that );
	void operator=( const CSchStatsAMGame_M7_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M8_t
{
public:
	StatsAMGame_M8_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 8;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M8_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M8_1();
	int GetITable() const;
	CSchStatsAMGame_M8_1( const CSchStatsAMGame_M8_1 &that );
	void operator=( const CSchStatsAMGame_M8_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M8_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M8_60();
	int GetITable() const;
	CSchStatsAMGame_M8_60( const CSchStatsAMGame_M8_60 &that );
	void operator=( const CSchStatsAMGame_M8_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M8_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M8_3600();
	int GetITable() const;
	CSchStatsAMGame_M8_3600( const CSchStatsAMGame_M8_3600 &that );
	void operator=( const CSchStatsAMGame_M8_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

struct StatsAMGame_M9_t
{
public:
	StatsAMGame_M9_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
	const static int k_iTableMirror = 9;
	const static int k_cTableMirror = 10;
};
class CSchStatsAMGame_M9_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M9_1();
	int GetITable() const;
	CSchStatsAMGame_M9_1( const CSchStatsAMGame_M9_1 &that );
	void operator=( const CSchStatsAMGame_M9_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M9_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M9_60();
	int GetITable() const;
	CSchStatsAMGame_M9_60( const CSchStatsAMGame_M9_60 &that );
	void operator=( const CSchStatsAMGame_M9_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

class CSchStatsAMGame_M9_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsAMGame_M9_3600();
	int GetITable() const;
	CSchStatsAMGame_M9_3600( const CSchStatsAMGame_M9_3600 &that );
	void operator=( const CSchStatsAMGame_M9_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Games;


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Games = 4;
	const static int k_iFieldMax = 5;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 11;

const int k_iTableStatsFirst = 1;
const int k_iTableStatsMax = 20;
const int NUM_BASE_STATS_TABLES = 19;

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
