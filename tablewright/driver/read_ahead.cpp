#include "driver/read_ahead.h"

#include "driver/compile_context.h"
#include "platform/platform.h"
#include "reader/directive_table.h"
#include "text/ascii.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <new>
#include <system_error>

namespace
{

const char k_szInclude[] = "INCLUDE_SCHEMA";

const char* SkipBlanks(const char* pch, const char* pchEnd)
{
    while (pch < pchEnd && *pch != '\n' && IsBlank(*pch))
        ++pch;
    return pch;
}

bool IsFileNameChar(char ch)
{
    return !IsBlank(ch) && ch != ',' && ch != '(' && ch != ')' && ch != '"' && ch != '/';
}

// The file name of a line that holds only INCLUDE_SCHEMA( name ); empty for any
// other line.
std::string IncludedFileOfLine(const char* pch, const char* pchEnd)
{
    const size_t cchInclude = sizeof(k_szInclude) - 1;
    pch = SkipBlanks(pch, pchEnd);
    if (static_cast<size_t>(pchEnd - pch) <= cchInclude ||
        std::memcmp(pch, k_szInclude, cchInclude) != 0)
        return std::string();
    pch = SkipBlanks(pch + cchInclude, pchEnd);
    if (pch == pchEnd || *pch != '(')
        return std::string();
    const char* const pchName = SkipBlanks(pch + 1, pchEnd);
    pch = pchName;
    while (pch < pchEnd && IsFileNameChar(*pch))
        ++pch;
    const char* const pchNameEnd = pch;
    pch = SkipBlanks(pch, pchEnd);
    if (pchName == pchNameEnd || pch == pchEnd || *pch != ')')
        return std::string();
    return std::string(pchName, pchNameEnd);
}

} // namespace

std::vector<IncludeLine> FindIncludeLines(const char* pch, size_t cch, int64_t nFirstLine,
                                          int64_t nAfterLine)
{
    std::vector<IncludeLine> vecLines;
    const char* const pchEnd = pch + cch;
    for (int64_t nLine = nFirstLine; pch < pchEnd; ++nLine)
    {
        const char* pchLineEnd = static_cast<const char*>(std::memchr(pch, '\n', pchEnd - pch));
        if (!pchLineEnd)
            pchLineEnd = pchEnd;
        if (nLine > nAfterLine)
        {
            std::string strName = IncludedFileOfLine(pch, pchLineEnd);
            if (!strName.empty())
                vecLines.push_back({nLine, std::move(strName)});
        }
        pch = pchLineEnd + 1;
    }
    return vecLines;
}

namespace
{

// A blank line: a line feed directly after a line feed, or after a carriage
// return after one. The offset of the line after it, or -1.
int64_t LineAfterBlankLine(const char* pch, size_t cch, int64_t nOffsetOfText)
{
    for (size_t i = 0; i + 1 < cch; ++i)
    {
        if (pch[i] != '\n')
            continue;
        if (pch[i + 1] == '\n')
            return nOffsetOfText + static_cast<int64_t>(i + 2);
        if (pch[i + 1] == '\r' && i + 2 < cch && pch[i + 2] == '\n')
            return nOffsetOfText + static_cast<int64_t>(i + 3);
    }
    return -1;
}

struct FileCloser
{
    void operator()(FILE* pf) const { std::fclose(pf); }
};

} // namespace

namespace
{

// The regular file at strPath, open for reading, when it has at least cbFrom
// bytes (and two at least, a line and a blank line); else null. Opening anything
// but a regular file may wait, for a pipe's writer forever.
std::unique_ptr<FILE, FileCloser> OpenFileToSplit(const std::string& strPath, int64_t cbFrom,
                                                  int64_t& cbFile)
{
    if (cbFrom < 0 || platform::FileKindOf(strPath.c_str()) != platform::EFileKind::Regular)
        return nullptr;
    std::unique_ptr<FILE, FileCloser> pf(platform::OpenFile(strPath.c_str(), "rb"));
    if (!pf || !platform::FileSizeOf(pf.get(), cbFile) || cbFile < std::max<int64_t>(cbFrom, 2))
        return nullptr;
    return pf;
}

bool IsLargeEnoughToSplit(const std::string& strPath, int64_t cbFrom)
{
    int64_t cbFile = 0;
    return OpenFileToSplit(strPath, cbFrom, cbFile) != nullptr;
}

} // namespace

