// The schema reader: one state machine over the characters of a schema file that
// recognises comments, words, quoted words, parameter lists and captured blocks,
// and hands each complete directive to Dispatch.
//
// clang-format off
// Transitions of ReadChar ("list": the innermost parameter list is open; "quotes":
// a double-quoted word is open):
//
//   state    character   next state and action
//   Idle     '\n' blank   Idle
//            '/'         Slash
//            '(' ')'     as in Word
//            other       Word: starts a word (',' too); a first '"' opens quotes
//   Slash    '/'         Comment
//            other       Slash: dropped, newlines included
//   Comment  '\n'        Idle: the comment goes to the last column, or is kept
//            other       Comment: appended
//   Word     '\n'        in a list: ends the parameter; else runs the word as a directive
//            '/'         Slash: ends the word, in quotes too
//            ','         not in quotes: Idle, ends the word; a directive waiting
//                        outside a list runs without one
//            blank       outside a list: as ','; else appended
//            '('         not in quotes: Idle, opens the waiting directive's list
//            ')'         not in quotes: Idle, closes the list and runs its directive
//            '"'         in quotes: closes them; else appended
//            other       Word: appended (at most k_cchTokenMax characters)
//   Capture  '\n'        a marker line ends the block; an END line of a body runs
//            other       appended
// clang-format on
//
// ReadRun takes in one step the characters that would only be appended or
// dropped without a change of state: the rest of a comment or captured line,
// blanks before a word, and the plain characters of a word. Most lines of a
// schema are a directive with a list of plain words: ReadPlainCall and
// ReadPlainList take such a call whole, from the text where it stands, and run
// it. With m_bReadRuns off every character goes through ReadChar, and the
// result is the same.
#include "driver/compile_context.h"
#include "driver/read_ahead.h"
#include "platform/platform.h"
#include "reader/directive_table.h"
#include "reader/read_observer.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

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

const char* FindLineEnd(const char* pch, const char* pchEnd)
{
    const void* pNewline = std::memchr(pch, '\n', static_cast<size_t>(pchEnd - pch));
    return pNewline ? static_cast<const char*>(pNewline) : pchEnd;
}

// A character that only extends the word being read: everything but a line end,
// a slash and a double quote; outside quotes also but a comma and parentheses;
// outside a list also but a blank.
constexpr bool IsPlainWordChar(char ch, bool bInQuotes, bool bListOpen)
{
    switch (ch)
    {
    case '\n':
    case '/':
    case '"':
        return false;
    case ',':
    case '(':
    case ')':
        return bInQuotes;
    default:
        return bListOpen || !IsBlank(ch);
    }
}

// IsPlainWordChar as one table per combination of the two flags, so a run of word
// characters costs one look-up per character.
using PlainWordTable = std::array<bool, 256>;

constexpr std::array<PlainWordTable, 4> BuildPlainWordTables()
{
    std::array<PlainWordTable, 4> rgTables{};
    for (size_t iTable = 0; iTable < rgTables.size(); ++iTable)
    {
        for (size_t ch = 0; ch < 256; ++ch)
            rgTables[iTable][ch] =
                IsPlainWordChar(static_cast<char>(ch), (iTable & 1) != 0, (iTable & 2) != 0);
    }
    return rgTables;
}

constexpr std::array<PlainWordTable, 4> k_rgPlainWordTables = BuildPlainWordTables();

const PlainWordTable& PlainWordCharsFor(bool bInQuotes, bool bListOpen)
{
    return k_rgPlainWordTables[(bInQuotes ? 1 : 0) | (bListOpen ? 2 : 0)];
}

// Appends the plain characters from pch on to the token, as far as the token has
// room: the character where the run stops, a full token included, is left to
// the reader. Returns how many it took.
size_t TakeWordRun(std::string& strToken, const PlainWordTable& rgbPlain, const char* pch,
                   const char* pchEnd)
{
    const size_t cchRoom = k_cchTokenMax - std::min(strToken.size(), k_cchTokenMax);
    const char* const pchLimit = pch + std::min(cchRoom, static_cast<size_t>(pchEnd - pch));
    const char* pchStop = pch;
    while (pchStop < pchLimit && rgbPlain[static_cast<unsigned char>(*pchStop)])
        ++pchStop;
    const size_t cch = static_cast<size_t>(pchStop - pch);
    strToken.append(pch, cch);
    return cch;
}

