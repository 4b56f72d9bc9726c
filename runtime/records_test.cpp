// Record classes written the way the schema compiler writes them, registered the
// way its initializer registers them.
#include "tablewright_runtime/runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#pragma pack(push, 1)

// A record whose table has variable-length columns. The members from m_PlayerID to
// m_VarFieldBlockInfo form the packed record image after the CRecordVar base, and their order
// matches the order in which GenerateIntrinsicSQLSchema registers the fields.
class CSchPlayer : public CRecordVar
{
public:
    const static int k_iTable;
    CSchPlayer();
    int GetITable() const;
    CSchPlayer(const CSchPlayer& that);
    void operator=(const CSchPlayer& that);

    uint64 m_PlayerID;
    // Registered as a fixed-size string of 16 bytes (k_ETypeString, 16), so the array size and the
    // registered size must change together.
    char m_Login[16];
    // Holds at most 8 bytes, the maximum given when the field is registered; the value itself is
    // reached through PubVarField, not stored in this member.
    CVarCharField m_Name;
    // Registered with a maximum of 4 national characters, which count two bytes each, so the field
    // takes at most 8 bytes.
    CNVarCharField m_Title;
    RTime32 m_Created;

    // The layout test expects this right after the fields, at CubData() minus its own size. Its
    // m_cubBlock is the total size of the variable-length values: 11 once Name is "Ann" and Title
    // holds eight bytes.
    VarFieldBlockInfo_t m_VarFieldBlockInfo;

    // Set from PrimaryKey's return value when the table is registered.
    static int m_nPrimaryKeyID;

    // Each index is the position of the field's registration call; k_iFieldMax is the count passed
    // to EnsureFieldCount and CheckSchema.
    const static int k_iField_PlayerID = 0;
    const static int k_iField_Login = 1;
    const static int k_iField_Name = 2;
    const static int k_iField_Title = 3;
    const static int k_iField_Created = 4;
    const static int k_iFieldMax = 5;
};

// A record of fixed-size columns only, built on CRecordBase; its image is the 12 packed bytes of
// m_PlayerID and m_Points.
class CSchScore : public CRecordBase
{
public:
    const static int k_iTable;
    CSchScore();
    int GetITable() const;
    CSchScore(const CSchScore& that);
    void operator=(const CSchScore& that);

    uint64 m_PlayerID;
    int32 m_Points;

    static int m_nPrimaryKeyID;

    const static int k_iField_PlayerID = 0;
    const static int k_iField_Points = 1;
    const static int k_iFieldMax = 2;
};

// A packed statistics structure, so its size is 4 + 8 + 8 + 8 + 4 = 32 bytes. Its first two
// members lie exactly as in Stat_t, which lets Serialize and BValid reach them through a Stat_t
// pointer.
struct StatsGame_t
{
public:
    StatsGame_t();
    static int CubSerialized();
    void Serialize(uint8** ppubBuffer);
    void DeSerialize(uint8** ppubBuffer);
    bool BValid();
    RTime32 m_RTime32;
    GID_t m_GID;
    uint64 m_ulRollOrder;
    SysID_t m_SysID;
    uint32 m_Games;
};

#pragma pack(pop)

// The memset covers only the record image, CubRecordFixed() bytes from PubRecordFixed(); the bytes
// of the CRecordVar base are not touched by it, as ConstructorZeroesTheImage checks byte by byte.
CSchPlayer::CSchPlayer()
{
    DoInit();
    memset(PubRecordFixed(), 0, CubRecordFixed());
}
int CSchPlayer::GetITable() const
{
    return k_iTable;
}
// Copying goes through operator= and so through the base-class assignment, which gives the copy
// its own variable-length values.
CSchPlayer::CSchPlayer(const CSchPlayer& that)
{
    *this = that;
}
void CSchPlayer::operator=(const CSchPlayer& that)
{
    CRecordVar::operator=(that);
}