// The file's raw bytes: the reader drops only carriage returns before line feeds
// and counts line feeds, so the offset and line found here are its own.
bool FindSplitPoint(const std::string& strPath, int64_t cbFrom, SplitPoint& split)
{
    constexpr size_t k_cbWindow = 64 * 1024;
    int64_t tModified = 0;
    int nErrno = 0;
    int64_t cbFile = 0;
    std::unique_ptr<FILE, FileCloser> pf = OpenFileToSplit(strPath, cbFrom, cbFile);
    if (!pf || !platform::GetFileTime(strPath.c_str(), tModified, nErrno))
        return false;
    std::unique_ptr<char[]> pchWindow(new char[k_cbWindow]);
    const int64_t nMiddle = cbFile / 2;
    if (!platform::SeekTo(pf.get(), nMiddle))
        return false;
    const size_t cbRead = std::fread(pchWindow.get(), 1, k_cbWindow, pf.get());
    const int64_t nOffset = LineAfterBlankLine(pchWindow.get(), cbRead, nMiddle);
    if (nOffset < 0 || nOffset >= cbFile || !platform::SeekTo(pf.get(), 0))
        return false;
    int64_t nLine = 1;
    for (int64_t nAt = 0; nAt < nOffset;)
    {
        const size_t cbWanted = static_cast<size_t>(std::min<int64_t>(k_cbWindow, nOffset - nAt));
        const size_t cbGot = std::fread(pchWindow.get(), 1, cbWanted, pf.get());
        if (cbGot == 0)
            return false;
        nLine += std::count(pchWindow.get(), pchWindow.get() + cbGot, '\n');
        nAt += static_cast<int64_t>(cbGot);
    }
    split.Publish(nOffset, nLine, tModified);
    return true;
}

// ---- One compile ahead ---------------------------------------------------------

AheadCompile::AheadCompile(const CompileContext& main, const IncludeLine& include,
                           std::shared_ptr<SplitPoint> pSplit, bool bLaterPart)
    : m_nLine(include.nLine), m_strParam(include.strParam),
      m_strPath(main.m_strCurrentDir + include.strParam), m_pSplit(std::move(pSplit)),
      m_bLaterPart(bLaterPart), m_pContext(std::make_unique<CompileContext>())
{
    CompileContext& ahead = *m_pContext;
    ahead.m_pAheadNotes = &m_notes;
    ahead.m_cReadAheadThreads = 0;
    ahead.m_bReadRuns = main.m_bReadRuns;
    ahead.m_cbSplitFrom = main.m_cbSplitFrom;
    ahead.m_bFindSplitPointsFirst = main.m_bFindSplitPointsFirst;

    // Where it reads: as from the line of the named schema.
    ahead.m_pszCurrentFile = main.m_pszCurrentFile;
    ahead.m_strCurrentDir = main.m_strCurrentDir;
    ahead.m_vecOpenFiles = main.m_vecOpenFiles;
    ahead.m_nLine = include.nLine;
    ahead.m_strInputPath = main.m_strInputPath;

    // What is refused as a schema: the outputs.
    ahead.m_pszProgramPath = main.m_pszProgramPath;
    ahead.m_pszCppPath = main.m_pszCppPath;
    ahead.m_pszHeaderPath = main.m_pszHeaderPath;
    ahead.m_strTmpCppPath = main.m_strTmpCppPath;
    ahead.m_strTmpHeaderPath = main.m_strTmpHeaderPath;
    ahead.m_eOutputClaim = main.m_eOutputClaim;
    ahead.m_strHeaderBaseName = main.m_strHeaderBaseName;
    ahead.m_strIncludeGuard = main.m_strIncludeGuard;
    ahead.m_strNamespace = main.m_strNamespace;

    // The settings as they stand now; checked again when the file's turn comes.
    ahead.m_eSchemaKind = main.m_eSchemaKind;
    ahead.m_strNamespacePrefix = main.m_strNamespacePrefix;
    ahead.m_strPchHeader = main.m_strPchHeader;
    ahead.m_iStatsTableFirst = main.m_iStatsTableFirst == -1 ? -1 : 0;
    // The banners are written in front of the text taken over, when due.
    ahead.m_bFileHeadersWritten = true;
    m_notes.eSchemaKind = main.m_eSchemaKind;
    m_notes.strNamespacePrefix = main.m_strNamespacePrefix;
    m_notes.strPchHeader = main.m_strPchHeader;
    m_notes.bStatsTablesBegun = main.m_iStatsTableFirst != -1;
}

