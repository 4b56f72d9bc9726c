// Runs one golden case's generated initializer against the reference library.
// Registration checks every record class against its registration and FinishInit
// checks the references between tables; any failure throws SchemaError. On
// success the schema's T-SQL script goes to the standard output.
#include "golden_env.h"
#include "out.h"

#include <cstdio>

int main()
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
        std::fputs(RenderTSql(schemaFull).c_str(), stdout);
        return 0;
    }
    catch (const SchemaError& error)
    {
        std::fprintf(stderr, "schema error: %s\n", error.what());
        return 1;
    }
}
