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

// Players who have signed up.

class CSchAccount : public CRecordVar
{
public:
	const static int k_iTable;
	CSchAccount();
	int GetITable() const;
	CSchAccount( const CSchAccount &that );
	void operator=( const CSchAccount &that );

	uint32 m_AccountID;
	char m_Login[32];
	CVarCharField m_DisplayName;	// shown to other players
	RTime32 m_Created;
	ERegion m_Region;
	int m_Flags;
	uint8 m_PasswordHash[20];

	VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;
	static int m_nLoginIndexID;
	static int m_nRegionIndexID;

	const static int k_iField_AccountID = 0;
	const static int k_iField_Login = 1;
	const static int k_iField_DisplayName = 2;
	const static int k_iField_Created = 3;
	const static int k_iField_Region = 4;
	const static int k_iField_Flags = 5;
	const static int k_iField_PasswordHash = 6;
	const static int k_iFieldMax = 7;
};

// One row per item a player holds.

class CSchItem : public CRecordBase
{
public:
	const static int k_iTable;
	CSchItem();
	int GetITable() const;
	CSchItem( const CSchItem &that );
	void operator=( const CSchItem &that );

	uint64 m_ItemID;
	uint32 m_OwnerID;	// owner's account
	int16 m_Quantity;
	Vector3_t m_Position;
	int64 m_Version;

	static int m_nOwnerItemIndexID;
	static int m_nPrimaryKeyID;
	static int m_nOwnerQuantityIndexID;

	const static int k_iField_ItemID = 0;
	const static int k_iField_OwnerID = 1;
	const static int k_iField_Quantity = 2;
	const static int k_iField_Position = 3;
	const static int k_iField_Version = 4;
	const static int k_iFieldMax = 5;
};

class CSchNote : public CRecordVar
{
public:
	const static int k_iTable;
	CSchNote();
	int GetITable() const;
	CSchNote( const CSchNote &that );
	void operator=( const CSchNote &that );

	uint32 m_AccountID;
	int64 m_NoteID;
	CNVarCharField m_Title;
	CTextField m_Body;
	CImageField m_Picture;
	CVariantField m_Extra;
	CVarBinaryField m_Attachment;

	VarFieldBlockInfo_t m_VarFieldBlockInfo;

	static int m_nPrimaryKeyID;
	static int m_nTitleIndexID;

	const static int k_iField_AccountID = 0;
	const static int k_iField_NoteID = 1;
	const static int k_iField_Title = 2;
	const static int k_iField_Body = 3;
	const static int k_iField_Picture = 4;
	const static int k_iField_Extra = 5;
	const static int k_iField_Attachment = 6;
	const static int k_iFieldMax = 7;
};

namespace OUT
{
// ITABLE_STATS_BEGIN is the number of the first stats table;
// this should be one more than the number of the last data table.
const int ITABLE_STATS_BEGIN = 3;

const int k_iTableStatsFirst = -1;
const int k_iTableStatsMax = -1;
const int NUM_BASE_STATS_TABLES = 0;

extern void GenerateIntrinsicSQLSchema( CSchemaFull &schemaFull );

}
#pragma pack(pop)
#endif // OUT_H
