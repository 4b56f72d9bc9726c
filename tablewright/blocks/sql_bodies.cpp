// Triggers, procedures and user-defined types. A BEGIN directive names the object
// and lets the reader capture its SQL body verbatim; the END line turns the body
// into a character array under "other initializers" and a registration statement
// in the run-time initializer. The SQL itself is never looked at.
#include "driver/compile_context.h"
#include "text/ascii.h"
#include "text/format.h"
#include "text/string_literal.h"

namespace
{

// The trigger type words, matched ignoring ASCII letter case, and the word each
// puts into the trigger-type enumerator.
struct TriggerTypeWord
{
    const char* pszWord;
    const char* pszEnumWord;
};

const TriggerTypeWord k_rgTriggerTypeWords[] = {
    {"INSERT", "Insert"},
    {"UPDATE", "Update"},
    {"DELETE", "Delete"},
};

// The enumerator word for a trigger type word; null when it is none of the three.
const char* TriggerEnumWord(const std::string& strType)
{
    for (const TriggerTypeWord& word : k_rgTriggerTypeWords)
    {
        if (EqualsIgnoreCase(strType, word.pszWord))
            return word.pszEnumWord;
    }
    return nullptr;
}

// The reader captures the following lines into the SQL body. The buffer is empty
// here: every body that ended was taken by its END directive.
void BeginSqlBody(CompileContext& context, const char* pszDirective)
{
    context.m_eReadState = k_EReadSqlBody;
    context.m_iBlockLineStart = 0;
    context.m_pszBlockDirective = pszDirective;
    context.m_nBlockLine = context.m_nLine;
}

// Parameters: catalog, type word, table, trigger name.
void BeginTrigger(CompileContext& context, const ParamList& params, const char* pszDirective,
                  const std::string& strTriggerType)
{
    context.m_strTriggerCatalog = params[0];
    context.m_strTriggerType = strTriggerType;
    context.m_strTriggerTable = params[2];
    context.m_strTriggerName = params[3];
    BeginSqlBody(context, pszDirective);
}

// The work of every END line: the body becomes a character array under the other
// initializers (named strVar, opened by pszArrayFormat), its registration
// statement goes to the initializer, and the body is emptied for the next one.
void EndSqlBody(CompileContext& context, const std::string& strVar, const char* pszArrayFormat,
                std::string strStatement)
{
    context.m_initLines.Add(strStatement);
    context.m_vecOtherInitializers.push_back(Format(pszArrayFormat, strVar.c_str()) +
                                             TextToStringLiteral(context.m_strSqlBody));
    context.m_strSqlBody.clear();
    context.m_iBlockLineStart = 0;
}

} // namespace

bool CompileContext::HandleBeginTriggerInsteadOf(const ParamList* pParams)
{
    const std::string& strType = (*pParams)[1];
    const char* pszWord = TriggerEnumWord(strType);
    if (!pszWord)
    {
        ReportAt("TW0054: unknown trigger type \"%s\"\n", strType.c_str());
        return false;
    }
    BeginTrigger(*this, *pParams, "BEGIN_TRIGGER_INSTEAD_OF",
                 Format("k_ETriggerType_InsteadOf_%s", pszWord));
    return true;
}

bool CompileContext::HandleBeginTriggerAfter(const ParamList* pParams)
{
    const std::string& strType = (*pParams)[1];
    const char* pszWord = TriggerEnumWord(strType);
    if (!pszWord)
    {
        ReportAt("TW0053: unknown trigger type \"%s\"\n", strType.c_str());
        return false;
    }
    BeginTrigger(*this, *pParams, "BEGIN_TRIGGER_AFTER",
                 Format("k_ETriggerType_After_%s", pszWord));
    return true;
}

// The catalog and the trigger type stay until the next trigger begins.
bool CompileContext::HandleEndTrigger(const ParamList*)
{
    if (m_strSqlBody.empty() || m_strTriggerType.empty() || m_strTriggerName.empty())
    {
        ReportAt("error TW0050: %s unexpected at this time for trigger %s\n", "END_TRIGGER",
                 m_strTriggerName.c_str());
        return false;
    }
    const std::string strVar = Format("s_szTriggerText_%s", m_strTriggerName.c_str());
    EndSqlBody(*this, strVar, "\nstatic const char %s[] = \n",
               Format("schemaFull.AddTrigger( %s, \"%s\", \"%s\", %s, %s );",
                      m_strTriggerCatalog.c_str(), m_strTriggerTable.c_str(),
                      m_strTriggerName.c_str(), m_strTriggerType.c_str(), strVar.c_str()));
    m_strTriggerName.clear();
    m_strTriggerTable.clear();
    return true;
}

// Parameters: catalog, procedure name.
bool CompileContext::HandleBeginProcedure(const ParamList* pParams)
{
    m_strProcedureCatalog = (*pParams)[0];
    m_strProcedureName = (*pParams)[1];
    BeginSqlBody(*this, "BEGIN_PROCEDURE");
    return true;
}

bool CompileContext::HandleEndProcedure(const ParamList*)
{
    if (m_strSqlBody.empty() || m_strProcedureName.empty())
    {
        ReportAt("TW0051: %s unexpected at this time\n", "END_PROCEDURE");
        return false;
    }
    const std::string strVar = Format("s_szProcedureText_%s", m_strProcedureName.c_str());
    EndSqlBody(*this, strVar, "static const char %s[] = \n\n",
               Format("schemaFull.AddProcedure( %s, \"%s\", %s );", m_strProcedureCatalog.c_str(),
                      m_strProcedureName.c_str(), strVar.c_str()));
    m_strProcedureName.clear();
    return true;
}

// Parameters: catalog, type name.
bool CompileContext::HandleBeginUdt(const ParamList* pParams)
{
    m_strUDTCatalog = (*pParams)[0];
    m_strUDTName = (*pParams)[1];
    BeginSqlBody(*this, "BEGIN_UDT");
    return true;
}

bool CompileContext::HandleEndUdt(const ParamList*)
{
    if (m_strSqlBody.empty() || m_strUDTName.empty())
    {
        ReportAt("TW0052: %s unexpected at this time\n", "END_UDT");
        return false;
    }
    const std::string strVar = Format("s_szUDTText_%s", m_strUDTName.c_str());
    EndSqlBody(*this, strVar, "static const char %s[] = \n\n",
               Format("schemaFull.AddUDT( %s, \"%s\", %s );", m_strUDTCatalog.c_str(),
                      m_strUDTName.c_str(), strVar.c_str()));
    m_strUDTName.clear();
    return true;
}
