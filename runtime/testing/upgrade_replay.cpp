/*
 * Checks an upgrade by replaying it. One interpreter runs the old schema's CREATE script and then
 * the upgrade, a second runs the new schema's CREATE script, and their dumps must be equal. The
 * upgrade then runs again on the first interpreter and must leave its dump as it was. The first
 * failure ends the check with its reason in strError.
 */
#include "upgrade_replay.h"

#include "tsql_interpreter.h"

namespace tsql_test
{

namespace
{

bool RunScript(Interpreter& interpreter, const char* pchWhich, const std::string& strScript,
               std::string& strError)
{
    if (interpreter.Run(strScript))
        return true;
    // The prefix tells which of the three scripts failed, ahead of the interpreter's own error
    // text.
    strError = std::string(pchWhich) + ": " + interpreter.Error();
    return false;
}

} // namespace

bool ReplayUpgrade(const std::string& strCreateFrom, const std::string& strUpgrade,
                   const std::string& strCreateTo, std::string& strError)
{
    Interpreter upgraded;
    Interpreter created;
    if (!RunScript(upgraded, "the old schema's CREATE script", strCreateFrom, strError) ||
        !RunScript(upgraded, "the upgrade", strUpgrade, strError) ||
        !RunScript(created, "the new schema's CREATE script", strCreateTo, strError))
    {
        return false;
    }
    if (upgraded.Dump() != created.Dump())
    {
        strError = "after the upgrade:\n" + upgraded.Dump() + "\nas created:\n" + created.Dump();
        return false;
    }
    if (!RunScript(upgraded, "the upgrade run again", strUpgrade, strError))
        return false;
    if (upgraded.Dump() != created.Dump())
    {
        strError = "a second run of the upgrade changed the database";
        return false;
    }
    return true;
}

} // namespace tsql_test
