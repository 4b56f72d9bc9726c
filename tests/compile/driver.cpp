// Runs one golden case's generated initializer against the reference library.
// Registration checks every record class against its registration and FinishInit
// checks the references between tables and the rules of the database engine; any
// failure throws SchemaError. On success the schema's T-SQL script goes to the
// standard output, and the schema's snapshot must read back as itself and plan no
// upgrade against itself.
//
// With "--snapshot <file>", the snapshot is also written to that file. With any
// other argument, the case is one that the database engine would refuse: the run
// passes only if registration fails with exactly that message.
#include "golden_env.h"
#include "out.h"
#include "tablewright_runtime/upgrade.h"

#include <cstdio>
#include <cstring>

namespace
{

bool CheckSnapshot(const CSchemaFull& schemaFull, const char* pchSnapshotPath)
{
    const SchemaSnapshot snapshot = TakeSnapshot(schemaFull);
    const std::string strSnapshot = RenderSnapshot(snapshot);
    if (!(LoadSnapshot(strSnapshot) == snapshot))
    {
        std::fprintf(stderr, "the snapshot does not read back as itself:\n%s", strSnapshot.c_str());
        return false;
    }
    if (PlanUpgrade(snapshot, snapshot, {}).BChangesDatabase())
    {
        std::fprintf(stderr, "the schema plans an upgrade against itself\n");
        return false;
    }
    if (!pchSnapshotPath)
    {
        return true;
    }
    FILE* pf = std::fopen(pchSnapshotPath, "wb");
    const bool bWritten = pf && std::fputs(strSnapshot.c_str(), pf) >= 0;
    if (!pf || std::fclose(pf) != 0 || !bWritten)
    {
        std::fprintf(stderr, "cannot write %s\n", pchSnapshotPath);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bSnapshot = argc > 2 && std::strcmp(argv[1], "--snapshot") == 0;
    const char* pchSnapshotPath = bSnapshot ? argv[2] : nullptr;
    const char* pchExpectedError = !bSnapshot && argc > 1 ? argv[1] : nullptr;
    try
    {
        CSchemaFull schemaFull;
        OUT::GenerateIntrinsicSQLSchema(schemaFull);
        if (!schemaFull.BFinished())
        {
            std::fprintf(stderr, "the generated initializer did not call FinishInit\n");
            return 1;
        }
        if (pchExpectedError)
        {
            std::fprintf(stderr, "registration passed; expected the schema error: %s\n",
                         pchExpectedError);
            return 1;
        }
        if (!CheckSnapshot(schemaFull, pchSnapshotPath))
        {
            return 1;
        }
        std::fputs(RenderTSql(schemaFull).c_str(), stdout);
        return 0;
    }
    catch (const SchemaError& error)
    {
        std::fprintf(stderr, "schema error: %s\n", error.what());
        if (pchExpectedError && std::strcmp(error.what(), pchExpectedError) != 0)
        {
            std::fprintf(stderr, "expected the schema error: %s\n", pchExpectedError);
        }
        return pchExpectedError && std::strcmp(error.what(), pchExpectedError) == 0 ? 0 : 1;
    }
}