// Sets the text of a string kept for its storage. A text of the same length as
// the one before, as the names and parameters of consecutive lines often are,
// is copied in place without a call into the library; another is appended to
// the emptied string, a shorter path through the library than replacing it.
void SetText(std::string& str, const char* pch, size_t cch)
{
    if (cch == str.size())
    {
        std::memcpy(&str[0], pch, cch);
        return;
    }
    str.clear();
    str.append(pch, cch);
}

// The characters that end a word in an open list outside quotes.
constexpr bool EndsListWord(char ch)
{
    return ch == '\n' || ch == '/' || ch == '"' || ch == ',' || ch == '(' || ch == ')';
}

constexpr std::array<bool, 256> BuildListWordEnds()
{
    std::array<bool, 256> rgbEnds{};
    for (size_t ch = 0; ch < rgbEnds.size(); ++ch)
        rgbEnds[ch] = EndsListWord(static_cast<char>(ch));
    return rgbEnds;
}

constexpr std::array<bool, 256> k_rgbListWordEnds = BuildListWordEnds();

// The first character from pch on that ends a word in an open list outside
// quotes, and with bBlanksToo also a blank (a word outside lists), or pchEnd.
// Where the processor compares sixteen bytes at once, the text is tested in
// blocks of sixteen, the rest one by one.
template <bool bBlanksToo>
const char* FindWordEnd(const char* pch, const char* pchEnd)
{
#if defined(__SSE2__)
    const __m128i vNewline = _mm_set1_epi8('\n');
    const __m128i vSlash = _mm_set1_epi8('/');
    const __m128i vQuote = _mm_set1_epi8('"');
    const __m128i vComma = _mm_set1_epi8(',');
    const __m128i vOpen = _mm_set1_epi8('(');
    const __m128i vClose = _mm_set1_epi8(')');
    const __m128i vSpace = _mm_set1_epi8(' ');
    const __m128i vBeforeTab = _mm_set1_epi8('\t' - 1);
    const __m128i vAfterReturn = _mm_set1_epi8('\r' + 1);
    while (pchEnd - pch >= 16)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pch));
        __m128i vEnds =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, vNewline), _mm_cmpeq_epi8(v, vSlash)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, vQuote), _mm_cmpeq_epi8(v, vComma)));
        vEnds =
            _mm_or_si128(vEnds, _mm_or_si128(_mm_cmpeq_epi8(v, vOpen), _mm_cmpeq_epi8(v, vClose)));
        if (bBlanksToo)
        {
            // The blanks: a space, and tab to carriage return, which are adjacent.
            const __m128i vControlBlank =
                _mm_and_si128(_mm_cmpgt_epi8(v, vBeforeTab), _mm_cmplt_epi8(v, vAfterReturn));
            vEnds = _mm_or_si128(vEnds, _mm_or_si128(_mm_cmpeq_epi8(v, vSpace), vControlBlank));
        }
        const int nMask = _mm_movemask_epi8(vEnds);
        if (nMask != 0)
            return pch + __builtin_ctz(static_cast<unsigned>(nMask));
        pch += 16;
    }
#endif
    while (pch < pchEnd && !k_rgbListWordEnds[static_cast<unsigned char>(*pch)] &&
           !(bBlanksToo && IsBlank(*pch)))
        ++pch;
    return pch;
}

} // namespace

