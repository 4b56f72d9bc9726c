// From words to handler calls: ending a word, the state of the innermost list,
// and running a directive.
#include "driver/compile_context.h"
#include "driver/read_ahead.h"
#include "reader/directive_table.h"
#include "reader/read_observer.h"
#include "text/ascii.h"

namespace
{

// Trims both ends in place, with at most one resize and one erase. The end is found first so the
// start scan never passes it, and a string of blanks only ends empty.
void TrimBlanks(std::string& str)
{
    size_t iEnd = str.size();
    while (iEnd > 0 && IsBlank(str[iEnd - 1]))
        --iEnd;
    size_t iBegin = 0;
    while (iBegin < iEnd && IsBlank(str[iBegin]))
        ++iBegin;
    if (iEnd < str.size())
        str.resize(iEnd);
    if (iBegin > 0)
        str.erase(0, iBegin);
}

} // namespace

// The open-list flag belongs to the innermost pending call, or to the top-level flag when no call
// is on the stack.
void CompileContext::SetListOpen(bool bOpen)
{
    if (m_stackCalls.empty())
        m_bTopListOpen = bOpen;
    else
        m_stackCalls.back().bListOpen = bOpen;
}

// The word gives its storage to the parameter and takes that of a spare one, so
// no word is copied.
void CompileContext::MoveTokenToParams(DirectiveCall& call)
{
    AddParam(call).swap(m_rgchToken);
    m_rgchToken.clear();
}

// Counts the parameter first. It then reuses the storage of a string that SettleParams returned to
// the spare pool when there is one, so strings are recycled between calls rather than allocated
// anew.
std::string& CompileContext::AddParamFromSpares(DirectiveCall& call)
{
    ParamList& vecParams = call.vecParams;
    ++call.cParams;
    if (m_vecSpareParams.empty())
        return vecParams.emplace_back();
    vecParams.push_back(std::move(m_vecSpareParams.back()));
    m_vecSpareParams.pop_back();
    return vecParams.back();
}

// Strings past cParams move to the spare pool, so the list holds exactly the counted parameters
// before Dispatch checks them.
void CompileContext::SettleParams(DirectiveCall& call)
{
    while (call.vecParams.size() > call.cParams)
    {
        m_vecSpareParams.push_back(std::move(call.vecParams.back()));
        call.vecParams.pop_back();
    }
}

bool CompileContext::EndToken()
{
    if (m_rgchToken.empty())
        return true;

    // Copied rather than moved, so the token keeps its storage for the next word.
    const bool bListOpen = IsListOpen();
    if (bListOpen)
    {
        DirectiveCall& call = m_stackCalls.back();
        // The word that would go past k_cParamsMax is reported and dropped, and the list stays
        // open.
        if (call.cParams >= k_cParamsMax)
        {
            ReportAt("error TW0084: more than %d parameters in one list\n",
                     static_cast<int>(k_cParamsMax));
            m_rgchToken.clear();
            return false;
        }
        MoveTokenToParams(call);
        m_bDirectivePending = false;
        return true;
    }
    // While a directive name still waits for its list or its dispatch, any further word outside a
    // list is reported and dropped.
    if (m_bDirectivePending)
    {
        ReportAt("error TW0006: spurious token encountered: \"%s\"\n", m_rgchToken.c_str());
        m_rgchToken.clear();
        return false;
    }
    // Outside a list, a word is taken as a directive name. A word that names no directive is
    // dropped without a message, since the result is not checked here.
    TakeDirectiveName();
    m_rgchToken.clear();
    return true;
}

bool CompileContext::TakeDirectiveName()
{
    const DirectiveDef* pDef = LookupDirective(m_rgchToken);
    if (!pDef)
        return false;
    m_bDirectivePending = true;
    m_rgchDirective.swap(m_rgchToken);
    m_rgchToken.clear();
    m_pDirectiveDef = pDef;
    m_nDirectiveLine = m_nLine;
    return true;
}

bool CompileContext::Dispatch(bool bWithList)
{
    m_bCommentToColumn = false;
    if (m_rgchDirective.empty())
        return true;

    // TakeDirectiveName caches the row along with the name, so the lookup runs again only when no
    // row was cached.
    const DirectiveDef* pDef = m_pDirectiveDef ? m_pDirectiveDef : LookupDirective(m_rgchDirective);
    if (!pDef)
    {
        ReportAt("error TW0007: unknown action \"%s\" \n", m_rgchDirective.c_str());
        return false;
    }
    // Only the first directive that reaches a row is recorded in the read-ahead notes.
    if (m_pAheadNotes && !m_pAheadNotes->pFirstDirective)
        m_pAheadNotes->pFirstDirective = pDef;

    bool bResult = false;
    if (bWithList)
    {
        SettleParams(m_stackCalls.back());
        ParamList& vecParams = m_stackCalls.back().vecParams;
        for (std::string& strParam : vecParams)
            TrimBlanks(strParam);
        const int cFound = static_cast<int>(vecParams.size());
        const bool bAtLeast = pDef->nParams < 0;
        const int cRequired = bAtLeast ? -pDef->nParams : pDef->nParams;
        // For PRIMARY_KEYS(a), nParams -2 gives bAtLeast, cRequired 2 and cFound 1, so 1 < 2
        // reports "at least 2". For END_TABLE(a), nParams 0 demands exactly 0 and reports 1 found.
        if (bAtLeast ? cFound < cRequired : cFound != cRequired)
        {
            ReportAt("error TW0008: \"%s\" takes %s%d parameters; %d parameters found\n",
                     pDef->pszName, bAtLeast ? "at least " : "", cRequired, cFound);
        }
        else
        {
            if (m_pObserver)
                m_pObserver->OnDirective(*this, *pDef, &vecParams, ObservedLine(m_nDirectiveLine));
            bResult = (this->*pDef->pfnHandler)(&vecParams);
            // A directive that opens a text block leaves the read state as its handler set it. Any
            // other directive returns the reader to idle.
            if (!pDef->bBeginsTextBlock)
                m_eReadState = k_EReadIdle;
        }
        // The call is popped whether or not the count was right, so a rejected list does not stay
        // open.
        m_stackCalls.pop_back();
    }
    else
    {
        // Without a list, only rows with 0 or -1 run. The message gives the bare count, so
        // PRIMARY_KEYS says "takes 2" without "at least".
        if (pDef->nParams != 0 && pDef->nParams != -1)
        {
            const int cRequired = pDef->nParams < 0 ? -pDef->nParams : pDef->nParams;
            ReportAt("error TW0009: \"%s\" takes %d parameters; %d parameters found\n",
                     pDef->pszName, cRequired, 0);
        }
        else
        {
            if (m_pObserver)
                m_pObserver->OnDirective(*this, *pDef, nullptr, ObservedLine(m_nDirectiveLine));
            bResult = (this->*pDef->pfnHandler)(nullptr);
            if (!pDef->bBeginsTextBlock)
                m_eReadState = k_EReadIdle;
        }
    }

    m_strComment.clear();
    m_bDirectivePending = false;
    return bResult;
}
