// The example server's schema, registered at run time and printed as the T-SQL
// script that creates it. Given a folder, the program also writes the schema's
// snapshot there (game_schema.snapshot.json): a release keeps it beside the
// script, and the next release's upgrade starts from it.
#include "stdafx.h"

#include "game_schema.h"

#include "tablewright_runtime/snapshot.h"

#include <exception>
#include <fstream>
#include <iostream>

namespace
{

void WriteFile(const std::string& strPath, const std::string& strText)
{
    std::ofstream out(strPath, std::ios::binary);
    out << strText;
    if (!out.flush())
    {
        throw std::runtime_error("cannot write " + strPath);
    }
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        CSchemaFull schemaFull;
        GAME_SCHEMA::GenerateIntrinsicSQLSchema(schemaFull);
        const std::string strScript = RenderTSql(schemaFull);
        std::cout << strScript;
        if (argc > 1)
        {
            WriteFile(std::string(argv[1]) + "/game_schema.snapshot.json",
                      RenderSnapshot(schemaFull));
        }
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "game_schema_demo: " << error.what() << "\n";
        return 1;
    }
}