AheadCompile::~AheadCompile()
{
    Finish();
    CompileContext& ahead = *m_pContext;
    for (FILE** ppf : {&ahead.m_pfCpp, &ahead.m_pfHeader})
    {
        if (*ppf)
            (void)platform::CloseWrittenFile(*ppf);
        *ppf = nullptr;
    }
}

AheadTexts AheadCompile::ReleaseTexts()
{
    CompileContext& ahead = *m_pContext;
    AheadTexts texts{ahead.m_pfHeader, ahead.m_pfCpp, ahead.m_initSpill.ReleaseScratchFile()};
    ahead.m_pfHeader = nullptr;
    ahead.m_pfCpp = nullptr;
    return texts;
}

bool AheadCompile::Start()
{
    try
    {
        m_thread = std::thread(&AheadCompile::Run, this);
    }
    catch (const std::system_error&)
    {
        return false;
    }
    return true;
}

// On the compile's own thread, so the reader does not wait for the files. The
// thread is one of several already: no writer threads of its own.
bool AheadCompile::OpenTexts()
{
    CompileContext& ahead = *m_pContext;
    ahead.m_pfHeader = platform::OpenScratchFile();
    ahead.m_pfCpp = platform::OpenScratchFile();
    ahead.m_initSpill.Open();
    if (!ahead.m_pfHeader || !ahead.m_pfCpp || !ahead.m_initSpill.HasScratchFile())
        return false;
    ahead.m_outHeader.WriteInPlace();
    ahead.m_outCpp.WriteInPlace();
    ahead.m_initSpill.WriteInPlace();
    return true;
}

void AheadCompile::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

// The INCLUDE_SCHEMA runs as in the named schema: its call open, its one
// parameter read. The whole file's compile stops at the split point of its later
// part once that is found; the later part's compile finds it, and reads the file
// from there as the reader would go on reading it.
void AheadCompile::Run()
{
    CompileContext& ahead = *m_pContext;
    if (!OpenTexts())
        return;
    try
    {
        DirectiveCall& call = ahead.m_stackCalls.push_back();
        call.vecParams.assign(1, m_strParam);
        call.cParams = 1;
        bool bRead = false;
        if (!m_bLaterPart)
        {
            ahead.m_pSplitPoint = m_pSplit;
            ahead.m_cSplitDepth = ahead.m_vecOpenFiles.size() + 1;
            ahead.m_cSplitCalls = ahead.m_stackCalls.size();
            bRead = ahead.HandleIncludeSchema(&call.vecParams);
        }
        else if (m_pSplit->Line() != 0 || FindSplitPoint(m_strPath, ahead.m_cbSplitFrom, *m_pSplit))
        {
            bRead = ahead.ReadIncludedFile(m_strPath, m_pSplit->nOffset, m_pSplit->Line());
        }
        ahead.m_outHeader.Flush();
        ahead.m_outCpp.Flush();
        const bool bSpilled = ahead.m_initSpill.FlushText();
        m_bSucceeded = bRead && bSpilled && !m_notes.bMessage && !std::ferror(ahead.m_pfHeader) &&
                       !std::ferror(ahead.m_pfCpp);
        FreeWorkingMemory();
    }
    catch (...)
    {
        // Read in its turn, the file meets the same failure where the run
        // handles it.
        m_bSucceeded = false;
    }
}

// What only reading needed goes back while the compile waits for its turn: the
// buffers of the texts, all written, and those of reading and its lists.
void AheadCompile::FreeWorkingMemory()
{
    CompileContext& ahead = *m_pContext;
    ahead.m_outHeader.FreeBuffer();
    ahead.m_outCpp.FreeBuffer();
    ahead.m_initSpill.FreeBuffer();
    std::deque<std::string>().swap(ahead.m_stackReadBuffers);
    ahead.m_stackCalls.Release();
    std::vector<std::string>().swap(ahead.m_vecSpareParams);
}

// ---- The compiles of one run ------------------------------------------------------

