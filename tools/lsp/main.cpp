// tablewright-lsp: the schema language server on standard input and output, or
// with --check, the same checks of one schema printed for builds and editors.
#include "lsp_server.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace
{

// "--check [--fail-on-traps] <schema>": the schema's path, or null for a wrong
// command line.
const char* CheckArguments(int argc, char** argv, bool& bFailOnTraps)
{
    const char* pszSchema = nullptr;
    bFailOnTraps = false;
    for (int iArg = 2; iArg < argc; ++iArg)
    {
        if (std::strcmp(argv[iArg], "--fail-on-traps") == 0 && !bFailOnTraps)
            bFailOnTraps = true;
        else if (pszSchema)
            return nullptr;
        else
            pszSchema = argv[iArg];
    }
    return pszSchema;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bCheck = argc >= 2 && std::strcmp(argv[1], "--check") == 0;
    bool bFailOnTraps = false;
    const char* pszSchema = bCheck ? CheckArguments(argc, argv, bFailOnTraps) : nullptr;
    if (pszSchema)
        return lsp::CheckCommand(pszSchema, std::cout, bFailOnTraps);
    if (bCheck || (argc != 1 && !(argc == 2 && std::strcmp(argv[1], "--stdio") == 0)))
    {
        std::fprintf(stderr, "Usage:\n\ttablewright-lsp [--stdio]\n"
                             "\ttablewright-lsp --check [--fail-on-traps] <schema>\n");
        return 2;
    }
#ifdef _WIN32
    // Content-Length counts bytes: no line-end translation on the pipes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    lsp::Server server(std::cout);
    return server.Run(std::cin);
}
