// The schema reader: one state machine over the characters of a schema file that
// recognises comments, words, quoted words, parameter lists and captured blocks,
// and hands each complete directive to Dispatch.
#include "driver/compile_context.h"
#include "platform/platform.h"

namespace
{

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The lines that end a capture state, tested in this order.
struct CaptureDef
{
    int eState;
    std::string CompileContext::*pstrBuffer;
    const char* rgpszMarkers[3];
};

// clang-format off
const CaptureDef k_rgCaptures[] = {
    { k_EReadQuoteHeader,      &CompileContext::m_strQuoteHeader,      { "END_QUOTE_HEADER", nullptr, nullptr } },
    { k_EReadQuoteClass,       &CompileContext::m_strQuoteClass,       { "END_QUOTE_CLASS", nullptr, nullptr } },
    { k_EReadQuoteClassSource, &CompileContext::m_strQuoteClassSource, { "END_QUOTE_CLASS_SOURCE", nullptr, nullptr } },
    { k_EReadSqlBody,          &CompileContext::m_strSqlBody,          { "END_TRIGGER", "END_PROCEDURE", "END_UDT" } },
};
// clang-format on

const CaptureDef& CaptureFor(int eState)
{
    return k_rgCaptures[eState - k_EReadQuoteHeader];
}

bool IsCaptureState(int eState)
{
    return eState >= k_EReadQuoteHeader && eState <= k_EReadSqlBody;
}

} // namespace

bool CompileContext::ReadSchemaFile(const char* pszPath)
{
    m_nLine = 1;
    m_bTopListOpen = false;
    m_bDirectivePending = false;
    m_pszCurrentFile = pszPath;
    const std::string strPath(pszPath);
    const size_t iLastBackslash = strPath.rfind('\\');
    m_strCurrentDir =
        iLastBackslash == std::string::npos ? std::string() : strPath.substr(0, iLastBackslash + 1);

    int64_t tModified = 0;
    int nErrno = 0;
    if (!platform::GetFileTime(pszPath, tModified, nErrno))
    {
        ReportProgram("error TW0060: Could not open \"%s\" for stat. %d\n", pszPath, nErrno);
        return false;
    }
    if (tModified > m_tNewestInput)
        m_tNewestInput = tModified;

    std::string strText;
    if (!platform::ReadTextFile(pszPath, strText))
    {
        ReportProgram("error TW0061: Could not open \"%s\" for read.\n", pszPath);
        return false;
    }

    m_vecOpenFiles.push_back(strPath);
    const bool bOk = ReadText(strText);
    m_vecOpenFiles.pop_back();
    return bOk;
}

// Whatever is unfinished at the end of the text is dropped without a message.
bool CompileContext::ReadText(const std::string& strText)
{
    for (const char ch : strText)
    {
        if (!ReadChar(ch))
            return false;
    }
    return true;
}

// A newline belongs to the line it ends: it is handled first, and the line count
// moves after it, so messages raised while handling it carry that line's number.
bool CompileContext::ReadChar(char ch)
{
    bool bOk;
    if (IsCaptureState(m_eReadState))
        bOk = CaptureChar(ch);
    else if (ch == '\n')
        bOk = ReadNewline();
    else
        bOk = ReadOtherChar(ch);
    if (ch == '\n')
        ++m_nLine;
    return bOk;
}

bool CompileContext::CaptureChar(char ch)
{
    const CaptureDef& capture = CaptureFor(m_eReadState);
    std::string& strBuffer = this->*capture.pstrBuffer;
    strBuffer.push_back(ch);
    if (ch != '\n')
        return true;

    const size_t cchLine = strBuffer.size() - 1 - m_iBlockLineStart;
    for (const char* pszMarker : capture.rgpszMarkers)
    {
        if (pszMarker && strBuffer.compare(m_iBlockLineStart, cchLine, pszMarker) == 0)
        {
            strBuffer.resize(m_iBlockLineStart);
            const bool bRunsMarker = m_eReadState == k_EReadSqlBody;
            m_eReadState = k_EReadWord;
            if (!bRunsMarker)
                return true;
            // The end line of a body runs as the bare directive of the same name.
            m_rgchToken = pszMarker;
            return ReadNewline();
        }
    }
    m_iBlockLineStart = strBuffer.size();
    return true;
}

