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

class CSchPlayer : public VEDOV::CRecordVar
{
public:
	const static int k_iTable;
	CSchPlayer();
	int GetITable() const;
	CSchPlayer( const CSchPlayer &that );
	void operator=( const CSchPlayer &that );

	uint64 m_PlayerID;
	int32 m_Server;
	VEDOV::CNVarCharField m_Nick;

	VEDOV::VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;
	static int m_nUniqueNickID;
	static int m_nByServerNickID;

	const static int k_iField_PlayerID = 0;
	const static int k_iField_Server = 1;
	const static int k_iField_Nick = 2;
	const static int k_iFieldMax = 3;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 1;

const int k_iTableStatsFirst = -1;
const int k_iTableStatsMax = -1;
const int NUM_BASE_STATS_TABLES = 0;

extern void GenerateIntrinsicSQLSchema( VEDOV::CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
