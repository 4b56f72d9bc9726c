// Included files compiled ahead of their turn. When the named schema includes
// several files one after another, each later one is compiled meanwhile on a
// thread of its own, by a context of its own that writes to scratch files. When
// the reader reaches its INCLUDE_SCHEMA, the file's text and records are taken
// over in place of reading it, but only when the file read there would have come
// out the same: the compile met no message, and nothing the files before it
// declared or set could have changed what it wrote. Otherwise the result is
// dropped and the file is read in its turn, as always.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CompileContext;
struct DirectiveDef;

// An INCLUDE_SCHEMA standing alone on a line, with a plain file name.
struct IncludeLine
{
    int64_t nLine = 0;
    std::string strParam; // the file name as written, without blanks
};

// The INCLUDE_SCHEMA lines of the text, whose first line is nFirstLine, after line
// nAfterLine. A guess only: a line inside a text block counts too; whatever is
// taken over is checked when its turn comes.
std::vector<IncludeLine> FindIncludeLines(const char* pch, size_t cch, int64_t nFirstLine,
                                          int64_t nAfterLine);

// Where the later part of an included file begins: a line after a blank line
// near the middle of the file, where tables are usually declared afresh. The
// compile of that part finds it and publishes it for the reader of the part
// before, which stops there when nothing of its own is open. Line 0 until then.
struct SplitPoint
{
    int64_t nOffset = 0;   // of the line's first byte in the file
    int64_t tModified = 0; // the file's time when the point was found
    std::atomic<int64_t> nLine{0};

    int64_t Line() const { return nLine.load(std::memory_order_acquire); }
    void Publish(int64_t nAtOffset, int64_t nAtLine, int64_t tFileModified)
    {
        nOffset = nAtOffset;
        tModified = tFileModified;
        nLine.store(nAtLine, std::memory_order_release);
    }
};

// The split point of the file at strPath, a file of at least cbFrom bytes;
// false when it has none.
bool FindSplitPoint(const std::string& strPath, int64_t cbFrom, SplitPoint& split);

// What a context compiling ahead notes of what it met, for the check whether its
// result stands.
struct AheadNotes
{
    // The settings the compile began with.
    int eSchemaKind = 0;
    std::string strNamespacePrefix;
    std::string strPchHeader;
    bool bStatsTablesBegun = false;

    const DirectiveDef* pFirstDirective = nullptr; // the first directive it ran
    bool bMessage = false;                         // it had something to report
    bool bStoppedAtSplit = false;                  // it read its file up to the split point only
    // The banners and includes were due (at the first table); late when text was
    // written or a setting changed before, so they cannot be written in front of
    // the file's text.
    bool bFileHeadersDue = false;
    bool bFileHeadersDueLate = false;
    // The tables whose keys and indexes it looked up, each once in a row: the
    // keys of an earlier table of the same name would have been found first.
    std::vector<std::string> vecTablesLookedUp;
    void NoteLookup(const std::string& strTable)
    {
        if (vecTablesLookedUp.empty() || vecTablesLookedUp.back() != strTable)
            vecTablesLookedUp.push_back(strTable);
    }
};

class AheadCompile;

// The scratch files of a compile's texts, flushed.
struct AheadTexts
{
    FILE* pfHeader;
    FILE* pfCpp;
    FILE* pfSpill; // the initializer's statements
};

// A scratch file's text to be placed behind what an output holds so far.
struct TextCopy
{
    FILE* pfFrom; // closed once copied
    FILE* pfTo;
    bool bSource; // into the source; else the header
};

// The compiles running ahead for one run, started from the reader's position in
// the named schema, at most one per processor but the reader's.
class IncludeReadAhead
{
public:
    explicit IncludeReadAhead(size_t cThreadsMax);
    ~IncludeReadAhead();
    IncludeReadAhead(const IncludeReadAhead&) = delete;
    IncludeReadAhead& operator=(const IncludeReadAhead&) = delete;

