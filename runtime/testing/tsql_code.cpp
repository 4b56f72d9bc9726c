// Code objects: triggers, procedures and table types, created (or altered) by a
// batch of their own and dropped.
#include "tsql_statements.h"

namespace tsql_test
{

// A code object's statement is the whole batch; its body is what follows
// the head (and the AS that the head may add).
void StatementRunner::CreateCode(const std::string& strStatement, bool bFirstInBatch)
{
    const std::size_t iLineEnd = strStatement.find('\n');
    Cursor head(strStatement.substr(0, iLineEnd));
    std::string strBody = iLineEnd == std::string::npos ? "" : strStatement.substr(iLineEnd + 1);
    if (StartsWith(strBody, "AS\n"))
    {
        strBody = strBody.substr(3);
    }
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
    head.ExpectEnd();
    while (!strBody.empty() && strBody.back() == '\n')
    {
        strBody.pop_back();
    }
    code.strBody = strBody;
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
