// Writes a compiled schema's CREATE script and snapshot. tablewright_generate()
// builds this program with the generated source when it is given SCRIPT or
// SNAPSHOT, so that a build writes both from the schema it compiled; the
// initializer's namespace comes from TABLEWRIGHT_SCHEMA_NAMESPACE.
//
// usage: <program> [--script <file.sql>] [--snapshot <file.snapshot.json>]
#include "tablewright_runtime/runtime.h"
#include "tablewright_runtime/snapshot.h"

#include <cstdio>
#include <exception>
#include <string>

namespace TABLEWRIGHT_SCHEMA_NAMESPACE
{
void GenerateIntrinsicSQLSchema(VEDOV::CSchemaFull& schemaFull);
}

namespace
{

// Writes the file whole: a file that cannot be written fails the build step.
bool WriteFile(const std::string& strPath, const std::string& strText)
{
    FILE* pf = std::fopen(strPath.c_str(), "wb");
    if (!pf)
    {
        std::fprintf(stderr, "tablewright: cannot write \"%s\"\n", strPath.c_str());
        return false;
    }
    const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), pf) == strText.size();
    if (std::fclose(pf) != 0 || !bWritten)
    {
        std::fprintf(stderr, "tablewright: cannot write \"%s\"\n", strPath.c_str());
        std::remove(strPath.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string strScriptPath;
    std::string strSnapshotPath;
    for (int i = 1; i < argc; i += 2)
    {
        const std::string strOption = argv[i];
        if (i + 1 == argc || (strOption != "--script" && strOption != "--snapshot"))
        {
            std::fprintf(stderr, "usage: %s [--script <file.sql>] [--snapshot <file>]\n", argv[0]);
            return 1;
        }
        (strOption == "--script" ? strScriptPath : strSnapshotPath) = argv[i + 1];
    }
    try
    {
        VEDOV::CSchemaFull schemaFull;
        TABLEWRIGHT_SCHEMA_NAMESPACE::GenerateIntrinsicSQLSchema(schemaFull);
        const bool bScript =
            strScriptPath.empty() || WriteFile(strScriptPath, VEDOV::RenderTSql(schemaFull));
        const bool bSnapshot = strSnapshotPath.empty() ||
                               WriteFile(strSnapshotPath, VEDOV::RenderSnapshot(schemaFull));
        return bScript && bSnapshot ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "tablewright: the schema cannot be registered: %s\n", error.what());
        return 1;
    }
}
