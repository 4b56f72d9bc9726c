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

#include "vedov/qvschema.h"
#pragma pack(push, 1)

// Matches played.

class CSchMatch : public VEDOV::CRecordVar
{
public:
	const static int k_iTable;
	CSchMatch();
	int GetITable() const;
	CSchMatch( const CSchMatch &that );
	void operator=( const CSchMatch &that );

	uint64 m_MatchID;
	RTime32 m_Started;
	EMatchState m_State;
	GID_t m_ServerID;
	uint8 m_Rounds;
	MatchSettings_t m_Settings;
	VEDOV::CVarCharField m_MapName;

	VEDOV::VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;
	static int m_nStateIndexID;

	const static int k_iField_MatchID = 0;
	const static int k_iField_Started = 1;
	const static int k_iField_State = 2;
	const static int k_iField_ServerID = 3;
	const static int k_iField_Rounds = 4;
	const static int k_iField_Settings = 5;
	const static int k_iField_MapName = 6;
	const static int k_iFieldMax = 7;
};

class CSchReplay : public VEDOV::CRecordVar
{
public:
	const static int k_iTable;
	CSchReplay();
	int GetITable() const;
	CSchReplay( const CSchReplay &that );
	void operator=( const CSchReplay &that );

	uint64 m_MatchID;
	int32 m_Part;
	VEDOV::CVarBinaryField m_Data;
	VEDOV::CImageField m_Thumbnail;
	VEDOV::CNVarCharField m_Caption;

	VEDOV::VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nMatchPartIndexID;
	static int m_nMatchPartUniqueID;

	const static int k_iField_MatchID = 0;
	const static int k_iField_Part = 1;
	const static int k_iField_Data = 2;
	const static int k_iField_Thumbnail = 3;
	const static int k_iField_Caption = 4;
	const static int k_iFieldMax = 5;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 2;

const int k_iTableStatsFirst = -1;
const int k_iTableStatsMax = -1;
const int NUM_BASE_STATS_TABLES = 0;

extern void GenerateIntrinsicSQLSchema( VEDOV::CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