// The texts of a compile taken over, copied into the rooms left for them and
// then closed, on a thread of their own that also frees the compile's records.
struct IncludeReadAhead::Placed
{
    struct Job
    {
        TextCopy copy;
        platform::ReservedRoom room;
        bool bCopied = false;
    };

    ~Placed() { Finish(); }

    void Run()
    {
        pCompile.reset();
        for (Job& job : vecJobs)
        {
            job.bCopied = platform::CopyScratchFileInto(job.copy.pfFrom, job.copy.pfTo, job.room);
            (void)platform::CloseWrittenFile(job.copy.pfFrom);
        }
    }
    void Finish()
    {
        if (thread.joinable())
            thread.join();
    }

    std::unique_ptr<AheadCompile> pCompile;
    std::vector<Job> vecJobs;
    std::thread thread;
};

std::shared_ptr<SplitPoint> IncludeReadAhead::NewSplitPoint(const CompileContext& main,
                                                            const IncludeLine& include)
{
    auto pSplit = std::make_shared<SplitPoint>();
    if (main.m_bFindSplitPointsFirst)
        (void)FindSplitPoint(main.m_strCurrentDir + include.strParam, main.m_cbSplitFrom, *pSplit);
    return pSplit;
}

IncludeReadAhead::IncludeReadAhead(size_t cThreadsMax) : m_cThreadsMax(cThreadsMax) {}

IncludeReadAhead::~IncludeReadAhead() = default;

void IncludeReadAhead::PlaceTexts(std::unique_ptr<AheadCompile> pCompile,
                                  const std::vector<TextCopy>& vecCopies)
{
    auto pPlaced = std::make_unique<Placed>();
    pPlaced->pCompile = std::move(pCompile);
    for (const TextCopy& copy : vecCopies)
    {
        platform::ReservedRoom room;
        if (platform::ReserveRoomFor(copy.pfFrom, copy.pfTo, room))
        {
            pPlaced->vecJobs.push_back({copy, room});
            continue;
        }
        if (!platform::CopyScratchFile(copy.pfFrom, copy.pfTo))
            (copy.bSource ? m_bSourceCopied : m_bHeaderCopied) = false;
        (void)platform::CloseWrittenFile(copy.pfFrom);
    }
    try
    {
        pPlaced->thread = std::thread(&Placed::Run, pPlaced.get());
    }
    catch (const std::system_error&)
    {
        pPlaced->Run();
    }
    m_vecPlaced.push_back(std::move(pPlaced));
}

void IncludeReadAhead::FinishCopies(bool& bHeaderOk, bool& bSourceOk)
{
    bHeaderOk = m_bHeaderCopied;
    bSourceOk = m_bSourceCopied;
    for (const std::unique_ptr<Placed>& pPlaced : m_vecPlaced)
    {
        pPlaced->Finish();
        for (const Placed::Job& job : pPlaced->vecJobs)
        {
            if (!job.bCopied)
                (job.copy.bSource ? bSourceOk : bHeaderOk) = false;
        }
    }
}

void IncludeReadAhead::Start(const CompileContext& main, const std::vector<IncludeLine>& vecLines)
{
    for (const IncludeLine& include : vecLines)
    {
        if (include.nLine <= m_nLastStartedLine)
            continue;
        if (!HasRoom())
            return;
        m_nLastStartedLine = include.nLine;
        auto pCompile =
            std::make_unique<AheadCompile>(main, include, NewSplitPoint(main, include), false);
        if (pCompile->Start())
            m_vecCompiles.push_back(std::move(pCompile));
    }
}

std::shared_ptr<const SplitPoint> IncludeReadAhead::StartLaterPart(const CompileContext& main,
                                                                   const IncludeLine& include)
{
    for (const std::unique_ptr<AheadCompile>& pCompile : m_vecCompiles)
    {
        if (pCompile->Line() == include.nLine && pCompile->IsLaterPart())
            return pCompile->Split();
    }
    if (!HasRoom() ||
        !IsLargeEnoughToSplit(main.m_strCurrentDir + include.strParam, main.m_cbSplitFrom))
        return nullptr;
    std::shared_ptr<SplitPoint> pSplit = NewSplitPoint(main, include);
    auto pCompile = std::make_unique<AheadCompile>(main, include, pSplit, true);
    if (!pCompile->Start())
        return nullptr;
    m_vecCompiles.push_back(std::move(pCompile));
    return pSplit;
}

