// The example server's schema, registered at run time and printed as the T-SQL
// script that creates it.
#include "stdafx.h"

#include "game_schema.h"

#include <exception>
#include <iostream>

int main()
{
    try
    {
        CSchemaFull schemaFull;
        GAME_SCHEMA::GenerateIntrinsicSQLSchema(schemaFull);
        std::cout << RenderTSql(schemaFull);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "game_schema_demo: " << error.what() << "\n";
        return 1;
    }
}
