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

// Every table option, then a second table that sets its own wipe policy and keeps
// partitions under the interval None.

class CSchPurchase : public CRecordBase
{
public:
	const static int k_iTable;
	CSchPurchase();
	int GetITable() const;
	CSchPurchase( const CSchPurchase &that );
	void operator=( const CSchPurchase &that );

	uint64 m_PurchaseID;
	RTime32 m_Time;

	static int m_nPrimaryKeyID;

	const static int k_iField_PurchaseID = 0;
	const static int k_iField_Time = 1;
	const static int k_iFieldMax = 2;
};

class CSchRefund : public CRecordBase
{
public:
	const static int k_iTable;
	CSchRefund();
	int GetITable() const;
	CSchRefund( const CSchRefund &that );
	void operator=( const CSchRefund &that );

	uint64 m_RefundID;

	static int m_nPrimaryKeyID;

	const static int k_iField_RefundID = 0;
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
