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

class CSchSessions : public CRecordBase
{
public:
	const static int k_iTable;
	CSchSessions();
	int GetITable() const;
	CSchSessions( const CSchSessions &that );
	void operator=( const CSchSessions &that );

	uint32 m_SessionID;
	uint8 m_Expired;

	static int m_nPrimaryKeyID;

	const static int k_iField_SessionID = 0;
	const static int k_iField_Expired = 1;
	const static int k_iFieldMax = 2;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 1;

const int k_iTableStatsFirst = -1;
const int k_iTableStatsMax = -1;
const int NUM_BASE_STATS_TABLES = 0;

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
