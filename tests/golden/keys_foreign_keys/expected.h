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

// Foreign keys refer to a column by its column name; auto-increment names a field.

class CSchOwner : public CRecordBase
{
public:
	const static int k_iTable;
	CSchOwner();
	int GetITable() const;
	CSchOwner( const CSchOwner &that );
	void operator=( const CSchOwner &that );

	uint32 m_OwnerID;

	static int m_nPrimaryKeyID;

	const static int k_iField_OwnerID = 0;
	const static int k_iFieldMax = 1;
};

class CSchItem : public CRecordBase
{
public:
	const static int k_iTable;
	CSchItem();
	int GetITable() const;
	CSchItem( const CSchItem &that );
	void operator=( const CSchItem &that );

	uint64 m_ItemID;
	uint32 m_Owner;
	uint32 m_Maker;

	static int m_nPrimaryKeyID;

	const static int k_iField_ItemID = 0;
	const static int k_iField_Owner = 1;
	const static int k_iField_Maker = 2;
	const static int k_iFieldMax = 3;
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
