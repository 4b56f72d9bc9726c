// Checks an upgrade script with the test interpreter: tsql_replay <create-from.sql>
// <upgrade.sql> <create-to.sql>. The CREATE script of the old schema and then the
// upgrade must leave the objects of the new schema's CREATE script, and a second
// run of the upgrade must change nothing. Exit status 0 when they do.
#include "upgrade_replay.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

namespace
{

std::string ReadFile(const char* pchPath)
{
    std::ifstream in(pchPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr,
                     "usage: tsql_replay <create-from.sql> <upgrade.sql> <create-to.sql>\n");
        return 1;
    }
    try
    {
        std::string strError;
        if (!tsql_test::ReplayUpgrade(ReadFile(argv[1]), ReadFile(argv[2]), ReadFile(argv[3]),
                                      strError))
        {
            std::fprintf(stderr, "%s\n", strError.c_str());
            return 1;
        }
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
