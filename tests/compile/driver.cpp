// Runs one golden case's generated initializer against the reference library.
// Registration checks every record class against its registration and FinishInit
// checks the references between tables; any failure throws SchemaError. On
// success the schema's T-SQL script goes to the standard output. The schema's
// snapshot must read back as itself and plan no upgrade against itself; with an
// argument, the snapshot is written to that file.
#include "golden_env.h"
#include "out.h"
#include "tablewright_runtime/upgrade.h"

#include <cstdio>

int main(int argc, char** argv)
{
    try
    {
        CSchemaFull schemaFull;
        OUT::GenerateIntrinsicSQLSchema(schemaFull);
        if (!schemaFull.BFinished())
        {
            std::fprintf(stderr, "the generated initializer did not call FinishInit\n");
            return 1;
        }
        const SchemaSnapshot snapshot = TakeSnapshot(schemaFull);
        const std::string strSnapshot = RenderSnapshot(snapshot);
        if (!(LoadSnapshot(strSnapshot) == snapshot))
        {
            std::fprintf(stderr, "the snapshot does not read back as itself:\n%s", strSnapshot.c_str());
            return 1;
        }
        if (PlanUpgrade(snapshot, snapshot, {}).BChangesDatabase())
        {
            std::fprintf(stderr, "the schema plans an upgrade against itself\n");
            return 1;
        }
        if (argc > 1)
        {
            FILE* pf = std::fopen(argv[1], "wb");
            if (!pf || std::fputs(strSnapshot.c_str(), pf) < 0 || std::fclose(pf) != 0)
            {
                std::fprintf(stderr, "cannot write %s\n", argv[1]);
                return 1;
            }
        }
        std::fputs(RenderTSql(schemaFull).c_str(), stdout);
        return 0;
    }
    catch (const SchemaError& error)
    {
        std::fprintf(stderr, "schema error: %s\n", error.what());
        return 1;
    }
}
