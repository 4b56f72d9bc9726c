// Code objects: triggers and procedures (each the first statement of its batch)
// and table types, created, altered with CREATE OR ALTER, and dropped.
#include "tsql_statements.h"

namespace tsql_test
{

namespace
{

// What follows the head line (and the AS that the head may add), without the
// blank lines at its end.
std::string CodeBody(const std::string& strStatement)
{
    const std::size_t iLineEnd = strStatement.find('\n');
    std::string strBody = iLineEnd == std::string::npos ? "" : strStatement.substr(iLineEnd + 1);
    if (StartsWith(strBody, "AS\n"))
    {
        strBody = strBody.substr(3);
    }
    while (!strBody.empty() && strBody.back() == '\n')
    {
        strBody.pop_back();
    }
    return strBody;
}

} // namespace

// A code object's statement is the whole batch: a head line and the body.
void StatementRunner::CreateCode(const std::string& strStatement, bool bFirstInBatch)
{
    Cursor head(strStatement.substr(0, strStatement.find('\n')));
    head.Expect("CREATE ");
    const bool bOrAlter = head.Try("OR ALTER ");
    Code code;
    code.strKind = head.Try("TRIGGER ") ? "TRIGGER" : head.Try("PROCEDURE ") ? "PROCEDURE" : "";
    if (code.strKind.empty() && !bOrAlter)
    {
        head.Expect("TYPE ");
        code.strKind = "TYPE";
    }
    if (code.strKind.empty())
    {
        head.Unreadable("unknown code object");
    }
    if (code.strKind != "TYPE" && !bFirstInBatch)
    {
        Refuse("CREATE " + code.strKind + " must be the first statement in a query batch");
    }
    code.strName = head.Qualified();
    if (code.strKind == "TRIGGER")
    {
        TriggerTarget(head, code);
    }
    head.ExpectEnd();
    code.strBody = CodeBody(strStatement);
    StoreCode(code, bOrAlter);
}

// ON [dbo].[T] AFTER ... or INSTEAD OF ...
void StatementRunner::TriggerTarget(Cursor& head, Code& code)
{
    head.Expect(" ON ");
    code.strTable = RequireTable(head.Qualified()).strName;
    head.Expect(" ");
    code.strEvent = head.Rest();
    head.Expect(code.strEvent);
    if (code.strEvent.find("AFTER ") != 0 && code.strEvent.find("INSTEAD OF ") != 0)
    {
        head.Unreadable("unknown trigger event");
    }
}

// CREATE OR ALTER replaces an object of the same kind (a trigger on the same
// table); a plain CREATE needs a new name.
void StatementRunner::StoreCode(const Code& code, bool bOrAlter)
{
    Code* pExisting = FindCode(code.strName);
    if (pExisting && !(bOrAlter && pExisting->strKind == code.strKind))
    {
        Refuse("there is already an object named '" + code.strName + "' in the database");
    }
    if (!pExisting && BObjectExists(code.strName))
    {
        Refuse("there is already an object named '" + code.strName + "' in the database");
    }
    if (pExisting && code.strKind == "TRIGGER" && !Same(pExisting->strTable, code.strTable))
    {
        Refuse("ALTER TRIGGER cannot move trigger '" + code.strName + "' to another table");
    }
    if (pExisting)
    {
        *pExisting = code;
    }
    else
    {
        Db().vecCode.push_back(code);
    }
}

void StatementRunner::DropCode(Cursor& c, const std::string& strKind)
{
    const std::string strName = c.Qualified();
    c.Expect(";");
    Code* pCode = FindCode(strName);
    if (!pCode || pCode->strKind != strKind)
    {
        Refuse("cannot drop the " + Lower(strKind) + " '" + strName + "'");
    }
    Db().vecCode.erase(Db().vecCode.begin() + (pCode - Db().vecCode.data()));
}

} // namespace tsql_test
