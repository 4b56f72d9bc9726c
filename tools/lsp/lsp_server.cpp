/*
 * Serves schema files over JSON-RPC on a pair of streams. ReadMessage frames each message by its
 * Content-Length header, and Server::Run reads waiting messages ahead into a queue. HandleMessage
 * then takes each message apart, admits it against the server's state and k_rgMethods, and calls
 * the handler through a member pointer. Open documents live in m_mapDocuments, keyed by URI; an
 * edit only marks a document stale, and stale documents are analysed and their diagnostics
 * published before any other message runs or when input falls idle. Hover, completion and
 * definition find the cursor's directive call and parameter with ContextAt and answer from the
 * document's analysis; CheckCommand runs the same analysis without a server.
 */
#include "lsp_server.h"

#include "outline.h"

#include "platform/platform.h"
#include "reader/directive_table.h"
#include "text_position.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace lsp
{
namespace
{

// JSON-RPC and language server protocol error codes, each sent in the code field of an error
// response.
constexpr int k_nParseError = -32700;
constexpr int k_nInvalidRequest = -32600;
constexpr int k_nMethodNotFound = -32601;
constexpr int k_nInvalidParams = -32602;
constexpr int k_nInternalError = -32603;
constexpr int k_nServerNotInitialized = -32002;
constexpr int k_nRequestCancelled = -32800;

// A larger length is refused as absurd: what follows is read as headers again.
constexpr size_t k_cbBodyMax = 512u * 1024 * 1024;

// The words a parameter takes, by its name; a directive name before the
// parameter name narrows the match.
struct KeywordSet
{
    const char* pszDirective; // null for any
    const char* pszParam;
    // Offered as keyword completions when the role of the cursor's parameter equals pszParam.
    std::vector<const char*> vecWords;
};

// clang-format off
const KeywordSet k_rgKeywordSets[] = {
    { nullptr, "catalog", { "k_ESchemaCatalogMain", "k_ESchemaCatalogFTS", "k_ESchemaCatalogKTR",
                            "k_ESchemaCatalogQV", "k_ESchemaCatalogWMB", "k_ESchemaCatalogCollect",
                            "k_ESchemaCatalogDLX", "k_ESchemaCatalogPaymentData" } },
    { nullptr, "property", { "TABLE_PROP_NORMAL", "TABLE_PROP_TEST" } },
    { "INT_FIELD", "type", { "bool", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64",
                             "uint64", "float", "double", "RTime32", "GID_t", "Salt_t", "AppId_t",
                             "PackageId_t", "UGCHandle_t", "RollingCRC_t", "CRC32_t" } },
    { "STAT_FIELD", "type", { "int32", "uint32", "int64", "uint64", "float" } },
    { "BEGIN_TRIGGER_AFTER", "type", { "Insert", "Update", "Delete" } },
    { "BEGIN_TRIGGER_INSTEAD_OF", "type", { "Insert", "Update", "Delete" } },
    { "PARTITION_VIEW", "type", { "EXCLUSIVE", "INCLUSIVE" } },
    { nullptr, "kind", { "Boreal", "QV" } },
    { nullptr, "policy", { "k_EWipePolicyPreserveAlways", "k_EWipePolicyPreserveForStress",
                           "k_EWipePolicyWipeForAllTests" } },
    { nullptr, "interval", { "k_EPartitionIntervalNone", "k_EPartitionIntervalMonthly",
                             "k_EPartitionIntervalWeekly", "k_EPartitionIntervalDaily",
                             "k_EPartitionIntervalHourly", "k_EPartitionIntervalMinutely_TEST" } },
    { nullptr, "action", { "k_EForeignKeyActionNoAction", "k_EForeignKeyActionCascade",
                           "k_EForeignKeyActionSetNULL" } },
    { nullptr, "compression", { "ROW", "PAGE" } },
};
// clang-format on

// Protocol kinds.
constexpr int k_nCompletionKeyword = 14;
constexpr int k_nCompletionField = 5;
constexpr int k_nCompletionClass = 7;
constexpr int k_nCompletionFunction = 3;
constexpr int k_nCompletionValue = 12;

// A word runs until a blank, line end, parenthesis, comma, quote or slash. A NUL also ends it,
// because strchr matches the string's terminator.
bool IsWordChar(char ch)
{
    return !std::strchr(" \t\r\n(),\"/", ch);
}

// A directive with no parameters shows its bare name; otherwise the result reads like NAME(a, b).
std::string Signature(const DirectiveDef& def)
{
    return *def.pszParams ? std::string(def.pszName) + "(" + def.pszParams + ")" : def.pszName;
}

// Where the cursor stands: the word under it, and the directive call whose list
// holds it with the index of the parameter.
struct CursorContext
{
    // The run of word characters around the cursor; empty when the cursor stands between two
    // separators.
    std::string strWord;
    // Null when the cursor is in no open list, or when the list's name is no directive.
    const DirectiveDef* pDef = nullptr;
    // Zero-based count of the non-blank parameters that end before the cursor's word.
    size_t iParam = 0;
    // Those parameters with leading blanks removed and quotes dropped; trailing blanks are kept.
    std::vector<std::string> vecParamsBefore;
};

// Expects iOffset no greater than the text's size. The word is grown in both directions from the
// offset; then the text before the word is searched backwards for the list it stands in.
CursorContext ContextAt(const std::string& strText, size_t iOffset)
{
    CursorContext ctx;
    size_t iBegin = iOffset;
    while (iBegin > 0 && IsWordChar(strText[iBegin - 1]))
        --iBegin;
    size_t iEnd = iOffset;
    while (iEnd < strText.size() && IsWordChar(strText[iEnd]))
        ++iEnd;
    ctx.strWord = strText.substr(iBegin, iEnd - iBegin);

    // Back to the '(' of an open list, not past a ')' and not too far.
    constexpr size_t k_cchLookBack = 16 * 1024;
    // The backward search covers at most 16 KiB, so a cursor far from any '(' costs a bounded
    // scan.
    const size_t iStop = iBegin > k_cchLookBack ? iBegin - k_cchLookBack : 0;
    size_t iOpen = std::string::npos;
    for (size_t i = iBegin; i > iStop; --i)
    {
        const char ch = strText[i - 1];
        if (ch == ')')
            break;
        if (ch == '(')
        {
            iOpen = i - 1;
            break;
        }
    }
    if (iOpen == std::string::npos)
        return ctx;
    size_t iName = iOpen;
    // The directive name is the run of upper-case letters and underscores just before '('. A blank
    // between the name and '(' leaves it empty, and the lookup then fails.
    while (iName > 0 && (std::isupper(static_cast<unsigned char>(strText[iName - 1])) ||
                         strText[iName - 1] == '_'))
        --iName;
    ctx.pDef = LookupDirective(strText.substr(iName, iOpen - iName));
    if (!ctx.pDef)
        return ctx;
    // A comma, or a line end, after a word ends a parameter.
    std::string strParam;
    // Example: in "INDEX_FIELD(NotesIndex, No" with the cursor after No, NotesIndex is collected
    // and iParam is 1. A parameter ends at a comma or a line end only once it holds something
    // other than blanks, so ",," adds no empty parameter.
    for (size_t i = iOpen + 1; i < iBegin; ++i)
    {
        const char ch = strText[i];
        if ((ch == ',' || ch == '\n') && strParam.find_first_not_of(" \t\r") != std::string::npos)
        {
            strParam.erase(0, strParam.find_first_not_of(" \t\r"));
            ctx.vecParamsBefore.push_back(strParam);
            strParam.clear();
        }
        else if (ch != '\n' && ch != '"')
        {
            strParam.push_back(ch);
        }
    }
    ctx.iParam = ctx.vecParamsBefore.size();
    return ctx;
}

// Where a word stands on a line as a parameter or a word of its own, or else
// where it first stands: "Notes" in "INDEX_FIELD(NotesIndex, Notes)" is the second
// parameter.
size_t FindWord(std::string_view line, std::string_view word)
{
    const std::string_view k_before = " \t(,\"";
    const std::string_view k_after = " \t),\"";
    size_t iFirst = std::string_view::npos;
    // Every occurrence is tried in turn. The first one delimited on both sides wins; if none is,
    // the first occurrence is returned, and npos if the word does not occur.
    for (size_t i = line.find(word); i != std::string_view::npos; i = line.find(word, i + 1))
    {
        if (iFirst == std::string_view::npos)
            iFirst = i;
        const size_t iAfter = i + word.size();
        if ((i == 0 || k_before.find(line[i - 1]) != std::string_view::npos) &&
            (iAfter == line.size() || k_after.find(line[iAfter]) != std::string_view::npos))
            return i;
    }
    return iFirst;
}

// The byte range on a line that a diagnostic points at.
std::pair<size_t, size_t> AnchorColumns(const Diagnostic& diag, std::string_view line)
{
    // The line without its leading and trailing blanks is the fallback range; a blank line gives
    // the empty range (0, 0).
    const size_t iFirst = line.find_first_not_of(" \t");
    const size_t iLast = line.find_last_not_of(" \t");
    const std::pair<size_t, size_t> whole = iFirst == std::string_view::npos
                                                ? std::make_pair(size_t(0), size_t(0))
                                                : std::make_pair(iFirst, iLast + 1);
    switch (diag.eAnchor)
    {
    case Anchor::Word:
    {
        // An empty anchor word, or one not on the line, falls back to the whole line.
        const size_t i = FindWord(line, diag.strAnchor);
        return i == std::string_view::npos || diag.strAnchor.empty()
                   ? whole
                   : std::make_pair(i, i + diag.strAnchor.size());
    }
    case Anchor::LoneSlash:
        // Points at the first slash on the line, unless that slash starts a "//" comment.
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (line[i] != '/')
                continue;
            if (i + 1 < line.size() && line[i + 1] == '/')
                return whole; // a comment comes first: the slash stood on an earlier piece
            return {i, i + 1};
        }
        return whole;
    case Anchor::OpenQuote:
        // Searches from the end for the last quote that starts a string, that is, one at the
        // line's start or after a blank, '(' or ','. The range runs from it to the end of the
        // line.
        for (size_t i = line.size(); i > 0; --i)
        {
            const size_t iQuote = i - 1;
            if (line[iQuote] == '"' && (iQuote == 0 || std::strchr(" \t(,", line[iQuote - 1])))
                return {iQuote, line.size()};
        }
        return whole;
    case Anchor::Line:
        break;
    }
    return whole;
}

} // namespace

