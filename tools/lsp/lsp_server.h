// The language server: Language Server Protocol 3.17 messages over a byte stream,
// answered from the schema analysis of every open document.
#pragma once

#include "schema_analysis.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <map>
#include <set>
#include <string>

namespace lsp
{

using json = nlohmann::json;

// An error the protocol reports in a response.
struct RpcError
{
    int nCode;
    std::string strMessage;
};

struct Document
{
    std::string strUri;
    std::string strPath; // normalised
    std::string strText;
    std::vector<size_t> vecLineStarts;
    SchemaAnalysis analysis;
    std::set<std::string> setForeignUris; // other files it published diagnostics for
    bool bStale = false;                  // changed since its last check
};

class Server
{
public:
    explicit Server(std::ostream& out) : m_out(out) {}

    // Serves messages until "exit" or the end of the input; returns the exit
    // status the protocol asks for.
    int Run(std::istream& in);
    // One message body; its storage is released once it is parsed.
    void HandleMessage(std::string&& strBody);
    bool ExitRequested() const { return m_bExit; }

private:
    using Handler = json (Server::*)(json& params);
    struct Method
    {
        const char* pszName;
        Handler pfnHandler;
    };
    static const Method k_rgMethods[];

    json Initialize(json& params);
    json Initialized(json& params);
    json Shutdown(json& params);
    json Exit(json& params);
    json DidOpen(json& params);
    json DidChange(json& params);
    json DidClose(json& params);
    json Ignore(json& params);
    json Hover(json& params);
    json Completion(json& params);
    json Definition(json& params);
    json DocumentSymbol(json& params);

    Document& OpenDocument(const json& params);
    void Analyse(Document& doc);
    // Checks every document changed since its last check.
    void CheckStaleDocuments();
    void Publish(Document& doc);
    json RangeOf(const Diagnostic& diag, const std::string& strText,
                 const std::vector<size_t>& vecLineStarts) const;
    json PositionAt(const std::string& strText, const std::vector<size_t>& vecLineStarts, int iLine,
                    size_t iColumnBytes) const;
    size_t OffsetOf(const Document& doc, const json& position) const;
    json Location(int iFile, const SchemaAnalysis& analysis, int nLine) const;

    void Send(const json& message);
    void SendResult(const json& id, const json& result);
    void SendError(const json& id, int nCode, const std::string& strMessage);
    void Notify(const char* pszMethod, const json& params);

    std::ostream& m_out;
    std::map<std::string, Document> m_mapDocuments; // by URI
    bool m_bInitialized = false;
    bool m_bShutdown = false;
    bool m_bExit = false;
    bool m_bUtf8 = false; // positions count bytes rather than UTF-16 code units
    bool m_bSnippets = false;
};

// Reads one message body framed by a Content-Length header. False at the end of
// the input. A header without a usable length gives an empty body and bFramingError.
bool ReadMessage(std::istream& in, std::string& strBody, bool& bFramingError);

std::string UriToPath(const std::string& strUri);
std::string PathToUri(const std::string& strPath);

// "--check": every diagnostic as a line of the compiler's clickable form.
// Returns 1 when any error is found.
int CheckCommand(const std::string& strSchemaPath, std::ostream& out);

} // namespace lsp
