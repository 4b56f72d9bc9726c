// The language server: Language Server Protocol 3.17 messages over a byte stream,
// answered from the schema analysis of every open document.
#pragma once

#include "schema_analysis.h"
#include "text_position.h"

#include <nlohmann/json.hpp>

#include <deque>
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
    LineIndex lines;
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
    bool ExitRequested() const { return m_bExit; }

private:
    // A handler's result; a discarded value stands for m_vecResultJson.
    using Handler = json (Server::*)(json& params);
    struct Method
    {
        const char* pszName;
        Handler pfnHandler;
    };
    static const Method k_rgMethods[];

    // A message taken apart: a request has an id, a notification none.
    struct Incoming
    {
        json id;
        std::string strMethod;
        bool bRequest = false;
        json params;
    };

    // Reads one message, and the ones already waiting behind it, into the queue.
    bool ReadMessages(std::istream& in);
    void Enqueue(std::string&& strBody);
    void HandleMessage(json& message);
    bool TakeApart(json& message, Incoming& incoming);
    const Method* Admit(const Incoming& incoming);
    void Invoke(const Method& method, Incoming& incoming);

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
    json DirectiveItems() const;
    json Definition(json& params);
    json DocumentSymbol(json& params);

    Document& OpenDocument(const json& params);
    void Analyse(Document& doc);
    // Checks every document changed since its last check.
    void CheckStaleDocuments();
    // Every other open document that reads the file at strPath.
    void MarkIncludersStale(const std::string& strPath);
    struct FileLines;
    void Publish(Document& doc);
    void PublishPerFile(Document& doc, std::vector<json>& rgDiagnostics);
    json DiagnosticJson(const Diagnostic& diag, const SchemaAnalysis& analysis,
                        const std::string& strText, const LineIndex& lines) const;
    json RangeOf(const Diagnostic& diag, const std::string& strText, const LineIndex& lines) const;
    json PositionJson(const std::string& strText, const LineIndex& lines, size_t iOffset) const;
    // The position a request names, its offset in the text and its compiler line (from 1).
    TextPosition PositionParam(const json& params) const;
    size_t OffsetOf(const Document& doc, const json& params) const;
    int CompilerLineOf(const Document& doc, const json& params) const;
    json Location(const Document& doc, int iFile, int nLine) const;

    void Send(const json& message);
    void SendResult(const json& id, const json& result);
    void SendResultJson(const json& id, std::vector<std::string>&& vecResultJson);
    void SendError(const json& id, int nCode, const std::string& strMessage);
    void Notify(const char* pszMethod, const json& params);

    std::ostream& m_out;
    std::deque<json> m_queue;                 // messages read but not yet handled
    std::set<json> m_setCancelled;            // ids of queued requests cancelled by the client
    std::vector<std::string> m_vecResultJson; // a result written out as JSON text
    std::map<std::string, Document> m_mapDocuments; // by URI
    bool m_bInitialized = false;
    bool m_bShutdown = false;
    bool m_bExit = false;
    bool m_bUtf8 = false; // positions count bytes rather than UTF-16 code units
    bool m_bSnippets = false;
};

// Reads one message body framed by a Content-Length header. False at the end of
// the input. A header without a usable length, or with a length past any
// message's, gives an empty body and bFramingError; what follows it is read as
// headers again, so the next message's header is found.
bool ReadMessage(std::istream& in, std::string& strBody, bool& bFramingError);

std::string UriToPath(const std::string& strUri);
std::string PathToUri(const std::string& strPath);

// "--check": every diagnostic as a line of the compiler's clickable form, in the
// compiler's order. Returns 1 when any error is found, or with bFailOnTraps any
// trap warning.
int CheckCommand(const std::string& strSchemaPath, std::ostream& out, bool bFailOnTraps = false);

} // namespace lsp
