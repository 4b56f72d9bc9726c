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

// Keys and indexes: a primary key, plain and unique indexes, a clustered index,
// included columns and compression of an index and of the primary key.

class CSchAccount : public CRecordVar
{
public:
	const static int k_iTable;
	CSchAccount();
	int GetITable() const;
	CSchAccount( const CSchAccount &that );
	void operator=( const CSchAccount &that );

	uint32 m_AccountID;
	RTime32 m_Created;
	CVarCharField m_Name;
	int16 m_Region;

	VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;
	static int m_nByNameID;
	static int m_nByRegionNameID;
	static int m_nUniqueNameID;
	static int m_nUniqueRegionNameID;
	static int m_nByCreatedID;

	const static int k_iField_AccountID = 0;
	const static int k_iField_Created = 1;
	const static int k_iField_Name = 2;
	const static int k_iField_Region = 3;
	const static int k_iFieldMax = 4;
};

// A clustered primary key over two fields.

class CSchSession : public CRecordBase
{
public:
	const static int k_iTable;
	CSchSession();
	int GetITable() const;
	CSchSession( const CSchSession &that );
	void operator=( const CSchSession &that );

	uint64 m_SessionID;
	uint32 m_AccountID;

	static int m_nPrimaryKeyID;
	static int m_nByAccountID;

	const static int k_iField_SessionID = 0;
	const static int k_iField_AccountID = 1;
	const static int k_iFieldMax = 2;
};

class CSchLogin : public CRecordBase
{
public:
	const static int k_iTable;
	CSchLogin();
	int GetITable() const;
	CSchLogin( const CSchLogin &that );
	void operator=( const CSchLogin &that );

	uint64 m_LoginID;
	RTime32 m_Time;

	static int m_nPrimaryKeyID;
	static int m_nByTimeID;

	const static int k_iField_LoginID = 0;
	const static int k_iField_Time = 1;
	const static int k_iFieldMax = 2;
};

class CSchDevice : public CRecordBase
{
public:
	const static int k_iTable;
	CSchDevice();
	int GetITable() const;
	CSchDevice( const CSchDevice &that );
	void operator=( const CSchDevice &that );

	uint64 m_DeviceID;

	static int m_nPrimaryKeyID;

	const static int k_iField_DeviceID = 0;
	const static int k_iFieldMax = 1;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 4;

const int k_iTableStatsFirst = -1;
const int k_iTableStatsMax = -1;
const int NUM_BASE_STATS_TABLES = 0;

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
