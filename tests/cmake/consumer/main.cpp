// Registers the generated schema and prints it as T-SQL.
#include "stdafx.h"

#include "shop.h"

#include <iostream>

int main()
{
    CSchemaFull schemaFull;
    SHOP::GenerateIntrinsicSQLSchema(schemaFull);
    std::cout << RenderTSql(schemaFull);
    return 0;
}
