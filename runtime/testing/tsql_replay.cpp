// Checks an upgrade script with the test interpreter: tsql_replay <create-from.sql>
// <upgrade.sql> <create-to.sql>. The CREATE script of the old schema and then the
// upgrade must leave the objects of the new schema's CREATE script, and a second
// run of the upgrade must change nothing. Exit status 0 when they do.
#include "tsql_interpreter.h"

#include <cstdio>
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

bool RunScript(tsql_test::Interpreter& interpreter, const char* pchPath)
{
    if (!interpreter.Run(ReadFile(pchPath)))
    {
        std::fprintf(stderr, "%s: %s\n", pchPath, interpreter.Error().c_str());
        return false;
    }
    return true;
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
        tsql_test::Interpreter upgraded;
        tsql_test::Interpreter created;
        if (!RunScript(upgraded, argv[1]) || !RunScript(upgraded, argv[2]) ||
            !RunScript(created, argv[3]))
        {
            return 1;
        }
        if (upgraded.Dump() != created.Dump())
        {
            std::fprintf(stderr, "after the upgrade:\n%s\nas created:\n%s", upgraded.Dump().c_str(),
                         created.Dump().c_str());
            return 1;
        }
        if (!RunScript(upgraded, argv[2]) || upgraded.Dump() != created.Dump())
        {
            std::fprintf(stderr, "a second run of the upgrade changed the database\n");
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
