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

// written ahead of the first record class
struct CSessionCache;

class CSchSession : public CRecordBase
{
public:
	const static int k_iTable;
	CSchSession();
	int GetITable() const;
	CSchSession( const CSchSession &that );
	void operator=( const CSchSession &that );

	bool IsExpired() const;
	// a second block of the same kind joins the first
	void Touch();

	uint32 m_SessionID;

	static int m_nPrimaryKeyID;

	const static int k_iField_SessionID = 0;
	const static int k_iFieldMax = 1;
};

// given inside the table, still ahead of its class

class CSchLogin : public CRecordBase
{
public:
	const static int k_iTable;
	CSchLogin();
	int GetITable() const;
	CSchLogin( const CSchLogin &that );
	void operator=( const CSchLogin &that );

	uint32 m_LoginID;

	static int m_nPrimaryKeyID;

	const static int k_iField_LoginID = 0;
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
