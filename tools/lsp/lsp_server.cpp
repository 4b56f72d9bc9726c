#include "lsp_server.h"

#include "platform/platform.h"
#include "reader/directive_table.h"
#include "text_position.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace lsp
{
namespace
{

constexpr int k_nParseError = -32700;
constexpr int k_nInvalidRequest = -32600;
constexpr int k_nMethodNotFound = -32601;
constexpr int k_nInvalidParams = -32602;
constexpr int k_nInternalError = -32603;
constexpr int k_nServerNotInitialized = -32002;

// Larger bodies are refused and skipped.
constexpr size_t k_cbBodyMax = 512u * 1024 * 1024;

// The words a parameter takes, by its name; a directive name before the
// parameter name narrows the match.
struct KeywordSet
{
    const char* pszDirective; // null for any
    const char* pszParam;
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
constexpr int k_nSymbolFile = 1;
constexpr int k_nSymbolClass = 5;
constexpr int k_nSymbolField = 8;
constexpr int k_nSymbolFunction = 12;
constexpr int k_nSymbolStruct = 23;
constexpr int k_nSymbolKey = 20;
constexpr int k_nCompletionKeyword = 14;
constexpr int k_nCompletionField = 5;
constexpr int k_nCompletionClass = 7;
constexpr int k_nCompletionFunction = 3;
constexpr int k_nCompletionValue = 12;

bool IsWordChar(char ch)
{
    return !std::strchr(" \t\r\n(),\"/", ch);
}

std::string Signature(const DirectiveDef& def)
{
    return *def.pszParams ? std::string(def.pszName) + "(" + def.pszParams + ")" : def.pszName;
}

// Where the cursor stands: the word under it, and the directive call whose list
// holds it with the index of the parameter.
struct CursorContext
{
    std::string strWord;
    const DirectiveDef* pDef = nullptr;
    size_t iParam = 0;
    std::vector<std::string> vecParamsBefore;
};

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
    while (iName > 0 && (std::isupper(static_cast<unsigned char>(strText[iName - 1])) ||
                         strText[iName - 1] == '_'))
        --iName;
    ctx.pDef = LookupDirective(strText.substr(iName, iOpen - iName));
    if (!ctx.pDef)
        return ctx;
    // A comma, or a line end, after a word ends a parameter.
    std::string strParam;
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

std::string FileText(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::stringstream stream;
    stream << file.rdbuf();
    return stream.str();
}

// The byte range on a line that a diagnostic points at.
std::pair<size_t, size_t> AnchorColumns(const Diagnostic& diag, std::string_view line)
{
    const size_t iFirst = line.find_first_not_of(" \t");
    const size_t iLast = line.find_last_not_of(" \t");
    const std::pair<size_t, size_t> whole = iFirst == std::string_view::npos
                                                ? std::make_pair(size_t(0), size_t(0))
                                                : std::make_pair(iFirst, iLast + 1);
    switch (diag.eAnchor)
    {
    case Anchor::Word:
    {
        const size_t i = line.find(diag.strAnchor);
        return i == std::string_view::npos || diag.strAnchor.empty()
                   ? whole
                   : std::make_pair(i, i + diag.strAnchor.size());
    }
    case Anchor::LoneSlash:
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

const Server::Method Server::k_rgMethods[] = {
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

bool ReadMessage(std::istream& in, std::string& strBody, bool& bFramingError)
{
    static const char k_szLength[] = "content-length:";
    bFramingError = false;
    long long cbLength = -1;
    std::string strLine;
    bool bAnyHeader = false;
    while (std::getline(in, strLine))
    {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (strLine.empty())
        {
            if (!bAnyHeader)
                continue; // blank lines between messages
            break;
        }
        bAnyHeader = true;
        std::string strLower = strLine;
        std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        // Taken wherever it stands on the line: after a body shorter than its
        // header said, the rest of it runs into the next header line.
        const size_t iHeader = strLower.rfind(k_szLength);
        if (iHeader == std::string::npos)
            continue;
        const std::string strValue = strLine.substr(iHeader + sizeof(k_szLength) - 1);
        char* pszEnd = nullptr;
        const long long cb = std::strtoll(strValue.c_str(), &pszEnd, 10);
        const bool bDigits = pszEnd != strValue.c_str() &&
                             std::string(pszEnd).find_first_not_of(" \t") == std::string::npos;
        cbLength = bDigits && cb >= 0 ? cb : -2;
    }
    if (!in)
        return false;
    strBody.clear();
    if (cbLength < 0 || static_cast<unsigned long long>(cbLength) > k_cbBodyMax)
    {
        bFramingError = true;
        if (cbLength > 0)
            in.ignore(cbLength);
        return static_cast<bool>(in);
    }
    strBody.resize(static_cast<size_t>(cbLength));
    in.read(strBody.data(), cbLength);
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

int Server::Run(std::istream& in)
{
    std::string strBody;
    bool bFramingError = false;
    while (!m_bExit && ReadMessage(in, strBody, bFramingError))
    {
        if (bFramingError)
            SendError(nullptr, k_nParseError, "a message without a usable Content-Length header");
        else
            HandleMessage(std::move(strBody));
        if (in.rdbuf()->in_avail() <= 0)
            CheckStaleDocuments();
    }
    return m_bExit && m_bShutdown ? 0 : 1;
}

void Server::HandleMessage(std::string&& strBody)
{
    json message;
    try
    {
        message = json::parse(strBody);
        std::string().swap(strBody);
    }
    catch (const json::exception&)
    {
        SendError(nullptr, k_nParseError, "the message is no valid JSON");
        return;
    }
    const bool bValidId = message.is_object() && message.contains("id") &&
                          (message["id"].is_number_integer() || message["id"].is_string());
    const json id = bValidId ? message["id"] : json(nullptr);
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string())
    {
        // A response to a request of ours (none is sent) needs no answer.
        if (!(message.is_object() && message.contains("id") &&
              (message.contains("result") || message.contains("error"))))
            SendError(id, k_nInvalidRequest, "a request needs a method");
        return;
    }
    const std::string strMethod = message["method"];
    const bool bRequest = message.contains("id");
    if (bRequest && !bValidId)
    {
        SendError(nullptr, k_nInvalidRequest, "a request id is a number or a string");
        return;
    }
    const Method* pMethod = nullptr;
    for (const Method& method : k_rgMethods)
    {
        if (strMethod == method.pszName)
            pMethod = &method;
    }
    if (!m_bInitialized && strMethod != "initialize" && strMethod != "exit")
    {
        if (bRequest)
            SendError(id, k_nServerNotInitialized, "the server is not initialized");
        return;
    }
    if (m_bShutdown && strMethod != "exit")
    {
        if (bRequest)
            SendError(id, k_nInvalidRequest, "the server is shut down");
        return;
    }
    if (!pMethod)
    {
        if (bRequest)
            SendError(id, k_nMethodNotFound, "unknown method: " + strMethod);
        return;
    }
    json params = message.contains("params") ? std::move(message["params"]) : json::object();
    // Anything but another edit sees every document checked.
    if (strMethod != "textDocument/didChange")
        CheckStaleDocuments();
    try
    {
        const json result = (this->*pMethod->pfnHandler)(params);
        if (bRequest)
            SendResult(id, result);
    }
    catch (const RpcError& error)
    {
        if (bRequest)
            SendError(id, error.nCode, error.strMessage);
        else
            Notify("window/logMessage", {{"type", 2}, {"message", error.strMessage}});
    }
    catch (const json::exception& error)
    {
        if (bRequest)
            SendError(id, k_nInvalidParams, std::string("invalid parameters: ") + error.what());
        else
            Notify("window/logMessage", {{"type", 2},
                                         {"message", std::string("invalid parameters of ") +
                                                         strMethod + ": " + error.what()}});
    }
    catch (const std::exception& error)
    {
        if (bRequest)
            SendError(id, k_nInternalError, error.what());
    }
}

json Server::Initialize(json& params)
{
    if (m_bInitialized)
        throw RpcError{k_nInvalidRequest, "the server is already initialized"};
    m_bInitialized = true;
    const json encodings =
        params.value("/capabilities/general/positionEncodings"_json_pointer, json::array());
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
    FillLineStarts(doc.strText, doc.vecLineStarts);
    Analyse(doc);
    return nullptr;
}

json Server::DidChange(json& params)
{
    Document& doc = OpenDocument(params);
    for (json& change : params.at("contentChanges"))
    {
        if (!change.contains("range"))
        {
            doc.strText = std::move(change.at("text").get_ref<std::string&>());
            FillLineStarts(doc.strText, doc.vecLineStarts);
            continue;
        }
        const size_t iBegin = OffsetOf(doc, change.at("range").at("start"));
        const size_t iEnd = std::max(iBegin, OffsetOf(doc, change.at("range").at("end")));
        doc.strText.replace(iBegin, iEnd - iBegin, change.at("text").get<std::string>());
        FillLineStarts(doc.strText, doc.vecLineStarts);
    }
    // Checked when the input falls idle or a request needs it: a burst of edits
    // costs one check. Documents that include this one read its new text.
    doc.bStale = true;
    for (auto& [strUri, other] : m_mapDocuments)
    {
        if (&other != &doc && other.analysis.FileIndex(doc.strPath) > 0)
            other.bStale = true;
    }
    return nullptr;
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

json Server::DidClose(json& params)
{
    Document& doc = OpenDocument(params);
    for (const std::string& strUri : doc.setForeignUris)
        Notify("textDocument/publishDiagnostics",
               {{"uri", strUri}, {"diagnostics", json::array()}});
    Notify("textDocument/publishDiagnostics",
           {{"uri", doc.strUri}, {"diagnostics", json::array()}});
    m_mapDocuments.erase(doc.strUri);
    return nullptr;
}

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

void Server::Publish(Document& doc)
{
    const SchemaAnalysis& analysis = doc.analysis;
    std::vector<json> rgDiagnostics(analysis.vecFiles.size(), json::array());
    // The text of other files, read from disk only where a diagnostic stands.
    std::vector<std::string> rgTexts(analysis.vecFiles.size());
    std::vector<std::vector<size_t>> rgLineStarts(analysis.vecFiles.size());
    auto textOf = [&](size_t uFile) -> const std::string&
    { return uFile == 0 ? doc.strText : rgTexts[uFile]; };
    auto lineStartsOf = [&](size_t uFile) -> const std::vector<size_t>&
    { return uFile == 0 ? doc.vecLineStarts : rgLineStarts[uFile]; };
    const bool bProjected =
        std::any_of(analysis.vecDiagnostics.begin(), analysis.vecDiagnostics.end(),
                    [](const Diagnostic& diag) { return diag.nInnerLine > 0; });
    for (const Diagnostic& diag : analysis.vecDiagnostics)
    {
        const int iFile = diag.strFile.empty() ? 0 : analysis.FileIndex(diag.strFile);
        if (iFile < 0 || (diag.strFile.empty() && bProjected))
            continue;
        const size_t uFile = static_cast<size_t>(iFile);
        if (uFile > 0 && rgLineStarts[uFile].empty())
        {
            rgTexts[uFile] = FileText(analysis.vecFiles[uFile]);
            rgLineStarts[uFile] = LineStarts(rgTexts[uFile]);
        }
        json item = {{"range", RangeOf(diag, textOf(uFile), lineStartsOf(uFile))},
                     {"severity", diag.bError ? 1 : 2},
                     {"source", "tablewright"},
                     {"message", diag.strText}};
        if (!diag.strCode.empty())
            item["code"] = diag.strCode;
        if (diag.nInnerLine > 0)
        {
            item["message"] = diag.strText + " (in " + diag.strInnerFile + "(" +
                              std::to_string(diag.nInnerLine) + "))";
            item["relatedInformation"] = {
                {{"location",
                  {{"uri", PathToUri(diag.strInnerFile)},
                   {"range",
                    {{"start", {{"line", diag.nInnerLine - 1}, {"character", 0}}},
                     {"end", {{"line", diag.nInnerLine - 1}, {"character", 0}}}}}}},
                 {"message", diag.strText}}};
        }
        rgDiagnostics[uFile].push_back(std::move(item));
    }

    std::set<std::string> setForeign;
    for (size_t iFile = 0; iFile < analysis.vecFiles.size(); ++iFile)
    {
        const std::string strUri = iFile == 0 ? doc.strUri : PathToUri(analysis.vecFiles[iFile]);
        if (iFile > 0)
        {
            // An open document publishes its own; so does a file with nothing to show
            // unless it showed something before.
            if (m_mapDocuments.count(strUri) ||
                (rgDiagnostics[iFile].empty() && !doc.setForeignUris.count(strUri)))
                continue;
            if (!rgDiagnostics[iFile].empty())
                setForeign.insert(strUri);
        }
        Notify("textDocument/publishDiagnostics",
               {{"uri", strUri}, {"diagnostics", std::move(rgDiagnostics[iFile])}});
    }
    for (const std::string& strUri : doc.setForeignUris)
    {
        if (!setForeign.count(strUri) && analysis.FileIndex(UriToPath(strUri)) < 0)
            Notify("textDocument/publishDiagnostics",
                   {{"uri", strUri}, {"diagnostics", json::array()}});
    }
    doc.setForeignUris = std::move(setForeign);
}

json Server::PositionAt(const std::string& strText, const std::vector<size_t>& vecLineStarts,
                        int iLine, size_t iColumnBytes) const
{
    const std::string_view line = LineText(strText, vecLineStarts, static_cast<size_t>(iLine));
    return {{"line", iLine}, {"character", UnitsBefore(line, iColumnBytes, m_bUtf8)}};
}

json Server::RangeOf(const Diagnostic& diag, const std::string& strText,
                     const std::vector<size_t>& vecLineStarts) const
{
    const int iLine = std::max(diag.nLine, 1) - 1;
    const std::string_view line = LineText(strText, vecLineStarts, static_cast<size_t>(iLine));
    const auto [iBegin, iEnd] = AnchorColumns(diag, line);
    return {{"start", PositionAt(strText, vecLineStarts, iLine, iBegin)},
            {"end", PositionAt(strText, vecLineStarts, iLine, iEnd)}};
}

size_t Server::OffsetOf(const Document& doc, const json& position) const
{
    const long long nLine = position.at("line").get<long long>();
    const long long nCharacter = position.at("character").get<long long>();
    if (nLine < 0 || nCharacter < 0)
        throw RpcError{k_nInvalidParams, "a position is never negative"};
    if (static_cast<size_t>(nLine) >= doc.vecLineStarts.size())
        return doc.strText.size();
    const std::string_view line =
        LineText(doc.strText, doc.vecLineStarts, static_cast<size_t>(nLine));
    return doc.vecLineStarts[static_cast<size_t>(nLine)] +
           BytesBefore(line, static_cast<size_t>(nCharacter), m_bUtf8);
}

json Server::Location(int iFile, const SchemaAnalysis& analysis, int nLine) const
{
    const json position = {{"line", std::max(nLine, 1) - 1}, {"character", 0}};
    return {{"uri", PathToUri(analysis.vecFiles[static_cast<size_t>(iFile)])},
            {"range", {{"start", position}, {"end", position}}}};
}

json Server::Hover(json& params)
{
    const Document& doc = OpenDocument(params);
    const size_t iOffset = OffsetOf(doc, params.at("position"));
    const CursorContext ctx = ContextAt(doc.strText, iOffset);
    const int nLine = params.at("position").at("line").get<int>() + 1;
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
            strMarkdown = "`" + strRole + "`: parameter " + std::to_string(ctx.iParam + 1) +
                          " of `" + Signature(*ctx.pDef) + "`";
        }
    }
    if (strMarkdown.empty())
        return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", strMarkdown}}}};
}

json Server::Completion(json& params)
{
    const Document& doc = OpenDocument(params);
    const size_t iOffset = OffsetOf(doc, params.at("position"));
    const CursorContext ctx = ContextAt(doc.strText, iOffset);
    const int nLine = params.at("position").at("line").get<int>() + 1;
    json items = json::array();
    auto add = [&](const std::string& strLabel, int nKind, const std::string& strDetail) {
        items.push_back({{"label", strLabel}, {"kind", nKind}, {"detail", strDetail}});
    };

    if (!ctx.pDef)
    {
        for (const DirectiveDef* pDef = k_rgDirectives; pDef->pfnHandler; ++pDef)
        {
            json item = {{"label", pDef->pszName},
                         {"kind", k_nCompletionFunction},
                         {"detail", Signature(*pDef)},
                         {"documentation", pDef->pszSummary}};
            const ParamRoles roles(*pDef);
            if (m_bSnippets && !roles.vecNames.empty())
            {
                std::string strSnippet = std::string(pDef->pszName) + "(";
                for (size_t i = 0; i < roles.vecNames.size(); ++i)
                    strSnippet +=
                        (i ? ", ${" : "${") + std::to_string(i + 1) + ":" + roles.At(i) + "}";
                item["insertText"] = strSnippet + ")";
                item["insertTextFormat"] = 2;
            }
            items.push_back(std::move(item));
        }
        return items;
    }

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

json Server::Definition(json& params)
{
    const Document& doc = OpenDocument(params);
    const size_t iOffset = OffsetOf(doc, params.at("position"));
    const CursorContext ctx = ContextAt(doc.strText, iOffset);
    const int nLine = params.at("position").at("line").get<int>() + 1;
    if (!ctx.pDef || ctx.strWord.empty())
        return nullptr;
    const SchemaAnalysis& analysis = doc.analysis;
    const std::string strRole = ParamRoles(*ctx.pDef).At(ctx.iParam);
    if (strRole == "path")
    {
        for (const IncludeInfo& include : analysis.vecIncludes)
        {
            if (include.iFile == 0 && include.nLine == nLine)
                return Location(include.iTarget, analysis, 1);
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
    return Location(pTable->iFile, analysis, pColumn ? pColumn->nLine : pTable->nLine);
}

json Server::DocumentSymbol(json& params)
{
    const Document& doc = OpenDocument(params);
    const SchemaAnalysis& analysis = doc.analysis;
    auto range = [&](int nLine, int nEndLine)
    {
        const int iEnd = std::max(nEndLine, nLine) - 1;
        const std::string_view line =
            LineText(doc.strText, doc.vecLineStarts, static_cast<size_t>(iEnd));
        return json{{"start", {{"line", nLine - 1}, {"character", 0}}},
                    {"end", PositionAt(doc.strText, doc.vecLineStarts, iEnd, line.size())}};
    };
    auto symbol = [&](const std::string& strName, const std::string& strDetail, int nKind,
                      int nLine, int nEndLine)
    {
        const json r = range(nLine, nEndLine);
        return json{{"name", strName.empty() ? std::string("(unnamed)") : strName},
                    {"detail", strDetail},
                    {"kind", nKind},
                    {"range", r},
                    {"selectionRange", range(nLine, nLine)}};
    };
    json symbols = json::array();
    for (const TableInfo& table : analysis.vecTables)
    {
        if (table.iFile != 0)
            continue;
        json item =
            symbol(table.strName, table.pszDirective,
                   std::strcmp(table.pszDirective, "START_TABLE_STATS") == 0 ? k_nSymbolStruct
                                                                             : k_nSymbolClass,
                   table.nLine, table.nEndLine);
        json children = json::array();
        for (const ColumnInfo& column : analysis.ColumnsOf(table))
            children.push_back(symbol(column.strField,
                                      std::string(column.pszDirective) + " " + column.strType,
                                      k_nSymbolField, column.nLine, column.nLine));
        for (const NamedLine& key : analysis.KeysOf(table))
            children.push_back(
                symbol(key.strName, key.pszDirective, k_nSymbolKey, key.nLine, key.nLine));
        item["children"] = std::move(children);
        symbols.push_back(std::move(item));
    }
    for (const BodyInfo& body : analysis.vecBodies)
    {
        if (body.iFile == 0)
            symbols.push_back(symbol(body.strName, body.pszDirective, k_nSymbolFunction, body.nLine,
                                     body.nEndLine));
    }
    for (const IncludeInfo& include : analysis.vecIncludes)
    {
        if (include.iFile == 0)
            symbols.push_back(symbol(analysis.vecFiles[static_cast<size_t>(include.iTarget)],
                                     "INCLUDE_SCHEMA", k_nSymbolFile, include.nLine,
                                     include.nLine));
    }
    return symbols;
}

void Server::Send(const json& message)
{
    const std::string strBody = message.dump(-1, ' ', false, json::error_handler_t::replace);
    m_out << "Content-Length: " << strBody.size() << "\r\n\r\n" << strBody;
    m_out.flush();
}

void Server::SendResult(const json& id, const json& result)
{
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void Server::SendError(const json& id, int nCode, const std::string& strMessage)
{
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", nCode}, {"message", strMessage}}}});
}

void Server::Notify(const char* pszMethod, const json& params)
{
    Send({{"jsonrpc", "2.0"}, {"method", pszMethod}, {"params", params}});
}

int CheckCommand(const std::string& strSchemaPath, std::ostream& out)
{
    // The path in the compiler's own form, as its command line takes it.
    const SchemaAnalysis analysis =
        AnalyseSchemaAsGiven(platform::ToolPath(strSchemaPath.c_str()), nullptr);
    // By file, in the order they were read, then by line.
    std::vector<const Diagnostic*> vecShown;
    for (const Diagnostic& diag : analysis.vecDiagnostics)
    {
        if (diag.nInnerLine == 0)
            vecShown.push_back(&diag);
    }
    std::stable_sort(vecShown.begin(), vecShown.end(),
                     [&](const Diagnostic* pA, const Diagnostic* pB)
                     {
                         return std::make_pair(analysis.FileIndex(pA->strFile), pA->nLine) <
                                std::make_pair(analysis.FileIndex(pB->strFile), pB->nLine);
                     });
    for (const Diagnostic* pDiag : vecShown)
        out << pDiag->strPrinted << "\n";
    return analysis.bHasError ? 1 : 0;
}

} // namespace lsp