// Admit searches this table by exact name; a method not listed is answered with MethodNotFound.
const Server::Method Server::k_rgMethods[] = {
    {"$/cancelRequest", &Server::Ignore}, // taken note of as it is read
    {"initialize", &Server::Initialize},
    {"initialized", &Server::Initialized},
    {"shutdown", &Server::Shutdown},
    {"exit", &Server::Exit},
    {"textDocument/didOpen", &Server::DidOpen},
    {"textDocument/didChange", &Server::DidChange},
    {"textDocument/didClose", &Server::DidClose},
    {"textDocument/didSave", &Server::Ignore},
    {"workspace/didChangeConfiguration", &Server::Ignore},
    {"textDocument/hover", &Server::Hover},
    {"textDocument/completion", &Server::Completion},
    {"textDocument/definition", &Server::Definition},
    {"textDocument/documentSymbol", &Server::DocumentSymbol},
};

namespace
{

// Reads one header line, without its line end, into strLine. Only the line's last
// characters are kept: a line longer than any header is the rest of a body whose
// length was refused, and its end may hold the next message's header. False at
// the end of the input.
bool ReadHeaderLine(std::streambuf& input, std::string& strLine)
{
    // The line keeps between 256 and 511 of its last characters: once it reaches 512, all but the
    // last 256 are dropped.
    constexpr size_t k_cchKept = 256;
    strLine.clear();
    for (;;)
    {
        const int ch = input.sbumpc();
        if (ch == std::char_traits<char>::eof())
            return false;
        if (ch == '\n')
            break;
        strLine.push_back(static_cast<char>(ch));
        if (strLine.size() >= 2 * k_cchKept)
            strLine.erase(0, strLine.size() - k_cchKept);
    }
    // Accepts both CRLF and bare LF line ends.
    if (!strLine.empty() && strLine.back() == '\r')
        strLine.pop_back();
    return true;
}

// The length a Content-Length header names, wherever it stands on the line (after
// a body shorter than its header said, the rest of it runs into the next header
// line); -1 for another header, -2 for a length that is no number.
long long ContentLengthOf(const std::string& strLine)
{
    // Matching ignores case, and rfind takes the last occurrence on the line, so
    // "xyzContent-Length: 12" gives 12.
    static const char k_szLength[] = "content-length:";
    std::string strLower = strLine;
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    const size_t iHeader = strLower.rfind(k_szLength);
    if (iHeader == std::string::npos)
        return -1;
    // sizeof counts the terminating NUL, hence the - 1.
    const std::string strValue = strLine.substr(iHeader + sizeof(k_szLength) - 1);
    char* pszEnd = nullptr;
    errno = 0;
    const long long cb = std::strtoll(strValue.c_str(), &pszEnd, 10);
    // strtoll skips leading blanks and trailing blanks are allowed, so " 12 " gives 12. "12abc",
    // an empty value and an overflowing one (errno set to ERANGE) give -2, and so does "-5",
    // through the check for a negative value.
    const bool bDigits = pszEnd != strValue.c_str() && errno == 0 &&
                         std::string(pszEnd).find_first_not_of(" \t") == std::string::npos;
    return bDigits && cb >= 0 ? cb : -2;
}

} // namespace

