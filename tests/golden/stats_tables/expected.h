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

// Two ordinary tables, then two statistics tables.

class CSchPlayer : public CRecordVar
{
public:
	const static int k_iTable;
	CSchPlayer();
	int GetITable() const;
	CSchPlayer( const CSchPlayer &that );
	void operator=( const CSchPlayer &that );

	uint32 m_PlayerID;
	CVarCharField m_Name;

	VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;

	const static int k_iField_PlayerID = 0;
	const static int k_iField_Name = 1;
	const static int k_iFieldMax = 2;
};

class CSchMatch : public CRecordBase
{
public:
	const static int k_iTable;
	CSchMatch();
	int GetITable() const;
	CSchMatch( const CSchMatch &that );
	void operator=( const CSchMatch &that );

	uint64 m_MatchID;

	static int m_nPrimaryKeyID;

	const static int k_iField_MatchID = 0;
	const static int k_iFieldMax = 1;
};

class CSchStatsMatch : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsMatch();
	int GetITable() const;
	CSchStatsMatch( const CSchStatsMatch &that );
	void operator=( const CSchStatsMatch &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Kills;	// kills during the match
	SysID_t m_Server;
	int m_Players;
	float m_Accuracy;	// per-match numbers

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iField_Kills = 2;
	const static int k_iField_Server = 3;
	const static int k_iField_Players = 4;
	const static int k_iField_Accuracy = 5;
	const static int k_iFieldMax = 6;
};

struct StatsMatch_t
{
public:
	StatsMatch_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Kills;	// kills during the match
	SysID_t m_Server;
	int m_Players;
	float m_Accuracy;	// per-match numbers

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Kills = 4;
	const static int k_iField_Server = 5;
	const static int k_iField_Players = 6;
	const static int k_iField_Accuracy = 7;
	const static int k_iFieldMax = 8;
};
class CSchStatsMatch_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsMatch_1();
	int GetITable() const;
	CSchStatsMatch_1( const CSchStatsMatch_1 &that );
	void operator=( const CSchStatsMatch_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Kills;	// kills during the match
	SysID_t m_Server;
	int m_Players;
	float m_Accuracy;	// per-match numbers


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Kills = 4;
	const static int k_iField_Server = 5;
	const static int k_iField_Players = 6;
	const static int k_iField_Accuracy = 7;
	const static int k_iFieldMax = 8;
};

class CSchStatsMatch_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsMatch_60();
	int GetITable() const;
	CSchStatsMatch_60( const CSchStatsMatch_60 &that );
	void operator=( const CSchStatsMatch_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Kills;	// kills during the match
	SysID_t m_Server;
	int m_Players;
	float m_Accuracy;	// per-match numbers


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Kills = 4;
	const static int k_iField_Server = 5;
	const static int k_iField_Players = 6;
	const static int k_iField_Accuracy = 7;
	const static int k_iFieldMax = 8;
};

class CSchStatsMatch_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsMatch_3600();
	int GetITable() const;
	CSchStatsMatch_3600( const CSchStatsMatch_3600 &that );
	void operator=( const CSchStatsMatch_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)
	uint32 m_Kills;	// kills during the match
	SysID_t m_Server;
	int m_Players;
	float m_Accuracy;	// per-match numbers


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iField_Kills = 4;
	const static int k_iField_Server = 5;
	const static int k_iField_Players = 6;
	const static int k_iField_Accuracy = 7;
	const static int k_iFieldMax = 8;
};

// only the built-in columns

class CSchStatsLobby : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsLobby();
	int GetITable() const;
	CSchStatsLobby( const CSchStatsLobby &that );
	void operator=( const CSchStatsLobby &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)

	static int m_nPrimaryKeyID;

	const static int k_iField_RTime32 = 0;
	const static int k_iField_SysID = 1;
	const static int k_iFieldMax = 2;
};

// only the built-in columns

struct StatsLobby_t
{
public:
	StatsLobby_t();
	const static int k_iTable;
	static int CubSerialized();
	void Serialize( uint8 **ppubBuffer );
	void DeSerialize( uint8 **ppubBuffer );
	bool BValid();
	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)

	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iFieldMax = 4;
};
// only the built-in columns

class CSchStatsLobby_1 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsLobby_1();
	int GetITable() const;
	CSchStatsLobby_1( const CSchStatsLobby_1 &that );
	void operator=( const CSchStatsLobby_1 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iFieldMax = 4;
};

// only the built-in columns

class CSchStatsLobby_60 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsLobby_60();
	int GetITable() const;
	CSchStatsLobby_60( const CSchStatsLobby_60 &that );
	void operator=( const CSchStatsLobby_60 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iFieldMax = 4;
};

// only the built-in columns

class CSchStatsLobby_3600 : public CRecordBase
{
public:
	const static int k_iTable;
	CSchStatsLobby_3600();
	int GetITable() const;
	CSchStatsLobby_3600( const CSchStatsLobby_3600 &that );
	void operator=( const CSchStatsLobby_3600 &that );

	RTime32 m_RTime32;	// Time these stats were generated (set by GM, not generator)
	GID_t m_GID;	// Time these stats were generated (set by GM, not generator)
	uint64 m_ulRollOrder;	// Time these stats were generated (set by GM, not generator)
	SysID_t m_SysID;	// Time these stats were generated (set by GM, not generator)


	const static int k_iField_RTime32 = 0;
	const static int k_iField_GID = 1;
	const static int k_iField_ulRollOrder = 2;
	const static int k_iField_SysID = 3;
	const static int k_iFieldMax = 4;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 4;

const int k_iTableStatsFirst = 2;
const int k_iTableStatsMax = 4;
const int NUM_BASE_STATS_TABLES = 2;

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
