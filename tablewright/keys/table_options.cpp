// Per-table options passed to the run-time schema library: time partitioning, the
// test-wipe policy, production wiping, prepopulation, the owning application, free
// table properties and the cache schema number; and IGNORE_TABLES, which registers
// with the whole schema set instead of the current table.
#include "driver/compile_context.h"
#include "text/number.h"

#include <algorithm>
#include <iterator>

namespace
{

// Keyword lists, matched exactly and written into the statement unchanged.
const char* const k_rgpszWipePolicies[] = {
    "k_EWipePolicyPreserveAlways",
    "k_EWipePolicyPreserveForStress",
    "k_EWipePolicyWipeForAllTests",
};

const char* const k_rgpszPartitionIntervals[] = {
    "k_EPartitionIntervalNone",  "k_EPartitionIntervalMonthly", "k_EPartitionIntervalWeekly",
    "k_EPartitionIntervalDaily", "k_EPartitionIntervalHourly",  "k_EPartitionIntervalMinutely_TEST",
};

// Written after the prefix "k_EPartitionViewType_".
const char* const k_rgpszPartitionViewTypes[] = {
    "EXCLUSIVE",
    "INCLUSIVE",
};

template <size_t N>
bool IsKeyword(const std::string& strWord, const char* const (&rgpszKeywords)[N])
{
    return std::any_of(std::begin(rgpszKeywords), std::end(rgpszKeywords),
                       [&](const char* pszKeyword) { return strWord == pszKeyword; });
}

bool IsInRange(int nValue, int nMin, int nMax)
{
    return nValue >= nMin && nValue <= nMax;
}

} // namespace

// ---- Time partitioning ------------------------------------------------------------

bool CompileContext::HandlePartitionInterval(const ParamList* pParams)
{
    const std::string& strInterval = (*pParams)[0];
    if (!IsKeyword(strInterval, k_rgpszPartitionIntervals))
    {
        ReportAt("error TW0065: partition interval \"%s\" invalid\n", strInterval.c_str());
        return false;
    }
    m_tableInitLines.Add("pSchema->SetEPartitionInterval( ", strInterval, " );");
    m_bPartitionIntervalSet = true;
    return true;
}

// The member count is range-checked as a number but written as given.
bool CompileContext::HandlePartitionView(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!IsKeyword(params[2], k_rgpszPartitionViewTypes))
    {
        ReportAt("error TW0066: partition view type \"%s\" on table \"%s\" is invalid\n",
                 params[2].c_str(), m_rgchTableName.c_str());
        return false;
    }
    if (!IsInRange(ParseInt(params[1]), 1, 365))
    {
        // clang-format off
        ReportAt("error TW0067: partition view on \"%s\" must have between 1 and 365 members; \"%s\" invalid\n",
                 m_rgchTableName.c_str(), params[1].c_str());
        // clang-format on
        return false;
    }
    m_tableInitLines.AddFormat(
        "pSchema->AddSlidingPartition( \"%s\", %s, k_EPartitionViewType_%s );", params[0].c_str(),
        params[1].c_str(), params[2].c_str());
    return true;
}

bool CompileContext::HandlePartitionKeep(const ParamList* pParams)
{
    const std::string& strCount = (*pParams)[0];
    const int nCount = ParseInt(strCount);
    if (!IsInRange(nCount, 1, 1000))
    {
        // clang-format off
        ReportAt("error TW0068: partition keep duration on table \"%s\" must be betwen 1 and 1000 members; \"%s\" invalid\n",
                 m_rgchTableName.c_str(), strCount.c_str());
        // clang-format on
        return false;
    }
    if (!m_bPartitionIntervalSet)
    {
        // clang-format off
        ReportAt("error TW0069: can't have PARTITION_KEEP on table \"%s\", it has no partitioning interval\n",
                 m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    m_tableInitLines.Add("pSchema->SetPartitionKeepCount( ", nCount, " );");
    return true;
}

bool CompileContext::HandleTimePartitionColumn(const ParamList* pParams)
{
    const std::string& strField = (*pParams)[0];
    if (!HasFieldNamed(strField))
    {
        // clang-format off
        ReportAt("error TW0064: column name \"%s\" not found in table \"%s\" for time partition marking\n",
                 strField.c_str(), m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    m_tableInitLines.AddFormat("pSchema->SetTimePartitionColumn( \"%s\" );", strField.c_str());
    return true;
}

// ---- Wiping -------------------------------------------------------------------------

// The policy is given without a namespace qualifier; the schema kind's prefix is
// put in front of it.
bool CompileContext::HandleWipeTableBetweenTests(const ParamList* pParams)
{
    const std::string& strPolicy = (*pParams)[0];
    if (!IsKeyword(strPolicy, k_rgpszWipePolicies))
    {
        ReportAt("error TW0058: Wipe policy \"%s\" invalid\n", strPolicy.c_str());
        return false;
    }
    if (m_bWipePolicySet)
    {
        ReportAt("error TW0045: table \"%s\" already had a WIPE_TABLE_BETWEEN_TESTS directive\n",
                 m_rgchTableName.c_str());
        return false;
    }
    m_bWipePolicySet = true;
    m_tableInitLines.Add("pSchema->SetTestWipePolicy( ", m_strNamespacePrefix, strPolicy, " );");
    return true;
}

bool CompileContext::HandleAllowWipeTableInProduction(const ParamList* pParams)
{
    m_tableInitLines.AddFormat("pSchema->SetBAllowWipeTableInProd( %s );", (*pParams)[0].c_str());
    return true;
}

// ---- Other table options ----------------------------------------------------------

bool CompileContext::HandlePrepopulatedTable(const ParamList*)
{
    m_tableInitLines.Add("pSchema->SetPrepopulatedTable();");
    return true;
}

bool CompileContext::HandleOwningApplication(const ParamList* pParams)
{
    const int nAppId = ParseInt((*pParams)[0]);
    if (nAppId <= 0)
    {
        // clang-format off
        ReportAt("error TW0063: OWNING_APP directive requires a valid numeric app ID as a parameter\n");
        // clang-format on
        return false;
    }
    m_tableInitLines.Add("pSchema->SetOwningAppID( ", nAppId, " );");
    return true;
}

// The second parameter is required but not used.
bool CompileContext::HandleTableProperty(const ParamList* pParams)
{
    m_tableInitLines.AddFormat("pSchema->AddTableProperty( \"%s\" );", (*pParams)[0].c_str());
    return true;
}

bool CompileContext::HandleMemcacheSchemaNumber(const ParamList* pParams)
{
    m_tableInitLines.AddFormat("pSchema->SetMemcacheSchemaNumber( %s );", (*pParams)[0].c_str());
    return true;
}

// ---- Schema-set options -------------------------------------------------------------

// Registers at once with the schema set, so the statement keeps its place among the
// tables, triggers and procedures that end before and after it.
bool CompileContext::HandleIgnoreTables(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    m_initLines.AddFormat("schemaFull.AddIgnoreTable( %s%s, \"%s\" );",
                          m_strNamespacePrefix.c_str(), params[0].c_str(), params[1].c_str());
    return true;
}