void IncludeReadAhead::StartLaterParts(const CompileContext& main)
{
    for (size_t iCompile = 0; iCompile < m_vecCompiles.size() && HasRoom(); ++iCompile)
    {
        AheadCompile& whole = *m_vecCompiles[iCompile];
        if (whole.IsLaterPart() || whole.HasLaterPart())
            continue;
        whole.NoteLaterPart();
        if (!IsLargeEnoughToSplit(whole.Path(), main.m_cbSplitFrom))
            continue;
        auto pCompile = std::make_unique<AheadCompile>(
            main, IncludeLine{whole.Line(), whole.Param()}, whole.Split(), true);
        if (pCompile->Start())
            m_vecCompiles.push_back(std::move(pCompile));
    }
}

std::unique_ptr<AheadCompile> IncludeReadAhead::Take(int64_t nLine, const std::string& strPath)
{
    return TakeCompile(nLine, strPath, false);
}

std::unique_ptr<AheadCompile> IncludeReadAhead::TakeLaterPart(int64_t nLine,
                                                              const std::string& strPath)
{
    return TakeCompile(nLine, strPath, true);
}

// The reader only moves forward: a compile of a line it has passed is never
// taken and ends here.
std::unique_ptr<AheadCompile>
IncludeReadAhead::TakeCompile(int64_t nLine, const std::string& strPath, bool bLaterPart)
{
    std::unique_ptr<AheadCompile> pTaken;
    for (auto it = m_vecCompiles.begin(); it != m_vecCompiles.end();)
    {
        if ((*it)->Line() > nLine || ((*it)->Line() == nLine && (*it)->IsLaterPart() != bLaterPart))
        {
            ++it;
            continue;
        }
        if ((*it)->Line() == nLine)
            pTaken = std::move(*it);
        it = m_vecCompiles.erase(it);
    }
    if (!pTaken)
        return nullptr;
    pTaken->Finish();
    if (pTaken->Path() != strPath)
        return nullptr;
    return pTaken;
}

// ---- The reader's side ------------------------------------------------------------

void CompileContext::NoteFileHeadersDue()
{
    AheadNotes& notes = *m_pAheadNotes;
    if (notes.bFileHeadersDue)
        return;
    notes.bFileHeadersDue = true;
    // A position that cannot be had counts as text written: the banners are then
    // never put in front.
    auto holdsText = [](FILE* pf, const BufferedOutput& out)
    {
        int64_t nAt = 0;
        return !platform::PositionOf(pf, nAt) || nAt > 0 || out.Text().Size() > 0;
    };
    notes.bFileHeadersDueLate =
        holdsText(m_pfHeader, m_outHeader) || holdsText(m_pfCpp, m_outCpp) ||
        m_eSchemaKind != notes.eSchemaKind || m_strPchHeader != notes.strPchHeader;
}

bool CompileContext::IsReadAheadPossible() const
{
    return m_cReadAheadThreads != 0 && !m_pAheadNotes && !m_pObserver && m_pfCpp && m_pfHeader &&
           m_pchTopPiece && m_vecOpenFiles.size() == 1 && m_stackCalls.size() == 1 &&
           m_initSpill.HasScratchFile() && m_eOutputClaim == EOutputClaim::Outputs;
}

