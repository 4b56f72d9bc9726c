// Prints the compiler's directive table, one row a line: the name, a tab, and 1
// when the directive opens a text block (else 0). The editor grammar's tests
// compare the grammar with this list, so the two cannot drift apart.
#include "reader/directive_table.h"

#include <cstdio>

int main()
{
    for (const DirectiveDef* pDef = k_rgDirectives; pDef->pfnHandler; ++pDef)
        std::printf("%s\t%d\n", pDef->pszName, pDef->bBeginsTextBlock ? 1 : 0);
    return 0;
}
