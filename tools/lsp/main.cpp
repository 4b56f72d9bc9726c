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

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0)
        return lsp::CheckCommand(argv[2], std::cout);
    if (argc != 1 && !(argc == 2 && std::strcmp(argv[1], "--stdio") == 0))
    {
        std::fprintf(stderr,
                     "Usage:\n\ttablewright-lsp [--stdio]\n\ttablewright-lsp --check <schema>\n");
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
