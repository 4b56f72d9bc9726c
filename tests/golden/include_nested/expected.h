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

class CSchAccount : public CRecordBase
{
public:
	const static int k_iTable;
	CSchAccount();
	int GetITable() const;
	CSchAccount( const CSchAccount &that );
	void operator=( const CSchAccount &that );

	bool IsActive() const;

	uint32 m_AccountID;

	static int m_nPrimaryKeyID;

	const static int k_iField_AccountID = 0;
	const static int k_iFieldMax = 1;
};

// Notes that players keep.

class CSchNote : public CRecordVar
{
public:
	const static int k_iTable;
	CSchNote();
	int GetITable() const;
	CSchNote( const CSchNote &that );
	void operator=( const CSchNote &that );

	uint32 m_NoteID;
	CVarCharField m_NoteText;

	VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;

	const static int k_iField_NoteID = 0;
	const static int k_iField_NoteText = 1;
	const static int k_iFieldMax = 2;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 2;

const int k_iTableStatsFirst = -1;
const int k_iTableStatsMax = -1;
const int NUM_BASE_STATS_TABLES = 0;

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