bool CompileContext::ReadSchemaFile(const char* pszPath, int64_t nFromOffset, int64_t nFromLine)
{
    m_nLine = nFromLine;
    m_bTopListOpen = false;
    m_bDirectivePending = false;
    m_pszCurrentFile = pszPath;
    const std::string strPath(pszPath);
    const size_t iLastBackslash = strPath.rfind('\\');
    m_strCurrentDir =
        iLastBackslash == std::string::npos ? std::string() : strPath.substr(0, iLastBackslash + 1);

    // Text an observer holds for the path stands for the file, saved or not.
    const std::string* pstrText = m_pObserver ? m_pObserver->TextOf(pszPath) : nullptr;
    if (pstrText)
    {
        m_vecOpenFiles.push_back(strPath);
        const bool bOk = ReadMemoryText(*pstrText);
        m_vecOpenFiles.pop_back();
        if (bOk)
            m_pObserver->OnFileEnd(*this);
        return bOk;
    }

    // Opening a named pipe waits for a writer, perhaps forever; a device never
    // ends, and on Windows has no time to read. A folder is left to fail where it
    // is opened.
    if (platform::FileKindOf(pszPath) == platform::EFileKind::Other)
    {
        ReportProgram("error TW0082: \"%s\" is not a regular file (a pipe or a device).\n",
                      platform::NativePath(pszPath).c_str());
        return false;
    }

    int64_t tModified = 0;
    int nErrno = 0;
    if (!platform::GetFileTime(pszPath, tModified, nErrno))
    {
        ReportProgram("error TW0060: Could not open \"%s\" for stat. %d\n",
                      platform::NativePath(pszPath).c_str(), nErrno);
        return false;
    }
    if (tModified > m_tNewestInput)
        m_tNewestInput = tModified;
    if (m_pSplitPoint && m_vecOpenFiles.size() + 1 == m_cSplitDepth)
        m_tSplitFileModified = tModified;
    if (!RefuseSchemaThatIsAnOutput(pszPath))
        return false;

    // A file that cannot be opened, or whose reading fails, gives the same message.
    platform::TextFileReader reader(pszPath);
    if (reader.IsOpen() && (nFromOffset == 0 || reader.SkipTo(nFromOffset)))
    {
        m_vecOpenFiles.push_back(strPath);
        const bool bOk = ReadPieces(reader);
        m_vecOpenFiles.pop_back();
        if (!bOk)
            return false;
    }
    if (!reader.IsOpen() || reader.Failed())
    {
        ReportProgram("error TW0061: Could not open \"%s\" for read.\n",
                      platform::NativePath(pszPath).c_str());
        return false;
    }
    if (m_pObserver)
        m_pObserver->OnFileEnd(*this);
    return true;
}

// Text held in memory reads as the same file would: in pieces, with a carriage
// return directly before a line feed dropped. A piece without carriage returns is
// read where it stands.
bool CompileContext::ReadMemoryText(const std::string& strText)
{
    constexpr size_t k_cchPiece = 64 * 1024;
    const size_t iDepth = m_vecOpenFiles.size();
    if (m_stackReadBuffers.size() < iDepth)
        m_stackReadBuffers.resize(iDepth);
    std::string& strBuffer = m_stackReadBuffers[iDepth - 1];

    const char* const pchText = strText.data();
    for (size_t i = 0; i < strText.size();)
    {
        const size_t cch = std::min(strText.size() - i, k_cchPiece);
        const char* pch = pchText + i;
        i += cch;
        if (!std::memchr(pch, '\r', cch))
        {
            if (!ReadText(pch, cch))
                return false;
            continue;
        }
        strBuffer.clear();
        for (const char* pchEnd = pch + cch; pch < pchEnd; ++pch)
        {
            const bool bBeforeNewline = pch + 1 < pchText + strText.size() && pch[1] == '\n';
            if (*pch != '\r' || !bBeforeNewline)
                strBuffer.push_back(*pch);
        }
        if (!ReadText(strBuffer.data(), strBuffer.size()))
            return false;
    }
    return true;
}