// Returns false when input ends, whether among the headers or within the body. Returns true with
// bFramingError set when the headers name no usable length. Otherwise strBody holds exactly the
// announced number of bytes. Headers other than Content-Length are ignored, and the last usable
// length wins.
bool ReadMessage(std::istream& in, std::string& strBody, bool& bFramingError)
{
    bFramingError = false;
    long long cbLength = -2;
    std::string strLine;
    bool bAnyHeader = false;
    for (;;)
    {
        if (!ReadHeaderLine(*in.rdbuf(), strLine))
            return false;
        if (strLine.empty())
        {
            if (!bAnyHeader)
                continue; // blank lines between messages
            break;
        }
        bAnyHeader = true;
        const long long cbHeader = ContentLengthOf(strLine);
        if (cbHeader != -1)
            cbLength = cbHeader;
    }
    strBody.clear();
    // Lengths that are missing, malformed, negative or above 512 MiB consume no body. The next
    // call reads the following bytes as headers, which is what ReadHeaderLine and ContentLengthOf
    // are built to recover from.
    if (cbLength < 0 || static_cast<unsigned long long>(cbLength) > k_cbBodyMax)
    {
        bFramingError = true;
        return true;
    }
    strBody.resize(static_cast<size_t>(cbLength));
    in.read(strBody.data(), cbLength);
    // A body cut short by the end of input gives false, and its bytes are not handled.
    return in.gcount() == cbLength;
}