// Constructing one with no table registered throws SchemaError, as RecordWithoutSchemaTest shows.
CSchScore::CSchScore()
{
    memset(PubRecordFixed(), 0, CubRecordFixed());
}
int CSchScore::GetITable() const
{
    return k_iTable;
}
CSchScore::CSchScore(const CSchScore& that)
{
    *this = that;
}
void CSchScore::operator=(const CSchScore& that)
{
    CRecordBase::operator=(that);
}

// Zeroes every member, the system ID included, so a caller must set a nonzero system ID byte
// before calling Serialize.
StatsGame_t::StatsGame_t()
{
    Q_memset(this, 0, sizeof(*this));
}
int StatsGame_t::CubSerialized()
{
    return (sizeof(StatsGame_t));
}
// Stamps the current time and the nil GID into this object, so the caller's GID is lost. It then
// writes the whole structure at the cursor and advances it by CubSerialized() bytes, which the
// buffer must hold.
void StatsGame_t::Serialize(uint8** ppubBuffer)
{
    reinterpret_cast<Stat_t*>(this)->m_RTime32 = CRTime::RTime32TimeCur();
    reinterpret_cast<Stat_t*>(this)->m_GID = k_GIDNil;
    // Reads the first four bytes of the system ID as one int32; a debug build aborts when all four
    // are zero.
    Assert(0 != *((int32*)&this->m_SysID));
    Q_memcpy(*ppubBuffer, this, sizeof(*this));
    *ppubBuffer += sizeof(*this);
}
// Copies CubSerialized() bytes back without checking them and advances the cursor; BValid is the
// check.
void StatsGame_t::DeSerialize(uint8** ppubBuffer)
{
    Q_memcpy(this, *ppubBuffer, sizeof(*this));
    *ppubBuffer += sizeof(*this);
}
// True only when the GID is nil, which Serialize always writes. A structure read back from
// Serialize output is therefore valid, whatever GID it held before.
bool StatsGame_t::BValid()
{
    return k_GIDNil == reinterpret_cast<Stat_t*>(this)->m_GID;
}

int CSchPlayer::m_nPrimaryKeyID;
int CSchScore::m_nPrimaryKeyID;
// These IDs name the tables at registration and in FindTable; each table needs its own.
const int CSchPlayer::k_iTable = 0;
const int CSchScore::k_iTable = 1;

namespace
{

// Each table is registered in one sequence: the table, its field count, the fields in member
// order, the primary key, CalcOffsets, CheckSchema against the C++ class, then PrepareForUse.
// FinishInit runs once, after every table.
void GenerateIntrinsicSQLSchema(CSchemaFull& schemaFull)
{
    CTableRecordInfo* pSchema;
    pSchema =
        schemaFull.AddNewTableRecordInfo(CSchPlayer::k_iTable, k_ESchemaCatalogMain, "Player");
    pSchema->EnsureFieldCount(CSchPlayer::k_iFieldMax);
    pSchema->SetReportingInterval(0);
    pSchema->AddIntField("PlayerID", "PlayerID", k_ETypeUINT64, sizeof(uint64));
    pSchema->AddField("Login", "Login", k_ETypeString, 16, 0);
    pSchema->AddField("Name", "Name", k_ETypeVarChar, sizeof(CVarCharField), 8);
    pSchema->AddField("Title", "Title", k_ETypeNVarChar, sizeof(CNVarCharField), 4);
    pSchema->AddIntField("Created", "Created", k_ETypeRTime32, sizeof(RTime32));
    CSchPlayer::m_nPrimaryKeyID = pSchema->PrimaryKey(true, 100, "PlayerID");
    pSchema->CalcOffsets();
    // The size checked is the record image, the class without its base, which equals
    // CubRecordFixed() as the layout test shows.
    schemaFull.CheckSchema(pSchema, CSchPlayer::k_iFieldMax,
                           sizeof(CSchPlayer) - sizeof(CRecordVar));
    pSchema->PrepareForUse();

    pSchema = schemaFull.AddNewTableRecordInfo(CSchScore::k_iTable, k_ESchemaCatalogMain, "Score");
    pSchema->EnsureFieldCount(CSchScore::k_iFieldMax);
    pSchema->SetReportingInterval(0);
    pSchema->AddIntField("PlayerID", "PlayerID", k_ETypeUINT64, sizeof(uint64));
    pSchema->AddIntField("Points", "Points", k_ETypeINT32, sizeof(int32));
    CSchScore::m_nPrimaryKeyID = pSchema->PrimaryKey(true, 100, "PlayerID");
    pSchema->CalcOffsets();
    schemaFull.CheckSchema(pSchema, CSchScore::k_iFieldMax,
                           sizeof(CSchScore) - sizeof(CRecordBase));
    pSchema->PrepareForUse();

    schemaFull.FinishInit();
}

// An unset field has no data pointer and reads as "". Otherwise exactly CubData() bytes are
// copied, embedded zero bytes included.
std::string VarText(const CRecordVar& record, const CVarFieldBase& field)
{
    const uint8* pub = record.PubVarField(field);
    return pub ? std::string(reinterpret_cast<const char*>(pub), field.CubData()) : std::string();
}

void SetVarText(CRecordVar& record, CVarFieldBase& field, const std::string& strText)
{
    // Throws SchemaError when the value exceeds the field's maximum or the handle is not a
    // variable-length member of this record.
    record.SetVarField(field, strText.data(), static_cast<uint32>(strText.size()));
}

class RecordTest : public ::testing::Test
{
protected:
    // Every test gets a fresh schema set with both tables registered, which the record
    // constructors need.
    RecordTest() { GenerateIntrinsicSQLSchema(m_schemaFull); }