bool CompileContext::TakeOverReadAhead(const std::string& strPath, int64_t& nResumeOffset,
                                       int64_t& nResumeLine)
{
    nResumeLine = 0;
    if (!IsReadAheadPossible())
        return false;
    if (!m_pReadAhead)
    {
        if (m_cReadAheadThreads == k_cReadAheadThreadsAuto)
            m_cReadAheadThreads = platform::AvailableProcessors() - 1;
        if (m_cReadAheadThreads == 0)
            return false;
        m_pReadAhead = std::make_unique<IncludeReadAhead>(m_cReadAheadThreads);
        // The compiles ahead take memory of their own; the outputs' buffers make room.
        m_outHeader.UseSmallerPieces();
        m_outCpp.UseSmallerPieces();
        m_initSpill.UseSmallerPieces();
    }
    m_pReadAhead->Start(
        *this, FindIncludeLines(m_pchTopPiece, m_cchTopPiece, m_nTopPieceLine, m_nDirectiveLine));
    std::unique_ptr<AheadCompile> pCompile = m_pReadAhead->Take(m_nDirectiveLine, strPath);
    if (pCompile && CanTakeOver(*pCompile))
    {
        const std::shared_ptr<SplitPoint> pSplit = pCompile->Split();
        const bool bStopped = pCompile->Notes().bStoppedAtSplit;
        TakeOver(std::move(pCompile));
        ++m_cIncludesTakenOver;
        if (!bStopped)
            return true;
        // The later part is taken over too, or read from its split point on.
        std::unique_ptr<AheadCompile> pLater =
            m_pReadAhead->TakeLaterPart(m_nDirectiveLine, strPath);
        if (pLater && CanTakeOver(*pLater))
        {
            TakeOver(std::move(pLater));
            ++m_cPartsTakenOver;
            return true;
        }
        nResumeOffset = pSplit->nOffset;
        nResumeLine = pSplit->Line();
        return true;
    }
    // The file is read now, and stops where its later part compiled ahead begins.
    if (m_cbSplitFrom >= 0)
    {
        m_pSplitPoint = m_pReadAhead->StartLaterPart(
            *this, {m_nDirectiveLine, strPath.substr(m_strCurrentDir.size())});
        m_nSplitIncludeLine = m_nDirectiveLine;
        m_cSplitDepth = m_vecOpenFiles.size() + 1;
        m_cSplitCalls = m_stackCalls.size();
        m_pReadAhead->StartLaterParts(*this);
    }
    return false;
}

bool CompileContext::IsAtSplitPoint() const
{
    return m_vecOpenFiles.size() == m_cSplitDepth && m_stackCalls.size() == m_cSplitCalls &&
           m_eReadState == k_EReadIdle && !m_bInQuotes && !m_bDirectivePending &&
           m_rgchToken.empty() && !IsListOpen() && m_strComment.empty() && !m_bCommentToColumn &&
           m_tSplitFileModified == m_pSplitPoint->tModified;
}

bool CompileContext::ReachSplitPoint()
{
    if (m_pAheadNotes)
    {
        m_pAheadNotes->bStoppedAtSplit = true;
        m_bStopReading = true;
        return false;
    }
    m_pSplitPoint.reset();
    std::unique_ptr<AheadCompile> pLater =
        m_pReadAhead->TakeLaterPart(m_nSplitIncludeLine, m_pszCurrentFile);
    if (!pLater || !CanTakeOver(*pLater))
        return true;
    TakeOver(std::move(pLater));
    ++m_cPartsTakenOver;
    m_bStopReading = true;
    return false;
}

bool CompileContext::EndOfStoppedRead()
{
    const bool bStopped = m_bStopReading;
    m_bStopReading = false;
    return bStopped;
}

// The file read here would have come out as it did ahead: no message, the same
// settings, and nothing the files before it declared or left open that its text
// depends on. A first directive that opens a table sets every record of the table
// being declared afresh; only the comment before it carries over.
bool CompileContext::CanTakeOver(AheadCompile& compile) const
{
    const AheadNotes& notes = compile.Notes();
    if (!compile.Succeeded() || notes.bMessage)
        return false;
    if (notes.pFirstDirective &&
        (notes.pFirstDirective->pfnHandler != &CompileContext::HandleStartTable ||
         !m_strComment.empty()))
        return false;
    if (m_eSchemaKind != notes.eSchemaKind || m_strNamespacePrefix != notes.strNamespacePrefix ||
        m_strPchHeader != notes.strPchHeader ||
        (m_iStatsTableFirst != -1) != notes.bStatsTablesBegun)
        return false;
    if (!m_strQuoteHeader.empty() || !m_strQuoteClass.empty() || !m_strQuoteClassSource.empty())
        return false;
    if (notes.bFileHeadersDue && notes.bFileHeadersDueLate && !m_bFileHeadersWritten)
        return false;
    for (const std::string& strTable : notes.vecTablesLookedUp)
    {
        if (m_keyIndex.HasTable(strTable))
            return false;
    }
    return compile.Context().m_eOutputClaim == EOutputClaim::Outputs;
}