    // Starts compiles for the include lines not started yet, as threads allow.
    void Start(const CompileContext& main, const std::vector<IncludeLine>& vecLines);
    // Starts a compile of the later part of the file that the INCLUDE_SCHEMA on
    // line nLine reads, if threads allow and it has none; the split point where
    // that part begins, or null.
    std::shared_ptr<const SplitPoint> StartLaterPart(const CompileContext& main,
                                                     const IncludeLine& include);
    // The same for every file compiled ahead whole, in the order of the lines.
    void StartLaterParts(const CompileContext& main);
    // The finished compile of the INCLUDE_SCHEMA on line nLine reading strPath,
    // or null when there is none; it is no longer counted among the running.
    std::unique_ptr<AheadCompile> Take(int64_t nLine, const std::string& strPath);
    // The same for the compile of the later part of that file.
    std::unique_ptr<AheadCompile> TakeLaterPart(int64_t nLine, const std::string& strPath);

    // Places the texts of a compile taken over behind what the outputs hold. Where
    // the platform allows, room is left for each and the outputs are written on
    // after it, while a thread of its own copies the texts into the room;
    // otherwise they are copied now. The compile, which owns the texts' files,
    // is kept until the copies are done.
    void PlaceTexts(std::unique_ptr<AheadCompile> pCompile, const std::vector<TextCopy>& vecCopies);
    // Waits for every copy; bHeaderOk and bSourceOk turn false when one into that
    // output failed.
    void FinishCopies(bool& bHeaderOk, bool& bSourceOk);

private:
    struct Placed;

    bool HasRoom() const { return m_vecCompiles.size() < m_cThreadsMax; }
    static std::shared_ptr<SplitPoint> NewSplitPoint(const CompileContext& main,
                                                     const IncludeLine& include);
    std::unique_ptr<AheadCompile> TakeCompile(int64_t nLine, const std::string& strPath,
                                              bool bLaterPart);

    size_t m_cThreadsMax;
    std::vector<std::unique_ptr<AheadCompile>> m_vecCompiles;
    int64_t m_nLastStartedLine = 0;
    std::vector<std::unique_ptr<Placed>> m_vecPlaced;
    bool m_bHeaderCopied = true; // every copy made at once succeeded
    bool m_bSourceCopied = true;
};

// One included file compiled ahead: its context, which owns the scratch files of
// its text, and the notes for the check.
class AheadCompile
{
public:
    // The compile of the whole file, which stops at the split point of its later
    // part once that is found, or of that later part, which finds it.
    AheadCompile(const CompileContext& main, const IncludeLine& include,
                 std::shared_ptr<SplitPoint> pSplit, bool bLaterPart);
    ~AheadCompile();
    AheadCompile(const AheadCompile&) = delete;
    AheadCompile& operator=(const AheadCompile&) = delete;

    // False when its thread could not be started.
    bool Start();
    // Waits for the compile to end.
    void Finish();
    // Hands the files of the texts over to the caller, who closes them.
    AheadTexts ReleaseTexts();

    int64_t Line() const { return m_nLine; }
    const std::string& Path() const { return m_strPath; }
    const std::string& Param() const { return m_strParam; }
    bool IsLaterPart() const { return m_bLaterPart; }
    bool HasLaterPart() const { return m_bHasLaterPart; }
    void NoteLaterPart() { m_bHasLaterPart = true; }
    const std::shared_ptr<SplitPoint>& Split() const { return m_pSplit; }
    // The compile ended without failure or message, and all its text is in its
    // scratch files.
    bool Succeeded() const { return m_bSucceeded; }
    CompileContext& Context() { return *m_pContext; }
    const AheadNotes& Notes() const { return m_notes; }

private:
    void Run();
    bool OpenTexts();
    void FreeWorkingMemory();

    int64_t m_nLine;
    std::string m_strParam;
    std::string m_strPath;
    std::shared_ptr<SplitPoint> m_pSplit;
    bool m_bLaterPart;
    bool m_bHasLaterPart = false; // a compile of the later part was started
    std::unique_ptr<CompileContext> m_pContext;
    AheadNotes m_notes;
    bool m_bSucceeded = false;
    std::thread m_thread;
};
