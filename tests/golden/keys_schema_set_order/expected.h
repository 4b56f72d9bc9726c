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

class CSchDocument : public CRecordVar
{
public:
	const static int k_iTable;
	CSchDocument();
	int GetITable() const;
	CSchDocument( const CSchDocument &that );
	void operator=( const CSchDocument &that );

	uint64 m_DocumentID;
	CVarCharField m_Title;
	CTextField m_Body;

	VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;

	const static int k_iField_DocumentID = 0;
	const static int k_iField_Title = 1;
	const static int k_iField_Body = 2;
	const static int k_iFieldMax = 3;
};

class CSchNote : public CRecordBase
{
public:
	const static int k_iTable;
	CSchNote();
	int GetITable() const;
	CSchNote( const CSchNote &that );
	void operator=( const CSchNote &that );

	uint64 m_NoteID;

	static int m_nPrimaryKeyID;

	const static int k_iField_NoteID = 0;
	const static int k_iFieldMax = 1;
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
