// INCLUDE_SCHEMA: reads another schema file at the place of the directive, through
// the same reader and context, as if its text stood there. Only the location used
// in messages and the directory for further inclusions change while it is read.
#include "driver/compile_context.h"
#include "platform/platform.h"

namespace
{

// Backstop against runaway nesting that the cycle check cannot see.
constexpr size_t k_cOpenFilesMax = 64;

bool IsCaptureState(int eState)
{
    return eState >= k_EReadQuoteHeader && eState <= k_EReadSqlBody;
}

bool IsFileBeingRead(const CompileContext& context, const std::string& strPath)
{
    for (const std::string& strOpen : context.m_vecOpenFiles)
    {
        if (platform::IsSameFile(strOpen.c_str(), strPath.c_str()))
            return true;
    }
    return false;
}

// Lives for the nested read. On the way out, however the read ended, it drops
// what the included file left unfinished (a word, open quotes, an open list), as
// at any end of file, so none of it runs on into the including file, and it
// restores the including file's location.
class IncludedFileScope
{
public:
    explicit IncludedFileScope(CompileContext& context)
        : m_context(context), m_pszFile(context.m_pszCurrentFile),
          m_strDir(context.m_strCurrentDir), m_nLine(context.m_nLine),
          m_cCalls(context.m_stackCalls.size())
    {
    }
    IncludedFileScope(const IncludedFileScope&) = delete;
    IncludedFileScope& operator=(const IncludedFileScope&) = delete;

    ~IncludedFileScope()
    {
        m_context.m_rgchToken.clear();
        m_context.m_bInQuotes = false;
        m_context.m_stackCalls.Truncate(m_cCalls);
        m_context.m_pszCurrentFile = m_pszFile;
        m_context.m_strCurrentDir = m_strDir;
        m_context.m_nLine = m_nLine;
    }

private:
    CompileContext& m_context;
    const char* m_pszFile;
    std::string m_strDir;
    int64_t m_nLine;
    size_t m_cCalls; // the INCLUDE_SCHEMA call itself is the innermost of these
};

} // namespace

bool CompileContext::HandleIncludeSchema(const ParamList* pParams)
{
    // The directory of the including file, then the parameter as written: no
    // separator is added and an absolute path is not recognised. The path must
    // outlive the nested read, which borrows it for its messages.
    const std::string strPath = m_strCurrentDir + (*pParams)[0];

    if (IsFileBeingRead(*this, strPath))
    {
        // clang-format off
        ReportAt("error TW0073: INCLUDE_SCHEMA of \"%s\" would read a file that is already being read\n",
                 platform::NativePath(strPath.c_str()).c_str());
        // clang-format on
        return false;
    }
    if (m_vecOpenFiles.size() >= k_cOpenFilesMax)
    {
        ReportAt("error TW0075: INCLUDE_SCHEMA of \"%s\" nests more than 64 files deep\n",
                 platform::NativePath(strPath.c_str()).c_str());
        return false;
    }

    int64_t nResumeOffset = 0;
    int64_t nResumeLine = 0;
    if (TakeOverReadAhead(strPath, nResumeOffset, nResumeLine) && nResumeLine == 0)
        return true;
    const bool bRead = ReadIncludedFile(strPath, nResumeOffset, nResumeLine == 0 ? 1 : nResumeLine);
    // A file read at the depth of the one to stop has been read: nothing more stops.
    if (m_vecOpenFiles.size() + 1 == m_cSplitDepth)
        m_pSplitPoint.reset();
    return bRead;
}

bool CompileContext::ReadIncludedFile(const std::string& strPath, int64_t nFromOffset,
                                      int64_t nFromLine)
{
    IncludedFileScope scope(*this);
    if (!ReadSchemaFile(strPath.c_str(), nFromOffset, nFromLine))
        return false;

    // A text block must close in the file that opened it. Reported at the line of
    // its BEGIN directive in the included file, before the location is restored.
    if (IsCaptureState(m_eReadState))
    {
        m_nLine = m_nBlockLine;
        ReportAt("error TW0074: %s block not closed at the end of the included file\n",
                 m_pszBlockDirective);
        return false;
    }
    return true;
}