// The file is read in pieces into one buffer per depth of inclusion, used again
// for every file read at that depth: memory stays small and is touched once.
// Stops at the end of the file or where reading fails.
bool CompileContext::ReadPieces(platform::TextFileReader& reader)
{
    constexpr size_t k_cchPiece = 64 * 1024;
    const size_t iDepth = m_vecOpenFiles.size();
    if (m_stackReadBuffers.size() < iDepth)
        m_stackReadBuffers.resize(iDepth);
    std::string& strBuffer = m_stackReadBuffers[iDepth - 1];
    strBuffer.resize(k_cchPiece);

    size_t cch;
    while ((cch = reader.ReadPiece(strBuffer.data(), strBuffer.size())) > 0)
    {
        if (iDepth == 1)
        {
            m_pchTopPiece = strBuffer.data();
            m_cchTopPiece = cch;
            m_nTopPieceLine = m_nLine;
        }
        if (!ReadText(strBuffer.data(), cch))
            return EndOfStoppedRead();
    }
    return true;
}

// Whatever is unfinished at the end of the text is dropped without a message. A
// NUL byte is no character of a schema: it is refused at its line, after the text
// before it has been read.
bool CompileContext::ReadText(const char* pch, size_t cch)
{
    const void* pNul = std::memchr(pch, '\0', cch);
    if (pNul)
    {
        if (!ReadCharacters(pch, static_cast<size_t>(static_cast<const char*>(pNul) - pch)))
            return false;
        ReportAt("error TW0085: NUL byte in the schema file; the file is damaged\n");
        return false;
    }
    return ReadCharacters(pch, cch);
}

bool CompileContext::ReadCharacters(const char* pch, size_t cch)
{
    const char* const pchEnd = pch + cch;
    while (pch < pchEnd)
    {
        if (m_bReadRuns)
        {
            if (IsPlainCallPossible())
            {
                size_t cchCall = 0;
                if (!ReadPlainCall(pch, pchEnd, cchCall))
                    return false;
                pch += cchCall;
            }
            pch += ReadRun(pch, pchEnd);
        }
        if (pch == pchEnd)
            break;
        const char ch = *pch++;
        if (!ReadChar(ch))
            return false;
        if (ch == '(' && m_bReadRuns && IsPlainListOpen())
        {
            size_t cchList = 0;
            if (!ReadPlainList(pch, pchEnd, cchList))
                return false;
            pch += cchList;
        }
    }
    return true;
}

// Between words outside any list, quotes or waiting directive.
bool CompileContext::IsPlainCallPossible() const
{
    return m_eReadState == k_EReadIdle && !m_bInQuotes && !m_bDirectivePending &&
           m_rgchToken.empty() && !IsListOpen();
}

// Takes, from pch on, blanks and a directive's name directly followed by '(' in
// one step, and then the list as ReadPlainList does: what ReadChar would do with
// them, the word never being stored on its own. Any other text is left to
// ReadChar, with cchTaken 0, as is a name beyond the reader's limits. False when
// the directive fails.
bool CompileContext::ReadPlainCall(const char* pch, const char* pchEnd, size_t& cchTaken)
{
    cchTaken = 0;
    const char* pchWord = pch;
    while (pchWord < pchEnd && *pchWord != '\n' && IsBlank(*pchWord))
        ++pchWord;
    const char* const pchOpen = FindWordEnd<true>(pchWord, pchEnd);
    const size_t cchWord = static_cast<size_t>(pchOpen - pchWord);
    if (pchOpen == pchEnd || *pchOpen != '(' || cchWord == 0 || cchWord > k_cchTokenMax ||
        m_stackCalls.size() >= k_cOpenListsMax)
        return true;
    const DirectiveDef* pDef = LookupDirective(std::string_view(pchWord, cchWord));
    if (!pDef)
        return true;
    SetText(m_rgchDirective, pchWord, cchWord);
    m_pDirectiveDef = pDef;
    m_bDirectivePending = true;
    m_nDirectiveLine = m_nLine;
    OpenCall();
    size_t cchList = 0;
    const bool bOk = ReadPlainList(pchOpen + 1, pchEnd, cchList);
    cchTaken = static_cast<size_t>(pchOpen + 1 - pch) + cchList;
    return bOk;
}

