/*
 * Tests the naming rules: every listed reserved word is found in upper and lower case, lookups
 * match only whole names regardless of case, Hungarian prefixes follow their case rules, and
 * schema catalogs need an exact match.
 */
#include "tables/naming_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{

// Lowers letters through unsigned char so std::tolower gets a valid argument for any byte.
std::string ToLower(std::string strText)
{
    for (char& ch : strText)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return strText;
}

TEST(NamingRules, EveryReservedWordIsFoundInAnyLetterCase)
{
    // Fixes the word count at 181, so changing the list means updating this number.
    ASSERT_EQ(181u, k_cReservedWords);
    const auto* pEnd = k_rgpszReservedWords + k_cReservedWords;
    for (const char* const* ppszWord = k_rgpszReservedWords; ppszWord != pEnd; ++ppszWord)
    {
        EXPECT_TRUE(IsReservedWord(*ppszWord)) << *ppszWord;
        EXPECT_TRUE(IsReservedWord(ToLower(*ppszWord))) << *ppszWord;
    }
}

TEST(NamingRules, ReservedWordsMatchWholeNamesIgnoringCase)
{
    // Near misses such as "Keys", "KE" and "IDENTITY_" show that a prefix or an extension of a
    // word is not reserved.
    const struct
    {
        const char* pszName;
        bool bReserved;
    } rgCases[] = {
        {"key", true},
        {"Key", true},
        {"KEY", true},
        {"Keys", false},
        {"KE", false},
        {"IDENTITYCOL", true},
        {"IDENTITY_INSERT", true},
        {"identity_insert", true},
        {"IDENTITY_", false},
        {"Add", true},
        {"Aaa", false},
        {"WriteText", true},
        {"Zone", false},
        {"current_timestamp", true},
        {"", false},
    };
    for (const auto& testCase : rgCases)
        EXPECT_EQ(testCase.bReserved, IsReservedWord(testCase.pszName)) << testCase.pszName;
}

TEST(NamingRules, HungarianPrefixes)
{
    // Each rule is paired with a near miss: "until" matches the case-sensitive "un" while "Until"
    // does not, and a lone "n", "b" or "ch" fails for lack of an upper-case letter after it.
    const struct
    {
        const char* pszName;
        bool bHungarian;
    } rgCases[] = {
        {"nCount", true}, {"cItems", true},     {"iIndex", true},   {"bActive", true},
        {"chName", true}, {"unCount", true},    {"until", true},    {"szName", true},
        {"SZNAME", true}, {"rgchBuffer", true}, {"RGBColor", true}, {"rgbColor", true},
        {"name", false},  {"count", false},     {"item", false},    {"bold", false},
        {"Until", false}, {"Nothing", false},   {"n", false},       {"b", false},
        {"ch", false},    {"chname", false},    {"NCount", false},  {"xCount", false},
        {"", false},
    };
    for (const auto& testCase : rgCases)
        EXPECT_EQ(testCase.bHungarian, IsHungarianName(testCase.pszName)) << testCase.pszName;
}

TEST(NamingRules, SchemaCatalogsMatchExactly)
{
    EXPECT_TRUE(IsSchemaCatalog("k_ESchemaCatalogMain"));
    EXPECT_TRUE(IsSchemaCatalog("k_ESchemaCatalogPaymentData"));
    // Differing only in letter case, or by a trailing space, is enough to fail.
    EXPECT_FALSE(IsSchemaCatalog("k_ESchemacatalogMain"));
    EXPECT_FALSE(IsSchemaCatalog("k_ESchemaCatalogMain "));
    EXPECT_FALSE(IsSchemaCatalog(""));
}

} // namespace
