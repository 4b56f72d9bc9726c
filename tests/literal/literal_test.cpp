// The generated arrays hold the SQL bodies byte for byte: the text registered at
// run time equals the text between the BEGIN and END lines of the schema.
#include "stdafx.h"

#include "bodies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

// Read as text, like the compiler reads it: a CR LF line end is one newline.
std::string ReadSchema()
{
    std::ifstream in(BODIES_SCHEMA);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A body as the reader captures it: the rest of the BEGIN line after its closing
// parenthesis, then every line up to the END line.
std::string BodyInSchema(const std::string& strSchema, const std::string& strBegin,
                         const std::string& strEndLine)
{
    const size_t iBegin = strSchema.find(strBegin);
    if (iBegin == std::string::npos)
        return "<no " + strBegin + ">";
    const size_t iStart = iBegin + strBegin.size();
    const size_t iEnd = strSchema.find("\n" + strEndLine + "\n", iStart);
    if (iEnd == std::string::npos)
        return "<no " + strEndLine + ">";
    return strSchema.substr(iStart, iEnd + 1 - iStart);
}

TEST(StringLiteral, RegisteredBodiesEqualTheSchemaText)
{
    const std::string strSchema = ReadSchema();
    ASSERT_NE("", strSchema);
    CSchemaFull schemaFull;
    BODIES::GenerateIntrinsicSQLSchema(schemaFull);
    EXPECT_TRUE(schemaFull.m_bFinished);

    struct Expected
    {
        const char* pszName;
        const char* pszBegin;
        const char* pszEndLine;
    };
    const Expected rgExpected[] = {
        {"spQuotes", "BEGIN_PROCEDURE(k_ESchemaCatalogMain, spQuotes)", "END_PROCEDURE"},
        {"trgTouch", "BEGIN_TRIGGER_AFTER(k_ESchemaCatalogLog, update, Sessions, trgTouch)",
         "END_TRIGGER"},
        {"PathList", "BEGIN_UDT(k_ESchemaCatalogMain, PathList)", "END_UDT"},
    };
    ASSERT_EQ(std::size(rgExpected), schemaFull.m_vecBodies.size());
    for (size_t i = 0; i < std::size(rgExpected); ++i)
    {
        const Expected& expected = rgExpected[i];
        EXPECT_EQ(expected.pszName, schemaFull.m_vecBodies[i].strName);
        EXPECT_EQ(BodyInSchema(strSchema, expected.pszBegin, expected.pszEndLine),
                  schemaFull.m_vecBodies[i].strText)
            << expected.pszName;
    }
}

} // namespace