// A list has just been opened outside quotes, and nothing of it is read yet.
bool CompileContext::IsPlainListOpen() const
{
    return m_eReadState == k_EReadIdle && !m_bInQuotes && !m_stackCalls.empty() &&
           m_stackCalls.back().bListOpen && m_stackCalls.back().cParams == 0;
}

// Takes a parameter list whose rest lies in the text from pch on and holds only
// plain words separated by commas, up to its closing parenthesis, in one step:
// the words become the parameters and the directive runs, as ReadChar would
// have done character by character. Each word has a character other than a
// blank and at most k_cchTokenMax characters after its leading blanks. Any other
// list (a quote, a slash, a line end, an empty or overlong word, too many words,
// or no closing parenthesis in the text) is left whole to ReadChar, with
// cchTaken 0. False when the directive fails.
bool CompileContext::ReadPlainList(const char* pch, const char* pchEnd, size_t& cchTaken)
{
    cchTaken = 0;
    DirectiveCall& call = m_stackCalls.back();
    for (const char* pchWord = pch; call.cParams < k_cParamsMax;)
    {
        while (pchWord < pchEnd && *pchWord != '\n' && IsBlank(*pchWord))
            ++pchWord;
        const char* const pchStop = FindWordEnd<false>(pchWord, pchEnd);
        const size_t cchWord = static_cast<size_t>(pchStop - pchWord);
        if (cchWord == 0 || cchWord > k_cchTokenMax || pchStop == pchEnd ||
            (*pchStop != ',' && *pchStop != ')'))
            break;
        SetText(AddParam(call), pchWord, cchWord);
        if (*pchStop == ')')
        {
            cchTaken = static_cast<size_t>(pchStop + 1 - pch);
            m_bDirectivePending = false;
            SetListOpen(false);
            m_eReadState = k_EReadIdle;
            return Dispatch(true);
        }
        pchWord = pchStop + 1;
    }
    call.cParams = 0;
    return true;
}

// Takes the characters from pch on that ReadChar would only add to the text being
// gathered, or skip, as one run: the rest of a comment or captured line, blanks
// between words, and the plain characters of a word, a word begun here included.
// Returns how many it took; the character after them, which may change the
// state, is left to ReadChar.
size_t CompileContext::ReadRun(const char* pch, const char* pchEnd)
{
    switch (static_cast<EReadState>(m_eReadState))
    {
    case k_EReadComment:
    {
        const size_t cch = static_cast<size_t>(FindLineEnd(pch, pchEnd) - pch);
        m_strComment.append(pch, cch);
        return cch;
    }
    case k_EReadIdle:
    {
        const char* pchWord = pch;
        while (pchWord < pchEnd && *pchWord != '\n' && IsBlank(*pchWord))
            ++pchWord;
        const size_t cchBlanks = static_cast<size_t>(pchWord - pch);
        if (pchEnd - pchWord >= 2 && pchWord[0] == '/' && pchWord[1] == '/')
            return cchBlanks + StartComment(pchWord, pchEnd);
        const PlainWordTable& rgbPlain = PlainWordCharsFor(m_bInQuotes, IsListOpen());
        if (pchWord == pchEnd || !rgbPlain[static_cast<unsigned char>(*pchWord)])
            return cchBlanks;
        m_eReadState = k_EReadWord;
        return cchBlanks + TakeWordRun(m_rgchToken, rgbPlain, pchWord, pchEnd);
    }
    case k_EReadWord:
        return TakeWordRun(m_rgchToken, PlainWordCharsFor(m_bInQuotes, IsListOpen()), pch, pchEnd);
    case k_EReadSlash:
        return 0;
    case k_EReadQuoteHeader:
    case k_EReadQuoteClass:
    case k_EReadQuoteClassSource:
    case k_EReadSqlBody:
    {
        const size_t cch = static_cast<size_t>(FindLineEnd(pch, pchEnd) - pch);
        (this->*CaptureFor(m_eReadState).pstrBuffer).append(pch, cch);
        return cch;
    }
    }
    return 0;
}