// Transitions on a newline outside capture:
//   Comment -> Idle  (the comment goes to the last column, or gets its newline)
//   Word    -> Word  (inside a list the newline ends a parameter)
//   Word    -> Idle or the handler's state (outside a list: dispatch without list)
//   Idle, Slash: unchanged
bool CompileContext::ReadNewline()
{
    switch (static_cast<EReadState>(m_eReadState))
    {
    case k_EReadComment:
        m_eReadState = k_EReadIdle;
        if (m_bCommentToColumn && !m_vecColumns.empty())
        {
            m_vecColumns.back().strComment = std::move(m_strComment);
            m_strComment.clear();
        }
        else
        {
            m_strComment.push_back('\n');
        }
        return true;
    case k_EReadWord:
    {
        if (IsListOpen())
            return EndToken();
        std::string strWord = m_rgchToken;
        if (!EndToken())
            return false;
        m_rgchDirective = std::move(strWord);
        return Dispatch(false);
    }
    case k_EReadIdle:
    case k_EReadSlash:
        return true;
    case k_EReadQuoteHeader:
    case k_EReadQuoteClass:
    case k_EReadQuoteClassSource:
    case k_EReadSqlBody:
        return true; // handled by CaptureChar
    }
    return true;
}

// Every character but a newline, outside capture, tested in this order.
bool CompileContext::ReadOtherChar(char ch)
{
    if (m_eReadState == k_EReadComment)
    {
        m_strComment.push_back(ch);
        return true;
    }
    if (ch == '/')
    {
        if (m_eReadState == k_EReadSlash)
        {
            m_eReadState = k_EReadComment;
            m_strComment += "//";
            return true;
        }
        // A '/' always ends a word, also inside quotes.
        if (m_eReadState == k_EReadWord && !EndToken())
            return false;
        m_eReadState = k_EReadSlash;
        return true;
    }
    if (m_eReadState == k_EReadSlash)
        return true; // dropped up to the next '/'
    const bool bBlank = IsBlank(ch);
    if (bBlank && m_eReadState == k_EReadIdle)
        return true;
    if (m_eReadState == k_EReadWord && ((ch == ',' && !m_bInQuotes) || (bBlank && !IsListOpen())))
    {
        return EndWordOutsideList();
    }
    return ReadWordChar(ch);
}

// A comma, or a blank outside a list, ends the word; a pending directive then runs
// without a list. A state set by its handler (a text block) stays in force.
bool CompileContext::EndWordOutsideList()
{
    std::string strWord = m_rgchToken;
    if (!EndToken())
        return false;
    m_eReadState = k_EReadIdle;
    if (!m_bDirectivePending)
        return true;
    m_rgchDirective = std::move(strWord);
    return Dispatch(false);
}

bool CompileContext::ReadWordChar(char ch)
{
    if (m_bInQuotes)
    {
        if (ch == '"')
        {
            m_bInQuotes = false;
            return true;
        }
        return AddWordChar(ch);
    }
    if (ch == '(')
    {
        const std::string strWord = m_rgchToken;
        if (!EndToken())
            return false;
        if (!m_bDirectivePending)
        {
            ReportAt("error TW0070: unknown token \"%s\"\n", strWord.c_str());
            return false;
        }
        DirectiveCall call;
        call.bListOpen = true;
        call.strName = m_rgchDirective;
        m_stackCalls.push_back(std::move(call));
        m_eReadState = k_EReadIdle;
        return true;
    }
    if (ch == ')')
    {
        if (!EndToken())
            return false;
        if (!IsListOpen())
        {
            ReportAt("error TW0071: spurious closing parenthesis \n");
            return false;
        }
        SetListOpen(false);
        m_eReadState = k_EReadIdle;
        return Dispatch(true);
    }
    return AddWordChar(ch);
}

bool CompileContext::AddWordChar(char ch)
{
    m_eReadState = k_EReadWord;
    if (m_rgchToken.size() == k_cchTokenMax)
    {
        ReportAt("error TW0072: token too long\n");
        return false;
    }
    if (m_rgchToken.empty() && ch == '"')
        m_bInQuotes = true;
    else
        m_rgchToken.push_back(ch);
    return true;
}
