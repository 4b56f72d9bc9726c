// Runs one golden case's generated initializer against the reference library.
// Registration checks every record class against its registration and FinishInit
// checks the references between tables and the rules of the database engine; any
// failure throws SchemaError. On success the schema's T-SQL script goes to the
// standard output.
//
// With an argument, the case is one that the database engine would refuse: the
// run passes only if registration fails with exactly that message.
#include "golden_env.h"
#include "out.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* pchExpectedError = argc > 1 ? argv[1] : nullptr;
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
