// What a tool built on the compiler's reader can watch while a schema is read:
// every message, every directive as it runs, the places where the reader starts to
// drop text, and the end of each file. It can also hand the reader the text of a
// file that is not saved yet. The compiler itself runs without an observer.
#pragma once

#include <string>
#include <vector>

class CompileContext;
struct DirectiveDef;

class ReadObserver
{
public:
    virtual ~ReadObserver() = default;

    // The text to read for pszPath instead of the file, or null to read the file.
    virtual const std::string* TextOf(const char* /*pszPath*/) { return nullptr; }

    // A message the run would print, without its location prefix: "error TWnnnn:
    // text\n". pszFile is null for a message that concerns no schema line.
    virtual void OnMessage(const char* pszFile, int nLine, const std::string& strText) = 0;

    // A directive whose parameter count is right, just before it runs. pParams is
    // null when it stands without a list; nNameLine is the line of its name, the
    // context's current line that of the character that ended it.
    virtual void OnDirective(const CompileContext& /*context*/, const DirectiveDef& /*def*/,
                             const std::vector<std::string>* /*pParams*/, int /*nNameLine*/)
    {
    }

    // A single '/' on nSlashLine has begun to drop text up to the next '/'.
    virtual void OnDroppedText(const CompileContext& /*context*/, int /*nSlashLine*/) {}

    // A line ends while the quoted word begun on nQuoteLine is still open.
    virtual void OnQuoteOpenAtLineEnd(const CompileContext& /*context*/, int /*nQuoteLine*/) {}

    // The current file has been read to its end; the context still holds what the
    // file left unfinished.
    virtual void OnFileEnd(const CompileContext& /*context*/) {}
};