    CSchemaFull m_schemaFull;
};

// The offset of a member in the record image.
std::size_t OffsetInImage(const CRecordBase& record, const void* pvMember)
{
    return static_cast<std::size_t>(static_cast<const uint8*>(pvMember) - record.PubRecordFixed());
}

TEST_F(RecordTest, ImageIsEveryMemberAfterTheBaseClass)
{
    const CSchema& schema = *m_schemaFull.FindTable(CSchPlayer::k_iTable);
    const CSchPlayer player;
    EXPECT_EQ(sizeof(CSchPlayer) - sizeof(CRecordVar), player.CubRecordFixed());
    // The offset that CalcOffsets stores for Name must equal the compiler's offset of m_Name in
    // the packed class.
    EXPECT_EQ(OffsetInImage(player, &player.m_Name),
              schema.GetFields()[CSchPlayer::k_iField_Name].iOffset);
    EXPECT_EQ(OffsetInImage(player, &player.m_VarFieldBlockInfo),
              schema.CubData() - sizeof(VarFieldBlockInfo_t));
}

TEST_F(RecordTest, ConstructorZeroesTheImage)
{
    alignas(8) unsigned char rgubStorage[sizeof(CSchPlayer)];
    // Filling with 0xAB makes any image byte the constructor leaves unwritten show as nonzero.
    std::memset(rgubStorage, 0xAB, sizeof(rgubStorage));
    // Placement new needs the explicit destructor call at the end of the test.
    CSchPlayer* pPlayer = new (rgubStorage) CSchPlayer;
    for (std::size_t i = sizeof(CRecordVar); i < sizeof(CSchPlayer); ++i)
    {
        EXPECT_EQ(0, rgubStorage[i]) << "byte " << i;
    }
    EXPECT_EQ(nullptr, pPlayer->PubVarField(pPlayer->m_Name));
    pPlayer->~CSchPlayer();
}

TEST_F(RecordTest, CopiesOwnTheirVariableLengthValues)
{
    CSchPlayer player;
    player.m_PlayerID = 7;
    SetVarText(player, player.m_Name, "Ann");
    SetVarText(player, player.m_Title, std::string("C\0a\0p\0t\0", 8));

    CSchPlayer copy(player);
    CSchPlayer assigned;
    assigned = player;
    // Changing the original after copying shows that the copies hold their own values, not the
    // original's storage.
    SetVarText(player, player.m_Name, "Bartholo");
    SetVarText(player, player.m_Title, "");

    for (const CSchPlayer* pRecord : {&copy, &assigned})
    {
        const uint64 unPlayerID = pRecord->m_PlayerID; // members are packed: no reference
        EXPECT_EQ(7u, unPlayerID);
        EXPECT_EQ("Ann", VarText(*pRecord, pRecord->m_Name));
        EXPECT_EQ(std::string("C\0a\0p\0t\0", 8), VarText(*pRecord, pRecord->m_Title));
    }
    EXPECT_EQ("Bartholo", VarText(player, player.m_Name));
    EXPECT_EQ("", VarText(player, player.m_Title));
    const uint32 cubBlock = copy.m_VarFieldBlockInfo.m_cubBlock;
    // 11 bytes: 3 for "Ann" and 8 for the four two-byte characters of Title.
    EXPECT_EQ(11u, cubBlock);
}

TEST_F(RecordTest, VariableLengthValuesAreChecked)
{
    CSchPlayer player;
    CSchPlayer other;
    // Each case must throw exactly the given message; a case that does not throw is a failure.
    const struct
    {
        const char* pchCase;
        CVarFieldBase& field;
        std::string strValue;
        const char* pchMessage;
    } rgCases[] = {
        {"longer than its maximum", player.m_Name, "123456789",
         "table \"Player\": 9 bytes do not fit field \"Name\", which holds at most 8"},
        {"national characters count two bytes", player.m_Title, "123456789",
         "table \"Player\": 9 bytes do not fit field \"Title\", which holds at most 8"},
        {"a handle of another record", other.m_Name, "x",
         "table \"Player\": the field handle is not a variable-length member of this record"},
        {"a fixed-size member", reinterpret_cast<CVarFieldBase&>(player.m_Login), "x",
         "table \"Player\": the field handle is not a variable-length member of this record"},
    };
    for (const auto& test : rgCases)
    {
        try
        {
            SetVarText(player, test.field, test.strValue);
            ADD_FAILURE() << test.pchCase << ": no error";
        }
        catch (const SchemaError& error)
        {
            EXPECT_STREQ(test.pchMessage, error.what()) << test.pchCase;
        }
    }
    // Exactly 8 bytes fits, so the maximum is inclusive.
    SetVarText(player, player.m_Name, "12345678");
    EXPECT_EQ("12345678", VarText(player, player.m_Name));
}

TEST_F(RecordTest, AssigningARecordOfAnotherTableFails)
{
    CSchPlayer player;
    CSchScore score;
    CRecordBase& target = score;
    try
    {
        // Assignment through a base reference still checks the tables; the message names the
        // target's table first.
        target = player;
        ADD_FAILURE() << "no error";
    }
    catch (const SchemaError& error)
    {
        EXPECT_STREQ(
            "a record of table \"Score\" cannot take the value of a record of table \"Player\"",
            error.what());
    }
}

TEST(RecordWithoutSchemaTest, ConstructionFails)
{
    // This test has no fixture, so no table is registered.
    EXPECT_THROW(CSchScore score, SchemaError);
}

TEST(StatsStructTest, SerializeStampsTimeAndNilGID)
{
    alignas(8) StatsGame_t stats; // Serialize reads the system ID as an int32
    // Serialize overwrites this with the nil GID, which is why BValid holds after reading back.
    stats.m_GID = 12;
    // A nonzero first byte is enough to pass Serialize's Assert.
    stats.m_SysID.m_rgubID[0] = 1;
    stats.m_Games = 3;
    uint8 rgubBuffer[sizeof(StatsGame_t)];
    uint8* pubWrite = rgubBuffer;
    stats.Serialize(&pubWrite);

    StatsGame_t read;
    uint8* pubRead = rgubBuffer;
    read.DeSerialize(&pubRead);
    EXPECT_EQ(rgubBuffer + StatsGame_t::CubSerialized(), pubRead);
    EXPECT_TRUE(read.BValid());
    // Packed members are copied to locals before they are compared.
    const RTime32 rtime = read.m_RTime32;
    const uint32 cGames = read.m_Games;
    EXPECT_NE(0u, rtime);
    EXPECT_EQ(3u, cGames);
}

} // namespace