std::string UriToPath(const std::string& strUri)
{
    static const char k_szScheme[] = "file://";
    if (strUri.compare(0, sizeof(k_szScheme) - 1, k_szScheme) != 0)
        throw RpcError{k_nInvalidParams, "not a file URI: " + strUri};
    std::string strPath;
    for (size_t i = sizeof(k_szScheme) - 1; i < strUri.size(); ++i)
    {
        if (strUri[i] == '%' && i + 2 < strUri.size() &&
            std::isxdigit(static_cast<unsigned char>(strUri[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(strUri[i + 2])))
        {
            strPath.push_back(static_cast<char>(std::stoi(strUri.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        }
        else
        {
            strPath.push_back(strUri[i]);
        }
    }
#ifdef _WIN32
    // "/C:/x" becomes "C:/x" on Windows.
    if (strPath.size() > 2 && strPath[0] == '/' && strPath[2] == ':')
        strPath.erase(0, 1);
#endif
    return NormalisePath(ToCompilerPath(strPath));
}

std::string PathToUri(const std::string& strPath)
{
    std::string strUri = "file://";
    std::string strSlashed = strPath;
    std::replace(strSlashed.begin(), strSlashed.end(), '\\', '/');
    if (strSlashed.empty() || strSlashed[0] != '/')
        strUri.push_back('/');
    static const char k_szHex[] = "0123456789ABCDEF";
    for (const char ch : strSlashed)
    {
        const unsigned char uch = static_cast<unsigned char>(ch);
        if (std::isalnum(uch) || std::strchr("/-._~:", ch))
        {
            strUri.push_back(ch);
        }
        else
        {
            strUri.push_back('%');
            strUri.push_back(k_szHex[uch >> 4]);
            strUri.push_back(k_szHex[uch & 15]);
        }
    }
    return strUri;
}

// Each round reads a batch and handles it. Cancellations are then forgotten, and stale documents
// are analysed once no input bytes are already buffered. The exit status is 0 only when exit came
// after shutdown.
int Server::Run(std::istream& in)
{
    while (!m_bExit && ReadMessages(in))
    {
        while (!m_bExit && !m_queue.empty())
        {
            // The message is moved out of the queue, so the handler can move its parameters out of
            // it.
            json message = std::move(m_queue.front());
            m_queue.pop_front();
            HandleMessage(message);
        }
        // A cancellation therefore applies only to requests read in the same batch.
        m_setCancelled.clear();
        if (in.rdbuf()->in_avail() <= 0)
            CheckStaleDocuments();
    }
    return m_bExit && m_bShutdown ? 0 : 1;
}

bool Server::ReadMessages(std::istream& in)
{
    // Messages already waiting are read ahead, so that a cancellation among them
    // is known before the request it cancels runs; within bounds, as each holds
    // its parsed text.
    constexpr size_t k_cMessagesAhead = 64;
    // Read-ahead stops at 64 messages or 64 MiB of bodies.
    constexpr size_t k_cbAhead = 64u * 1024 * 1024;
    size_t cbRead = 0;
    std::string strBody;
    bool bFramingError = false;
    do
    {
        // At the end of input, true is returned while messages are still queued, so Run handles
        // them; the next call then returns false.
        if (!ReadMessage(in, strBody, bFramingError))
            return !m_queue.empty();
        cbRead += strBody.size();
        // The failed message's id is unknown, so the error goes out with a null id.
        if (bFramingError)
            SendError(nullptr, k_nParseError, "a message without a usable Content-Length header");
        else
            Enqueue(std::move(strBody));
    } while (!m_bExit && in.rdbuf()->in_avail() > 0 && m_queue.size() < k_cMessagesAhead &&
             cbRead < k_cbAhead);
    return true;
}

// Because a whole batch is enqueued before any message is handled, a cancellation read after its
// request still takes effect.
void Server::Enqueue(std::string&& strBody)
{
    json message;
    try
    {
        message = json::parse(strBody);
        // Swapping with an empty string releases the body's memory, which clear would keep.
        std::string().swap(strBody);
    }
    catch (const json::exception&)
    {
        SendError(nullptr, k_nParseError, "the message is no valid JSON");
        return;
    }
    const bool bCancel =
        message.is_object() && message.value("method", json()) == "$/cancelRequest";
    if (bCancel && message.contains("params") && message["params"].is_object() &&
        message["params"].contains("id"))
        m_setCancelled.insert(message["params"]["id"]);
    m_queue.push_back(std::move(message));
}

// Order matters: the envelope is checked first, then cancellation, then admission. Stale documents
// are analysed before the handler runs, except for another edit.
void Server::HandleMessage(json& message)
{
    Incoming incoming;
    if (!TakeApart(message, incoming))
        return;
    // Only requests are answered with RequestCancelled; a cancelled notification still runs.
    if (incoming.bRequest && m_setCancelled.count(incoming.id))
    {
        SendError(incoming.id, k_nRequestCancelled, "the request was cancelled");
        return;
    }
    const Method* pMethod = Admit(incoming);
    if (!pMethod)
        return;
    // Anything but another edit sees every document checked, its diagnostics
    // published first.
    if (incoming.strMethod != "textDocument/didChange")
        CheckStaleDocuments();
    Invoke(*pMethod, incoming);
}

// The envelope: an object with a method, and a usable id for a request. A
// response to a request of ours (none is sent) needs no answer.
bool Server::TakeApart(json& message, Incoming& incoming)
{
    // An id counts as valid only if it is an integer or a string; any other id is sent back as
    // null.
    const bool bObject = message.is_object();
    const bool bHasId = bObject && message.contains("id");
    const bool bValidId =
        bHasId && (message["id"].is_number_integer() || message["id"].is_string());
    incoming.id = bValidId ? message["id"] : json(nullptr);
    if (!bObject || !message.contains("method") || !message["method"].is_string())
    {
        // An object with an id and a result or error is a response, and it is dropped without an
        // answer.
        if (!(bHasId && (message.contains("result") || message.contains("error"))))
            SendError(incoming.id, k_nInvalidRequest, "a request needs a method");
        return false;
    }
    incoming.strMethod = message["method"].get<std::string>();
    incoming.bRequest = bHasId;
    // An id such as 1.5 or an object makes the request invalid; the answer carries a null id.
    if (bHasId && !bValidId)
    {
        SendError(nullptr, k_nInvalidRequest, "a request id is a number or a string");
        return false;
    }
    // Missing params become an empty object, so a handler's at() throws a json exception, which
    // Invoke reports as InvalidParams.
    incoming.params = message.contains("params") ? std::move(message["params"]) : json::object();
    return true;
}

// The server's state and the method table decide whether a message runs; a
// request that does not gets the reason.
const Server::Method* Server::Admit(const Incoming& incoming)
{
    const std::string& strMethod = incoming.strMethod;
    const char* pszRefusal = nullptr;
    int nCode = k_nInvalidRequest;
    const Method* pMethod = nullptr;
    for (const Method& method : k_rgMethods)
    {
        if (strMethod == method.pszName)
            pMethod = &method;
    }
    // Checks run in this order: before initialize, even an unknown method gets
    // ServerNotInitialized; after shutdown, only exit runs; only then is an unlisted name refused,
    // as in "unknown method: foo/bar".
    if (!m_bInitialized && strMethod != "initialize" && strMethod != "exit")
    {
        pszRefusal = "the server is not initialized";
        nCode = k_nServerNotInitialized;
    }
    else if (m_bShutdown && strMethod != "exit")
        pszRefusal = "the server is shut down";
    else if (!pMethod)
    {
        pszRefusal = "unknown method: ";
        nCode = k_nMethodNotFound;
    }
    if (!pszRefusal)
        return pMethod;
    // A refused notification gets no answer.
    if (incoming.bRequest)
        SendError(incoming.id, nCode,
                  pszRefusal + (nCode == k_nMethodNotFound ? strMethod : std::string()));
    return nullptr;
}

// Runs the handler and answers a request; a fault in a notification is logged.
// Messages name the fault in plain words, never the JSON library's own text.
void Server::Invoke(const Method& method, Incoming& incoming)
{
    int nCode = 0;
    std::string strFault;
    try
    {
        // A discarded result means the handler left its answer serialised in pieces in
        // m_vecResultJson. A notification's result is not sent.
        const json result = (this->*method.pfnHandler)(incoming.params);
        if (incoming.bRequest && result.is_discarded())
            SendResultJson(incoming.id, std::move(m_vecResultJson));
        else if (incoming.bRequest)
            SendResult(incoming.id, result);
        return;
    }
    catch (const RpcError& error)
    {
        nCode = error.nCode;
        strFault = error.strMessage;
    }
    catch (const json::exception&)
    {
        // at() and get throw json exceptions when a field is missing or has the wrong type.
        nCode = k_nInvalidParams;
        strFault = "the parameters of " + incoming.strMethod +
                   " are missing a field or have one of the wrong type";
    }
    catch (const std::exception&)
    {
        nCode = k_nInternalError;
        strFault = "the server could not complete " + incoming.strMethod;
    }
    if (incoming.bRequest)
        SendError(incoming.id, nCode, strFault);
    else
        Notify("window/logMessage", {{"type", 2}, {"message", strFault}});
}

// A second initialize is refused. Positions are counted in UTF-8 only if the client lists it, and
// in UTF-16 otherwise. Sync kind 2 announces incremental changes, which DidChange applies as
// ranges.
json Server::Initialize(json& params)
{
    if (m_bInitialized)
        throw RpcError{k_nInvalidRequest, "the server is already initialized"};
    m_bInitialized = true;
    const json encodings =
        params.value("/capabilities/general/positionEncodings"_json_pointer, json::array());
    // m_bUtf8 decides the units of every position read or sent afterwards.
    m_bUtf8 = std::find(encodings.begin(), encodings.end(), "utf-8") != encodings.end();
    m_bSnippets = params.value(
        "/capabilities/textDocument/completion/completionItem/snippetSupport"_json_pointer, false);
    return {
        {"capabilities",
         {{"positionEncoding", m_bUtf8 ? "utf-8" : "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
          {"hoverProvider", true},
          {"completionProvider", {{"triggerCharacters", {"(", ","}}}},
          {"definitionProvider", true},
          {"documentSymbolProvider", true}}},
        {"serverInfo", {{"name", "tablewright-lsp"}, {"version", "0.1.0"}}},
    };
}

json Server::Initialized(json&)
{
    return nullptr;
}

json Server::Shutdown(json&)
{
    m_bShutdown = true;
    return nullptr;
}

json Server::Exit(json&)
{
    m_bExit = true;
    return nullptr;
}

json Server::Ignore(json&)
{
    return nullptr;
}

// UriToPath runs before the map is touched, so a bad URI throws without leaving a half-filled
// entry. Opening a URI that is already open replaces its entry.
json Server::DidOpen(json& params)
{
    json& item = params.at("textDocument");
    const std::string strUri = item.at("uri");
    const std::string strPath = UriToPath(strUri);
    // Moved, not copied: a document may be tens of megabytes.
    std::string strText = std::move(item.at("text").get_ref<std::string&>());
    Document& doc = m_mapDocuments[strUri];
    doc.strUri = strUri;
    doc.strPath = strPath;
    doc.strText = std::move(strText);
    // Unlike an edit, an open is analysed and published at once.
    doc.lines.Fill(doc.strText);
    Analyse(doc);
    // Documents that include it read its text from the editor from now on.
    MarkIncludersStale(strPath);
    return nullptr;
}

json Server::DidChange(json& params)
{
    Document& doc = OpenDocument(params);
    // Changes are applied in order, each in positions of the text the previous one left, so the
    // line index is rebuilt after every change.
    for (json& change : params.at("contentChanges"))
    {
        if (!change.contains("range"))
        {
            doc.strText = std::move(change.at("text").get_ref<std::string&>());
            doc.lines.Fill(doc.strText);
            continue;
        }
        const json& range = change.at("range");
        // OffsetOf reads a "position" member, so each end of the range is wrapped in one. The end
        // is clamped to the begin, so a reversed range becomes an insertion.
        const size_t iBegin = OffsetOf(doc, {{"position", range.at("start")}});
        const size_t iEnd = std::max(iBegin, OffsetOf(doc, {{"position", range.at("end")}}));
        doc.strText.replace(iBegin, iEnd - iBegin, change.at("text").get_ref<const std::string&>());
        doc.lines.Fill(doc.strText);
    }
    // Checked when the input falls idle or a request needs it: a burst of edits
    // costs one check. Documents that include this one read its new text.
    doc.bStale = true;
    MarkIncludersStale(doc.strPath);
    return nullptr;
}

// A FileIndex above 0 means the other document's last analysis read strPath. Index 0 is the
// document itself, and documents with the same path are skipped.
void Server::MarkIncludersStale(const std::string& strPath)
{
    for (auto& [strUri, other] : m_mapDocuments)
    {
        if (other.strPath != strPath && other.analysis.FileIndex(strPath) > 0)
            other.bStale = true;
    }
}

void Server::CheckStaleDocuments()
{
    for (auto& [strUri, doc] : m_mapDocuments)
    {
        if (doc.bStale)
        {
            doc.bStale = false;
            Analyse(doc);
        }
    }
}

// The diagnostics this document published, both for other files and for itself, are cleared before
// its entry is removed.
json Server::DidClose(json& params)
{
    Document& doc = OpenDocument(params);
    for (const std::string& strUri : doc.setForeignUris)
        Notify("textDocument/publishDiagnostics",
               {{"uri", strUri}, {"diagnostics", json::array()}});
    Notify("textDocument/publishDiagnostics",
           {{"uri", doc.strUri}, {"diagnostics", json::array()}});
    // Copied first, because the erase destroys the entry that doc refers to.
    const std::string strPath = doc.strPath;
    m_mapDocuments.erase(doc.strUri);
    // Documents that include it read the saved file again.
    MarkIncludersStale(strPath);
    return nullptr;
}

// Throws InvalidParams for a URI that is not open.
Document& Server::OpenDocument(const json& params)
{
    const std::string strUri = params.at("textDocument").at("uri");
    const auto it = m_mapDocuments.find(strUri);
    if (it == m_mapDocuments.end())
        throw RpcError{k_nInvalidParams, "the document is not open: " + strUri};
    return it->second;
}

void Server::Analyse(Document& doc)
{
    // Gives the analysis the editor's text of any open document by path, so unsaved edits in
    // included files are seen; returns null for a path that no open document has.
    const TextLookup lookup = [this](const std::string& strPath) -> const std::string*
    {
        for (const auto& [strUri, open] : m_mapDocuments)
        {
            if (open.strPath == strPath)
                return &open.strText;
        }
        return nullptr;
    };
    AnalyseSchemaInto(doc.strPath, lookup, doc.analysis);
    Publish(doc);
}

// A file's text and lines, for placing diagnostics in a file that is not open.
struct Server::FileLines
{
    std::string strText;
    LineIndex lines;
    bool bRead = false;
};

void Server::Publish(Document& doc)
{
    const SchemaAnalysis& analysis = doc.analysis;
    // One array of diagnostics per file the analysis read; index 0 is the document itself.
    std::vector<json> rgDiagnostics(analysis.vecFiles.size(), json::array());
    // The text of other files, read from disk only where a diagnostic stands.
    std::vector<FileLines> rgFiles(analysis.vecFiles.size());
    const bool bAtInclude =
        std::any_of(analysis.vecDiagnostics.begin(), analysis.vecDiagnostics.end(),
                    [](const Diagnostic& diag) { return diag.bAtInclude; });
    for (const Diagnostic& diag : analysis.vecDiagnostics)
    {
        // An empty file name stands for the document itself. A file that is not in the list gives
        // a negative index and is skipped.
        const int iFile = diag.strFile.empty() ? 0 : analysis.FileIndex(diag.strFile);
        // A message about no line met in an included file shows on its inclusion.
        if (iFile < 0 || (diag.strFile.empty() && bAtInclude))
            continue;
        const size_t uFile = static_cast<size_t>(iFile);
        FileLines& file = rgFiles[uFile];
        // Another file is read at most once, and only when a diagnostic lands in it.
        if (uFile > 0 && !file.bRead)
        {
            file.strText = ReadFileText(analysis.vecFiles[uFile]);
            file.lines.Fill(file.strText);
            file.bRead = true;
        }
        rgDiagnostics[uFile].push_back(
            uFile == 0 ? DiagnosticJson(diag, analysis, doc.strText, doc.lines)
                       : DiagnosticJson(diag, analysis, file.strText, file.lines));
    }
    PublishPerFile(doc, rgDiagnostics);
}

json Server::DiagnosticJson(const Diagnostic& diag, const SchemaAnalysis& analysis,
                            const std::string& strText, const LineIndex& lines) const
{
    // Severity 1 marks an error and 2 a warning; the code is added only when the diagnostic has
    // one.
    json item = {{"range", RangeOf(diag, strText, lines)},
                 {"severity", diag.bError ? 1 : 2},
                 {"source", "tablewright"},
                 {"message", diag.strText}};
    if (!diag.strCode.empty())
        item["code"] = diag.strCode;
    const int iInner = diag.strInnerFile.empty() ? -1 : analysis.FileIndex(diag.strInnerFile);
    if (iInner >= 0 && diag.nInnerLine > 0)
    {
        item["message"] = diag.strText + " (in " + analysis.ShownPath(iInner) + "(" +
                          std::to_string(diag.nInnerLine) + "))";
        const json position = {{"line", diag.nInnerLine - 1}, {"character", 0}};
        item["relatedInformation"] = {{{"location",
                                        {{"uri", PathToUri(diag.strInnerFile)},
                                         {"range", {{"start", position}, {"end", position}}}}},
                                       {"message", diag.strText}}};
    }
    return item;
}

// Sends the diagnostics of the document and of the files it reads that are not
// open, and clears those of files it showed something in before and no longer does.
void Server::PublishPerFile(Document& doc, std::vector<json>& rgDiagnostics)
{
    const SchemaAnalysis& analysis = doc.analysis;
    std::set<std::string> setForeign;
    for (size_t iFile = 0; iFile < analysis.vecFiles.size(); ++iFile)
    {
        // File 0 is always published, even when empty, so its old diagnostics are cleared.
        const std::string strUri = iFile == 0 ? doc.strUri : PathToUri(analysis.vecFiles[iFile]);
        if (iFile > 0)
        {
            // An open document publishes its own; so does a file with nothing to show
            // unless it showed something before.
            if (m_mapDocuments.count(strUri) ||
                (rgDiagnostics[iFile].empty() && !doc.setForeignUris.count(strUri)))
                continue;
            // Only files that show something now are remembered; a file published empty just to
            // clear it is not.
            if (!rgDiagnostics[iFile].empty())
                setForeign.insert(strUri);
        }
        Notify("textDocument/publishDiagnostics",
               {{"uri", strUri}, {"diagnostics", std::move(rgDiagnostics[iFile])}});
    }
    // A file shown before that the analysis no longer reads at all is cleared here. Files still
    // read were already handled by the loop above.
    for (const std::string& strUri : doc.setForeignUris)
    {
        if (!setForeign.count(strUri) && analysis.FileIndex(UriToPath(strUri)) < 0)
            Notify("textDocument/publishDiagnostics",
                   {{"uri", strUri}, {"diagnostics", json::array()}});
    }
    doc.setForeignUris = std::move(setForeign);
}

// The position's units depend on m_bUtf8.
json Server::PositionJson(const std::string& strText, const LineIndex& lines, size_t iOffset) const
{
    const TextPosition position = PositionOf(strText, lines, iOffset, m_bUtf8);
    return {{"line", position.nLine}, {"character", position.nCharacter}};
}

// The compiler counts lines by their line feeds; the range is placed on the
// editor's lines, which a carriage return alone also ends.
json Server::RangeOf(const Diagnostic& diag, const std::string& strText,
                     const LineIndex& lines) const
{
    // diag.nLine is 1-based, and values below 1 are placed on the first line.
    const auto [iLineBegin, iLineEnd] =
        lines.CompilerLine(strText, static_cast<size_t>(std::max(diag.nLine, 1) - 1));
    const std::string_view line =
        std::string_view(strText).substr(iLineBegin, iLineEnd - iLineBegin);
    const auto [iBegin, iEnd] = AnchorColumns(diag, line);
    return {{"start", PositionJson(strText, lines, iLineBegin + iBegin)},
            {"end", PositionJson(strText, lines, iLineBegin + iEnd)}};
}

TextPosition Server::PositionParam(const json& params) const
{
    const json& position = params.at("position");
    const json& line = position.at("line");
    const json& character = position.at("character");
    // Both fields are checked before get<size_t>, since a negative value would otherwise wrap to a
    // huge offset.
    if (!line.is_number_integer() || !character.is_number_integer())
        throw RpcError{k_nInvalidParams, "a position's line and character are whole numbers"};
    if (line.get<long long>() < 0 || character.get<long long>() < 0)
        throw RpcError{k_nInvalidParams, "a position is never negative"};
    return {line.get<size_t>(), character.get<size_t>()};
}

size_t Server::OffsetOf(const Document& doc, const json& params) const
{
    return lsp::OffsetOf(doc.strText, doc.lines, PositionParam(params), m_bUtf8);
}

// Gives the 1-based compiler line. A position past the last editor line gives INT32_MAX, a line
// after every other.
int Server::CompilerLineOf(const Document& doc, const json& params) const
{
    const TextPosition position = PositionParam(params);
    if (position.nLine >= doc.lines.EditorLines())
        return INT32_MAX;
    return static_cast<int>(doc.lines.CompilerLineOf(position.nLine)) + 1;
}

// In the document itself, the compiler line is mapped through the line index to an editor
// position. In any other file, whose text is not at hand, it becomes line nLine - 1, character 0.
json Server::Location(const Document& doc, int iFile, int nLine) const
{
    const SchemaAnalysis& analysis = doc.analysis;
    json position = {{"line", std::max(nLine, 1) - 1}, {"character", 0}};
    if (iFile == 0)
        position = PositionJson(
            doc.strText, doc.lines,
            doc.lines.CompilerLine(doc.strText, static_cast<size_t>(std::max(nLine, 1) - 1)).first);
    return {{"uri", PathToUri(analysis.vecFiles[static_cast<size_t>(iFile)])},
            {"range", {{"start", position}, {"end", position}}}};
}

// A word that names a directive shows that directive's signature and summary. Inside a directive's
// list, the word is resolved by its parameter's role: a field or column in the table that encloses
// the cursor's line, a referenced column, or a table. Failing that, the role and parameter number
// are shown. Null when nothing applies.
json Server::Hover(json& params)
{
    const Document& doc = OpenDocument(params);
    const CursorContext ctx = ContextAt(doc.strText, OffsetOf(doc, params));
    const int nLine = CompilerLineOf(doc, params);
    std::string strMarkdown;
    if (const DirectiveDef* pDef = LookupDirective(ctx.strWord))
    {
        strMarkdown = "```\n" + Signature(*pDef) + "\n```\n" + pDef->pszSummary;
    }
    else if (ctx.pDef && !ctx.strWord.empty())
    {
        const std::string strRole = ParamRoles(*ctx.pDef).At(ctx.iParam);
        const SchemaAnalysis& analysis = doc.analysis;
        const TableInfo* pTable = analysis.TableAt(0, nLine);
        const ColumnInfo* pColumn = nullptr;
        if (pTable && strRole == "field")
            pColumn = analysis.FindField(*pTable, ctx.strWord);
        else if (pTable && strRole == "column")
            pColumn = analysis.FindColumn(*pTable, ctx.strWord);
        else if (strRole == "ref_column" && ctx.vecParamsBefore.size() >= 3)
        {
            // The third parameter before the cursor names the referenced table.
            const TableInfo* pRef = analysis.FindTable(ctx.vecParamsBefore[2]);
            pColumn = pRef ? analysis.FindColumn(*pRef, ctx.strWord) : nullptr;
            pTable = pRef;
        }
        if (pColumn && pTable)
        {
            strMarkdown = "field `" + pColumn->strField + "`";
            if (!pColumn->strColumn.empty())
                strMarkdown += ", column `" + pColumn->strColumn + "`";
            strMarkdown += " of table `" + pTable->strName + "`\n\n`" + pColumn->pszDirective;
            strMarkdown += pColumn->strType.empty() ? "`" : "`, `" + pColumn->strType + "`";
        }
        else if (const TableInfo* pNamed =
                     strRole == "table" ? analysis.FindTable(ctx.strWord) : nullptr)
        {
            strMarkdown = "table `" + pNamed->strName + "` (" + pNamed->pszDirective + ", " +
                          std::to_string(pNamed->cColumns) + " columns)";
        }
        else if (!strRole.empty())
        {
            // The parameter is numbered from 1, as in "`table`: parameter 2 of `NAME(a, b)`".
            strMarkdown = "`" + strRole + "`: parameter " + std::to_string(ctx.iParam + 1) +
                          " of `" + Signature(*ctx.pDef) + "`";
        }
    }
    if (strMarkdown.empty())
        return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", strMarkdown}}}};
}

// Every directive, with placeholders for its parameters where the editor takes
// snippets.
json Server::DirectiveItems() const
{
    json items = json::array();
    // k_rgDirectives ends at an entry with a null handler.
    for (const DirectiveDef* pDef = k_rgDirectives; pDef->pfnHandler; ++pDef)
    {
        json item = {{"label", pDef->pszName},
                     {"kind", k_nCompletionFunction},
                     {"detail", Signature(*pDef)},
                     {"documentation", pDef->pszSummary}};
        const ParamRoles roles(*pDef);
        if (m_bSnippets && !roles.vecNames.empty())
        {
            // A directive with the roles field and type gives "NAME(${1:field}, ${2:type})";
            // format 2 marks the text as a snippet.
            std::string strSnippet = std::string(pDef->pszName) + "(";
            for (size_t i = 0; i < roles.vecNames.size(); ++i)
                strSnippet += (i ? ", ${" : "${") + std::to_string(i + 1) + ":" + roles.At(i) + "}";
            item["insertText"] = strSnippet + ")";
            item["insertTextFormat"] = 2;
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Outside any directive list, every directive is offered. Inside one, the keywords for the
// parameter's role are offered (for the named directive only, where a set names one), plus the
// enclosing table's fields or columns, its keys for an index, or every table for a table role.
json Server::Completion(json& params)
{
    const Document& doc = OpenDocument(params);
    const CursorContext ctx = ContextAt(doc.strText, OffsetOf(doc, params));
    const int nLine = CompilerLineOf(doc, params);
    json items = json::array();
    auto add = [&](const std::string& strLabel, int nKind, const std::string& strDetail) {
        items.push_back({{"label", strLabel}, {"kind", nKind}, {"detail", strDetail}});
    };

    if (!ctx.pDef)
        return DirectiveItems();

    const std::string strRole = ParamRoles(*ctx.pDef).At(ctx.iParam);
    for (const KeywordSet& set : k_rgKeywordSets)
    {
        if (strRole == set.pszParam &&
            (!set.pszDirective || std::strcmp(set.pszDirective, ctx.pDef->pszName) == 0))
        {
            for (const char* pszWord : set.vecWords)
                add(pszWord, k_nCompletionKeyword, strRole);
        }
    }
    const TableInfo* pTable = doc.analysis.TableAt(0, nLine);
    if (pTable && (strRole == "field" || strRole == "column"))
    {
        for (const ColumnInfo& column : doc.analysis.ColumnsOf(*pTable))
            add(strRole == "field" ? column.strField : column.strColumn, k_nCompletionField,
                std::string(column.pszDirective) + " " + column.strType);
    }
    if (pTable && strRole == "index")
    {
        for (const NamedLine& key : doc.analysis.KeysOf(*pTable))
            add(key.strName, k_nCompletionValue, key.pszDirective);
    }
    if (strRole == "table")
    {
        for (const TableInfo& table : doc.analysis.vecTables)
            add(table.strName, k_nCompletionClass, table.pszDirective);
    }
    return items;
}

// A path parameter leads to the file that the include on the cursor's line reads. Otherwise the
// table comes from the word itself, from the third earlier parameter for ref_column, or from the
// table that encloses the line; the result points at the column's line, or at the table's own
// line.
json Server::Definition(json& params)
{
    const Document& doc = OpenDocument(params);
    const CursorContext ctx = ContextAt(doc.strText, OffsetOf(doc, params));
    const int nLine = CompilerLineOf(doc, params);
    if (!ctx.pDef || ctx.strWord.empty())
        return nullptr;
    const SchemaAnalysis& analysis = doc.analysis;
    const std::string strRole = ParamRoles(*ctx.pDef).At(ctx.iParam);
    if (strRole == "path")
    {
        for (const IncludeInfo& include : analysis.vecIncludes)
        {
            // Only includes written in the document itself (file 0) are considered.
            if (include.iFile == 0 && include.nLine == nLine)
                return Location(doc, include.iTarget, 1);
        }
        return nullptr;
    }
    const TableInfo* pTable = analysis.TableAt(0, nLine);
    const ColumnInfo* pColumn = nullptr;
    if (strRole == "table")
        pTable = analysis.FindTable(ctx.strWord);
    else if (strRole == "ref_column" && ctx.vecParamsBefore.size() >= 3)
        pTable = analysis.FindTable(ctx.vecParamsBefore[2]);
    if (!pTable)
        return nullptr;
    if (strRole == "field")
        pColumn = analysis.FindField(*pTable, ctx.strWord);
    else if (strRole == "column" || strRole == "ref_column")
        pColumn = analysis.FindColumn(*pTable, ctx.strWord);
    else if (strRole != "table")
        return nullptr;
    if (strRole != "table" && !pColumn)
        return nullptr;
    return Location(doc, pTable->iFile, pColumn ? pColumn->nLine : pTable->nLine);
}

json Server::DocumentSymbol(json& params)
{
    const Document& doc = OpenDocument(params);
    m_vecResultJson = OutlineJson(doc.analysis, doc.strText, doc.lines, m_bUtf8);
    // The discarded value tells Invoke to stream the pieces through SendResultJson instead of
    // building one large json value.
    return json(json::value_t::discarded);
}

void Server::Send(const json& message)
{
    // The replace handler substitutes invalid UTF-8 instead of throwing. Content-Length counts the
    // bytes of the dumped body.
    const std::string strBody = message.dump(-1, ' ', false, json::error_handler_t::replace);
    m_out << "Content-Length: " << strBody.size() << "\r\n\r\n" << strBody;
    m_out.flush();
}

void Server::SendResult(const json& id, const json& result)
{
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void Server::SendResultJson(const json& id, std::vector<std::string>&& vecResultJson)
{
    const std::string strHead =
        "{\"jsonrpc\":\"2.0\",\"id\":" + id.dump(-1, ' ', false, json::error_handler_t::replace) +
        ",\"result\":";
    // The head, every piece, and 1 for the closing brace. Each piece is freed as soon as it is
    // written.
    size_t cbBody = strHead.size() + 1;
    for (const std::string& strPiece : vecResultJson)
        cbBody += strPiece.size();
    m_out << "Content-Length: " << cbBody << "\r\n\r\n" << strHead;
    for (std::string& strPiece : vecResultJson)
    {
        m_out << strPiece;
        std::string().swap(strPiece);
    }
    m_out << '}';
    m_out.flush();
    vecResultJson.clear();
}

void Server::SendError(const json& id, int nCode, const std::string& strMessage)
{
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", nCode}, {"message", strMessage}}}});
}

void Server::Notify(const char* pszMethod, const json& params)
{
    Send({{"jsonrpc", "2.0"}, {"method", pszMethod}, {"params", params}});
}

// Prints each diagnostic in reading order. Returns 1 if any error was found, or if bFailOnTraps is
// set and a code starts with "TWT"; otherwise returns 0.
int CheckCommand(const std::string& strSchemaPath, std::ostream& out, bool bFailOnTraps)
{
    // The path in the compiler's own form, as its command line takes it.
    const SchemaAnalysis analysis =
        AnalyseSchemaAsGiven(platform::ToolPath(strSchemaPath.c_str()), nullptr);
    bool bTrap = false;
    for (const Diagnostic* pDiag : InReadingOrder(analysis))
    {
        out << pDiag->strPrinted << "\n";
        // rfind from position 0 matches only at the start, so this is a starts-with test.
        bTrap = bTrap || pDiag->strCode.rfind("TWT", 0) == 0;
    }
    return analysis.bHasError || (bFailOnTraps && bTrap) ? 1 : 0;
}

} // namespace lsp