// Two slashes in a row outside a word: the comment up to the end of the line,
// the slashes included, as ReadChar takes them one by one. Returns how many
// characters it took.
size_t CompileContext::StartComment(const char* pch, const char* pchEnd)
{
    m_nSlashLine = m_nLine;
    m_bDropReported = false;
    m_eReadState = k_EReadComment;
    const size_t cch = static_cast<size_t>(FindLineEnd(pch, pchEnd) - pch);
    m_strComment.append(pch, cch);
    return cch;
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
    if (ch != '\n')
        return bOk;
    ++m_nLine;
    // A later part of the file compiled ahead may begin here.
    if (bOk && m_pSplitPoint && m_nLine == m_pSplitPoint->Line() && IsAtSplitPoint())
        return ReachSplitPoint();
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
    if (m_bInQuotes && m_pObserver)
        m_pObserver->OnQuoteOpenAtLineEnd(*this, ObservedLine(m_nQuoteLine));
    switch (static_cast<EReadState>(m_eReadState))
    {
    case k_EReadComment:
        m_eReadState = k_EReadIdle;
        if (m_bCommentToColumn && !m_vecColumns.empty())
        {
            // Exchanged rather than copied: the column's record is kept from
            // table to table, so both strings keep storage for the next comment.
            m_vecColumns.back().strComment.swap(m_strComment);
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
        // The word runs as a directive even when it names none, so that Dispatch
        // reports it.
        m_rgchDirective = m_rgchToken;
        m_pDirectiveDef = nullptr;
        if (!EndToken())
            return false;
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
        m_nSlashLine = m_nLine;
        m_bDropReported = false;
        return true;
    }
    if (m_eReadState == k_EReadSlash)
    {
        // dropped up to the next '/'
        if (m_pObserver)
            NoteDroppedText();
        return true;
    }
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
    // A word still pending after EndToken is the directive it has just stored; an
    // empty word leaves an earlier directive pending, which then runs as nothing.
    const bool bEmptyWord = m_rgchToken.empty();
    if (!EndToken())
        return false;
    m_eReadState = k_EReadIdle;
    // Inside a list a comma only ends the word: a directive whose list began with
    // empty quoted words still waits for its closing parenthesis.
    if (!m_bDirectivePending || IsListOpen())
        return true;
    if (bEmptyWord)
    {
        m_rgchDirective.clear();
        m_pDirectiveDef = nullptr;
    }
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
        if (!IsListOpen() && !m_bDirectivePending && !m_rgchToken.empty())
        {
            // The usual case: the word before the list names its directive.
            if (!TakeDirectiveName())
            {
                ReportAt("error TW0070: unknown token \"%s\"\n", m_rgchToken.c_str());
                m_rgchToken.clear();
                return false;
            }
        }
        else
        {
            m_strWordBeforeList = m_rgchToken;
            if (!EndToken())
                return false;
        }
        if (!m_bDirectivePending)
        {
            ReportAt("error TW0070: unknown token \"%s\"\n", m_strWordBeforeList.c_str());
            return false;
        }
        if (m_stackCalls.size() >= k_cOpenListsMax)
        {
            ReportAt("error TW0088: parameter lists nested more than %d deep\n",
                     static_cast<int>(k_cOpenListsMax));
            return false;
        }
        OpenCall();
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

// Opens the list of the directive waiting to run; a finished call's storage is
// used again. Only an observer is told the name of an open call.
void CompileContext::OpenCall()
{
    DirectiveCall& call = m_stackCalls.push_back();
    call.bListOpen = true;
    if (m_pObserver)
        SetText(call.strName, m_rgchDirective.data(), m_rgchDirective.size());
    m_eReadState = k_EReadIdle;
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
    {
        m_bInQuotes = true;
        m_nQuoteLine = m_nLine;
    }
    else
        m_rgchToken.push_back(ch);
    return true;
}

void CompileContext::NoteDroppedText()
{
    if (m_bDropReported)
        return;
    m_bDropReported = true;
    m_pObserver->OnDroppedText(*this, ObservedLine(m_nSlashLine));
}
