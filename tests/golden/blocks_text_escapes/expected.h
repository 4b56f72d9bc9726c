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

// Text that would change meaning in generated C++: question marks that could
// form trigraphs in a SQL body, and column comments that end in a backslash,
// which would continue the member line onto the next member.

class CSchPaths : public CRecordBase
{
public:
	const static int k_iTable;
	CSchPaths();
	int GetITable() const;
	CSchPaths( const CSchPaths &that );
	void operator=( const CSchPaths &that );

	uint32 m_PathID;	// files below C:\Data\//
	uint16 m_Depth;	// and here a blank follows the backslash \  //
	uint8 m_Flags;

	static int m_nPrimaryKeyID;

	const static int k_iField_PathID = 0;
	const static int k_iField_Depth = 1;
	const static int k_iField_Flags = 2;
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

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
