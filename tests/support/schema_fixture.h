// Compiling schema text in-process, for tests.
#pragma once

#include "driver/compile_context.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace twtest
{

// The two warnings every in-process compile begins with: its outputs never exist
// before it.
extern const std::string k_strMissingOutputs;

// What an earlier run of the compiler left in its outputs: the generated banner's
// start and a line of text. Outputs that begin otherwise are not the compiler's to
// replace.
extern const std::string k_strOldHeader;
extern const std::string k_strOldSource;

// Joins lines with a newline after each; the reader is sensitive to blanks and
// line ends, so tests spell every line out.
std::string Lines(std::initializer_list<std::string> lines);

// What one in-process compile produced.
struct CompileResult
{
    bool bOk = false;
    std::string strMessages; // the standard-error text
    std::string strDecision; // the standard-output text
    std::string strHeader;   // the generated header; empty when it is absent
    std::string strSource;   // the generated source; empty when it is absent
    bool bHeaderExists = false;
    bool bSourceExists = false;
};

// A new empty file for reading and writing that disappears when it is closed. It
// lives in the system's temporary folder under a name that no other test program
// running at the same time can take (the C library's tmpfile() is not that on
// every platform). Throws when no file can be made.
FILE* ScratchFile();

// A context whose messages and decision line go to a scratch file, for tests that
// call its operations directly.
class QuietContext : public CompileContext
{
public:
    QuietContext() : m_pfScratch(ScratchFile()) { SetStreams(m_pfScratch, m_pfScratch); }
    ~QuietContext() { std::fclose(m_pfScratch); }
    QuietContext(const QuietContext&) = delete;
    QuietContext& operator=(const QuietContext&) = delete;

private:
    FILE* m_pfScratch;
};

// A fresh, empty folder below the system temporary folder, removed on destruction.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    // Names are relative to the folder, in UTF-8, with '/' between folders.
    void Write(const std::string& strName, const std::string& strText) const;
    std::string Read(const std::string& strName) const;

private:
    std::filesystem::path m_path;
};

// The statements of a generated source's run-time initializer, one a line with its
// tab: what stands between the declaration of the table pointer (with the
// statement that marks it used in a schema without tables) and FinishInit;
// "<no initializer>" when the source has none.
std::string InitializerStatements(const std::string& strSource);

// Compiles strSchema as "schema.sch" in a fresh folder that is the current folder
// during the run; extraFiles are written beside it (for inclusions). Outputs are
// "out.cpp" and "out.h". prepare, when given, sees the context before the run
// begins; inspect, when given, sees it after the run, before it is destroyed. With
// the environment variable TW_TEST_CHARACTER_READER set, the reader takes every
// character alone instead of in runs.
CompileResult CompileSchema(const std::string& strSchema,
                            const std::map<std::string, std::string>& extraFiles = {},
                            const std::function<void(CompileContext&)>& prepare = {},
                            const std::function<void(const CompileContext&)>& inspect = {});

// The banner's time line replaced by a fixed one, so generated text compares.
std::string MaskBannerTime(const std::string& strText);

// The text as a text-mode write stores it on this platform: with CR LF line ends
// on Windows, unchanged elsewhere.
std::string AsTextFile(const std::string& strText);

// The expectation of this host where the hosts differ: messages show paths with
// backslashes on Windows and with slashes on POSIX.
std::string OnHost(const std::string& strWindows, const std::string& strPosix);

// The text of a file written in text mode, with CR LF line ends turned into LF.
std::string FromTextFile(const std::string& strStored);

// The whole content of an open file, read from its start.
std::string ReadAll(FILE* pf);

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

} // namespace twtest
