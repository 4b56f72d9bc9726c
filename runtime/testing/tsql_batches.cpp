// Batches, control flow and transactions: a script split at GO into batches and
// statements, the dispatch of each statement, IF, SET, USE, BEGIN and COMMIT
// TRANSACTION with XACT_ABORT, the table locks they hold, and NOEXEC.
#include "tsql_statements.h"

#include <sstream>

namespace tsql_test
{

namespace
{

// CREATE statements whose batch is the whole object.
bool BCodeStatement(const std::string& strStatement)
{
    // A code object takes every remaining line of its batch in NextStatement, and Execute hands it
    // to CreateCode with the first-in-batch flag.
    return StartsWith(strStatement, "CREATE TYPE ") ||
           StartsWith(strStatement, "CREATE PROCEDURE ") ||
           StartsWith(strStatement, "CREATE TRIGGER ") ||
           StartsWith(strStatement, "CREATE OR ALTER ");
}

bool BFullTextStatement(const std::string& strStatement)
{
    // Simple checks these before the prefix table, whose generic "CREATE " row would otherwise
    // send CREATE FULLTEXT to CreateIndex.
    return StartsWith(strStatement, "CREATE FULLTEXT ") ||
           StartsWith(strStatement, "ALTER FULLTEXT ") ||
           StartsWith(strStatement, "DROP FULLTEXT ");
}

// The lines of each batch: a script splits at the lines that hold only GO.
std::vector<std::vector<std::string>> Batches(const std::string& strScript)
{
    // Starting with one empty batch gives lines before the first GO a home; "a\nGO\n" yields
    // [["a"], []], and an empty script yields one empty batch.
    std::vector<std::vector<std::string>> vecBatches(1);
    std::istringstream lines(strScript);
    std::string strLine;
    while (std::getline(lines, strLine))
    {
        if (!strLine.empty() && strLine.back() == '\r')
        {
            strLine.pop_back(); // a script written as a Windows text file
        }
        // Only a line equal to GO once a trailing CR is removed splits; " GO" or "go" stays a line
        // of the batch.
        if (strLine == "GO")
        {
            vecBatches.emplace_back();
        }
        else
        {
            vecBatches.back().push_back(strLine);
        }
    }
    return vecBatches;
}

// IF cond / AND cond ... / BEGIN / statements / END, as one line.
std::string IfBlock(std::string strStatement, const std::vector<std::string>& vecLines,
                    std::size_t& i)
{
    std::string strBody;
    // Condition lines are joined with spaces up to the BEGIN line; "IF a", "AND b", "BEGIN", "X;",
    // "END" becomes "IF a AND b BEGIN X; END".
    while (i < vecLines.size() && Trim(vecLines[i]) != "BEGIN")
    {
        strStatement += " " + Trim(vecLines[i++]);
    }
    for (++i; i < vecLines.size() && Trim(vecLines[i]) != "END"; ++i)
    {
        strBody += Trim(vecLines[i]) + " ";
    }
    // Steps past the END line so the caller resumes after the block.
    ++i;
    return strStatement + " BEGIN " + strBody + "END";
}

// The statement that begins at line i, with the lines that continue it; i
// moves past them.
std::string NextStatement(const std::vector<std::string>& vecLines, std::size_t& i)
{
    std::string strStatement = vecLines[i++];
    // Everything to the end of the batch belongs to the code object.
    if (BCodeStatement(strStatement))
    {
        for (; i < vecLines.size(); ++i)
        {
            strStatement += "\n" + vecLines[i];
        }
    }
    else if (StartsWith(strStatement, "CREATE TABLE "))
    {
        // Lines are appended until the text gathered so far ends with ");".
        while (i < vecLines.size() && strStatement.substr(strStatement.size() - 2) != ");")
        {
            strStatement += "\n" + vecLines[i++];
        }
    }
    else if (StartsWith(strStatement, "IF ") && strStatement.back() != ';' &&
             strStatement.substr(strStatement.size() - 4) != " END")
    {
        return IfBlock(strStatement, vecLines, i);
    }
    return strStatement;
}

// The statements that are not a CREATE TABLE, a code object, IF or full-text;
// the first row that matches runs.
const PrefixRow<StatementHandler> k_rgStatements[] = {
    {"USE ", &StatementRunner::Use},
    {"RAISERROR(", &StatementRunner::RaiseError},
    {"SET ANSI_NULLS ON;", &StatementRunner::Nothing},
    {"SET QUOTED_IDENTIFIER ON;", &StatementRunner::Nothing},
    {"SET XACT_ABORT ON;", &StatementRunner::XactAbortOn},
    {"SET NOEXEC ON;", &StatementRunner::NoExecOn},
    {"SET NOEXEC OFF;", &StatementRunner::NoExecOff},
    {"SET IDENTITY_INSERT ", &StatementRunner::IdentityInsert},
    {"BEGIN TRANSACTION;", &StatementRunner::BeginTransaction},
    {"COMMIT TRANSACTION;", &StatementRunner::CommitTransaction},
    {"PRINT ", &StatementRunner::Print},
    {"THROW 50000, ", &StatementRunner::Throw},
    {"EXEC sys.sp_set_session_context N'tablewright.upgrade.failed', 1;",
     &StatementRunner::SetFailedFlag},
    {"CREATE ", &StatementRunner::CreateIndex},
    {"ALTER TABLE ", &StatementRunner::AlterTable},
    {"ALTER INDEX ", &StatementRunner::RebuildIndex},
    {"DROP TABLE ", &StatementRunner::DropTable},
    {"DROP INDEX ", &StatementRunner::DropIndex},
    {"DROP PROCEDURE ", &StatementRunner::DropProcedure},
    {"DROP TRIGGER ", &StatementRunner::DropTrigger},
    {"DROP TYPE ", &StatementRunner::DropType},
    {"EXEC sys.sp_addextendedproperty ", &StatementRunner::AddProperty},
    {"EXEC sys.sp_dropextendedproperty ", &StatementRunner::DropProperty},
    {"EXEC sp_rename ", &StatementRunner::Rename},
    {"INSERT INTO ", &StatementRunner::Insert},
};

} // namespace

void StatementRunner::RunBatch(const std::vector<std::string>& vecLines)
{
    // Only the first statement actually read gets true; blank and comment lines do not count.
    bool bFirst = true;
    for (std::size_t i = 0; i < vecLines.size();)
    {
        const std::string strTrimmed = Trim(vecLines[i]);
        // Blank and "--" lines are skipped only where a statement would start; inside a continued
        // statement NextStatement keeps them.
        if (strTrimmed.empty() || StartsWith(strTrimmed, "--"))
        {
            ++i;
            continue;
        }
        const std::string strStatement = NextStatement(vecLines, i);
        // Under NOEXEC each statement is still read but its effects are undone; SET NOEXEC OFF
        // must really run or the flag could never clear.
        if (m_in.m_bNoExec && strStatement != "SET NOEXEC OFF;")
        {
            WithoutEffect([&] { Execute(strStatement, bFirst); });
        }
        else
        {
            Execute(strStatement, bFirst);
        }
        bFirst = false;
    }
}

void StatementRunner::Execute(const std::string& strStatement, bool bFirstInBatch)
{
    // Multi-line statements are routed before a Cursor reads the single-line forms.
    if (StartsWith(strStatement, "CREATE TABLE "))
    {
        CreateTable(strStatement);
        return;
    }
    if (BCodeStatement(strStatement))
    {
        CreateCode(strStatement, bFirstInBatch);
        return;
    }
    Cursor c(strStatement);
    if (c.Try("IF "))
    {
        If(c);
        return;
    }
    Simple(c);
}

void StatementRunner::If(Cursor& c)
{
    // The condition is read first, whether or not the body runs.
    const bool bTrue = Condition(c);
    if (c.Try(" BEGIN "))
    {
        // The text after " BEGIN " splits at semicolons and the last piece, having none, must be
        // "END": "X; Y; END" gives ["X;", "Y;", "END"].
        std::vector<std::string> vecStatements = SplitStatements(c.Rest());
        if (vecStatements.empty() || vecStatements.back() != "END")
        {
            c.Unreadable("BEGIN without END");
        }
        vecStatements.pop_back();
        // Consumes the remaining text so the cursor ends at the end of the statement.
        c.Expect(c.Rest());
        for (const std::string& strStatement : vecStatements)
        {
            RunOrParse(strStatement, bTrue);
        }
        return;
    }
    // The one-statement form, "IF cond statement", has a single space before the statement.
    c.Expect(" ");
    RunOrParse(c.Rest(), bTrue);
}

// A statement under IF runs when the condition holds, and is still read when
// it does not.
void StatementRunner::RunOrParse(const std::string& strStatement, bool bRun)
{
    Cursor inner(strStatement);
    if (bRun)
    {
        Simple(inner);
    }
    else
    {
        // An untaken branch is read so its form is checked, but its state changes and refusals are
        // discarded.
        WithoutEffect([&] { Simple(inner); });
    }
}

// Runs fn and then restores the interpreter's state, whether the engine
// refused a statement or not: a statement read but not run.
void StatementRunner::WithoutEffect(const std::function<void()>& fn)
{
    // The whole interpreter state is copied, so prints, errors and table changes made inside fn
    // are all rolled back by the assignment below.
    Interpreter saved = m_in;
    try
    {
        fn();
    }
    catch (const SqlError&)
    {
    }
    m_in = saved;
}

std::vector<std::string> StatementRunner::SplitStatements(const std::string& strText)
{
    std::vector<std::string> vecStatements;
    std::string strCurrent;
    bool bInString = false;
    for (std::size_t i = 0; i < strText.size(); ++i)
    {
        const char ch = strText[i];
        strCurrent += ch;
        // Each quote toggles the flag, so a doubled quote toggles twice: in 'it''s;' the semicolon
        // stays inside the string and does not split.
        bInString = ch == '\'' ? !bInString : bInString;
        if (!bInString && ch == ';')
        {
            vecStatements.push_back(Trim(strCurrent));
            strCurrent.clear();
        }
    }
    // Trailing text without a semicolon, such as END, becomes its own statement.
    if (!Trim(strCurrent).empty())
    {
        vecStatements.push_back(Trim(strCurrent));
    }
    return vecStatements;
}

void StatementRunner::Simple(Cursor& c)
{
    // The fail prefix fails one matching statement; it is cleared first so later matches run
    // normally.
    if (!m_in.m_strFailPrefix.empty() && StartsWith(c.Rest(), m_in.m_strFailPrefix))
    {
        m_in.m_strFailPrefix.clear();
        Refuse("the statement failed on the server");
    }
    if (BFullTextStatement(c.Rest()))
    {
        FullText(c);
        return;
    }
    // After the handler, ExpectEnd rejects any text left after the statement.
    if (const auto* pRow = ReadPrefix(c, k_rgStatements))
    {
        (this->*pRow->handler)(c);
        c.ExpectEnd();
        return;
    }
    c.Unreadable("unknown statement");
}

void StatementRunner::Use(Cursor& c)
{
    const std::string strDatabase = c.Identifier();
    c.Expect(";");
    // An unknown database is refused only once databases are declared; otherwise operator[] below
    // adds an empty entry for it.
    if (m_in.m_bDatabasesDeclared && !m_in.m_mapDatabases.count(strDatabase))
    {
        Refuse("Database '" + strDatabase + "' does not exist");
    }
    m_in.m_strDatabase = strDatabase;
    m_in.m_mapDatabases[m_in.m_strDatabase];
}

// An error that fails the batch but does not end it.
void StatementRunner::RaiseError(Cursor& c)
{
    const std::string strMessage = c.Literal();
    c.Expect(", 16, 1);");
    // The first error message is kept; nothing is thrown, so later statements of the batch still
    // run while Run counts the batch as failed.
    m_in.m_strError = m_in.m_strError.empty() ? strMessage : m_in.m_strError;
    m_in.m_bRaised = true;
}

void StatementRunner::IdentityInsert(Cursor& c)
{
    Table& table = RequireTable(c.Qualified());
    const bool bOn = c.Try(" ON;");
    if (!bOn)
    {
        c.Expect(" OFF;");
    }
    // Only one table holds IDENTITY_INSERT at a time; OFF clears it whichever table it names.
    m_in.m_strIdentityInsert = bOn ? table.strName : "";
}

void StatementRunner::BeginTransaction(Cursor&)
{
    if (!m_in.m_bXactAbort)
    {
        Refuse("a transaction without XACT_ABORT ON would go on after an error");
    }
    // Only the outermost BEGIN saves the databases for rollback; nested ones just raise the count.
    if (m_in.m_cTransactions++ == 0)
    {
        m_in.m_mapSaved = m_in.m_mapDatabases;
    }
}

// The table locks of the transaction end with it.
void StatementRunner::CommitTransaction(Cursor&)
{
    if (m_in.m_cTransactions == 0)
    {
        Refuse("COMMIT TRANSACTION has no corresponding BEGIN TRANSACTION");
    }
    // Locks end only at the outermost COMMIT; the saved copy is left unused because committing
    // keeps the changes.
    if (--m_in.m_cTransactions == 0)
    {
        m_in.m_setLocked.clear();
    }
}

void StatementRunner::Print(Cursor& c)
{
    m_in.m_vecPrinted.push_back(c.Literal());
    c.Expect(";");
}

void StatementRunner::Throw(Cursor& c)
{
    const std::string strMessage = c.Literal();
    // After the message literal, the statement must end exactly with ", 1;".
    c.Expect(", 1;");
    Refuse(strMessage);
}

bool Interpreter::Run(const std::string& strScript)
{
    const std::vector<std::vector<std::string>> vecBatches = Batches(strScript);
    bool bSucceeded = true;
    for (std::size_t iBatch = 0; iBatch < vecBatches.size(); ++iBatch)
    {
        // The hook gets each batch's index before it runs, empty batches included.
        if (m_fnBeforeBatch)
        {
            m_fnBeforeBatch(iBatch);
        }
        try
        {
            // Each batch gets a fresh StatementRunner over this interpreter's state.
            StatementRunner(*this).RunBatch(vecBatches[iBatch]);
        }
        catch (const SqlError& error)
        {
            // The first error message of the run is kept over later ones.
            if (m_strError.empty())
            {
                m_strError = error.strMessage;
            }
            m_bRaised = true;
            // XACT_ABORT: an error that ends the batch rolls the transaction
            // back (RAISERROR does not end it).
            if (m_cTransactions > 0)
            {
                m_mapDatabases = m_mapSaved;
                m_cTransactions = 0;
                m_setLocked.clear();
            }
        }
        // The raised flag is reset per batch; with stop-on-error the run returns at once, before
        // the open-transaction check below.
        if (m_bRaised)
        {
            m_bRaised = false;
            bSucceeded = false;
            if (m_bStopOnError)
            {
                return false;
            }
        }
    }
    // A transaction still open at the end fails the run even if every batch succeeded.
    if (m_cTransactions > 0)
    {
        m_strError = m_strError.empty() ? "the script left its transaction open" : m_strError;
        return false;
    }
    return bSucceeded;
}

} // namespace tsql_test