// Everything the file's read would have added or left, in the order of a read in
// its turn.
void CompileContext::TakeOver(std::unique_ptr<AheadCompile> pCompile)
{
    CompileContext& ahead = pCompile->Context();
    const bool bFirstDirectiveRan = pCompile->Notes().pFirstDirective != nullptr;
    if (pCompile->Notes().bFileHeadersDue)
        WriteFileHeaders();
    const std::vector<TextCopy> vecCopies = TextsToPlace(*pCompile);
    TakeOverRecords(ahead);
    TakeOverSettings(ahead);
    if (bFirstDirectiveRan)
        TakeOverTableState(ahead);
    m_pReadAhead->PlaceTexts(std::move(pCompile), vecCopies);
}

// Where the file's texts go: behind what each output holds so far; its
// initializer's statements, whose scratch file the spill takes over, behind those
// spilled so far. Nothing is written to the outputs after this until the texts
// are placed.
std::vector<TextCopy> CompileContext::TextsToPlace(AheadCompile& compile)
{
    m_outHeader.Flush();
    m_outCpp.Flush();
    SpillInitLines();
    const AheadTexts texts = compile.ReleaseTexts();
    // A spill whose writes failed leaves the source incomplete either way.
    if (!m_initSpill.AppendScratchFile(texts.pfSpill))
        m_bSourceIncomplete = true;
    return {{texts.pfHeader, m_pfHeader, false}, {texts.pfCpp, m_pfCpp, true}};
}

void CompileContext::FinishReadAheadCopies()
{
    if (!m_pReadAhead)
        return;
    bool bHeaderOk = true;
    bool bSourceOk = true;
    m_pReadAhead->FinishCopies(bHeaderOk, bSourceOk);
    m_bHeaderIncomplete |= !bHeaderOk;
    m_bSourceIncomplete |= !bSourceOk;
}

// The run's records, and its counts, which the file's began at zero. Statements
// not spilled yet wait behind the file's spilled ones.
void CompileContext::TakeOverRecords(CompileContext& ahead)
{
    m_initLines.Append(ahead.m_initLines);
    m_intervalInitLines.Append(ahead.m_intervalInitLines);
    std::move(ahead.m_vecOtherInitializers.begin(), ahead.m_vecOtherInitializers.end(),
              std::back_inserter(m_vecOtherInitializers));
    for (const TableEntry& table : ahead.m_vecTables)
        m_vecTables.push_back(table);
    m_keyIndex.Append(ahead.m_keyIndex);
    if (m_iStatsTableFirst == -1 && ahead.m_iStatsTableFirst != -1)
        m_iStatsTableFirst = m_cDataTables + ahead.m_iStatsTableFirst;
    m_cDataTables += ahead.m_cDataTables;
    m_cBaseStatsTables += ahead.m_cBaseStatsTables;
    m_tNewestInput = std::max(m_tNewestInput, ahead.m_tNewestInput);
}

// The settings, and the quoted text that waits for the next record class.
void CompileContext::TakeOverSettings(CompileContext& ahead)
{
    m_eSchemaKind = ahead.m_eSchemaKind;
    m_strNamespacePrefix.swap(ahead.m_strNamespacePrefix);
    m_strPchHeader.swap(ahead.m_strPchHeader);
    m_strQuoteHeader.swap(ahead.m_strQuoteHeader);
    m_strQuoteClass.swap(ahead.m_strQuoteClass);
    m_strQuoteClassSource.swap(ahead.m_strQuoteClassSource);
    m_bTopListOpen = ahead.m_bTopListOpen;
}

// The table the file declared last, which may still be open, and what the reader
// ran last: the first directive set all of it afresh.
void CompileContext::TakeOverTableState(CompileContext& ahead)
{
    m_rgchDirective.swap(ahead.m_rgchDirective);
    m_pDirectiveDef = ahead.m_pDirectiveDef;
    m_bCommentToColumn = ahead.m_bCommentToColumn;
    m_rgchTableName.swap(ahead.m_rgchTableName);
    m_strTableComment.swap(ahead.m_strTableComment);
    m_bStatsTable = ahead.m_bStatsTable;
    m_bHasVarFields = ahead.m_bHasVarFields;
    m_bHasClusteredIndex = ahead.m_bHasClusteredIndex;
    m_bPartitionIntervalSet = ahead.m_bPartitionIntervalSet;
    m_bWipePolicySet = ahead.m_bWipePolicySet;
    m_vecColumns = ahead.m_vecColumns;
    m_vecTableStatics.swap(ahead.m_vecTableStatics);
    m_tableInitLines.Swap(ahead.m_tableInitLines);
}
