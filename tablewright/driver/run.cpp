// The frame of one run: the outputs' names and times, the temporary files, and the
// decision whether the temporary files replace the outputs.
#include "driver/compile_context.h"
#include "platform/platform.h"
#include "text/ascii.h"

#include <algorithm>

namespace
{

std::string AfterLastBackslash(const std::string& strPath)
{
    const size_t iLast = strPath.rfind('\\');
    return iLast == std::string::npos ? strPath : strPath.substr(iLast + 1);
}

// tables.h gives TABLES_H: ASCII upper case, then every '.' as '_'.
std::string IncludeGuardFor(const std::string& strBaseName)
{
    std::string strGuard = strBaseName;
    for (char& ch : strGuard)
    {
        ch = ch == '.' ? '_' : RaiseAsciiCase(ch);
    }
    return strGuard;
}

// The guard without its last two characters, which the rule takes to be "_H".
std::string NamespaceFor(const std::string& strGuard)
{
    return strGuard.size() >= 2 ? strGuard.substr(0, strGuard.size() - 2) : std::string();
}

} // namespace

std::string TemporaryPathFor(const char* pszOutput)
{
    return std::string(pszOutput) + ".tmp";
}

bool CompileContext::Init(const char* pszProgramPath, const char* pszCppPath,
                          const char* pszHeaderPath)
{
    m_pszProgramPath = pszProgramPath;
    m_pszCppPath = pszCppPath;
    m_pszHeaderPath = pszHeaderPath;
    m_strTmpCppPath = TemporaryPathFor(pszCppPath);
    m_strTmpHeaderPath = TemporaryPathFor(pszHeaderPath);

    int nErrno = 0;
    if (!platform::GetFileTime(m_pszProgramPath, m_tNewestInput, nErrno))
    {
        ReportProgram("error TW0001: Could not open \"%s\" for stat. %d\n",
                      platform::NativePath(m_pszProgramPath).c_str(), nErrno);
        return false;
    }
    // Before the outputs' times are read: another run may be about to replace them.
    if (!LockOutputs() || !RefuseTextOfOthers())
        return false;
    m_eOutputClaim = EOutputClaim::Outputs;

    int64_t tHeader = 0;
    if (!platform::GetFileTime(m_pszHeaderPath, tHeader, nErrno))
    {
        ReportProgram("warning TW0002: \"%s\" does not exist. compiling schema.\n",
                      platform::NativePath(m_pszHeaderPath).c_str());
        tHeader = 0;
    }
    int64_t tCpp = 0;
    if (!platform::GetFileTime(m_pszCppPath, tCpp, nErrno))
    {
        ReportProgram("warning TW0003: \"%s\" does not exist. compiling schema.\n",
                      platform::NativePath(m_pszCppPath).c_str());
        tCpp = 0;
    }
    m_tOldestOutput = std::min(tHeader, tCpp);

    m_strHeaderBaseName = AfterLastBackslash(m_pszHeaderPath);
    m_strIncludeGuard = IncludeGuardFor(m_strHeaderBaseName);
    m_strNamespace = NamespaceFor(m_strIncludeGuard);

    m_pfCpp = platform::OpenTextForWrite(m_strTmpCppPath.c_str());
    if (!m_pfCpp)
    {
        ReportProgram("error TW0004: Could not open \"%s\" for write.\n",
                      platform::NativePath(m_strTmpCppPath.c_str()).c_str());
        return false;
    }
    m_pfHeader = platform::OpenTextForWrite(m_strTmpHeaderPath.c_str());
    if (!m_pfHeader)
    {
        ReportProgram("error TW0005: Could not open \"%s\" for write.\n",
                      platform::NativePath(m_strTmpHeaderPath.c_str()).c_str());
        (void)platform::CloseWrittenFile(m_pfCpp);
        m_pfCpp = nullptr;
        return false;
    }
    // Without a scratch file the initializer's statements wait in memory.
    m_initSpill.Open();
    return true;
}

bool CompileContext::Run(const char* pszInputPath)
{
    const bool bCompiled = Compile(pszInputPath);
    const bool bWritten = CloseOutputs();
    // A schema that is an output: neither output is touched.
    if (m_eOutputClaim != EOutputClaim::Outputs)
        return false;

    bool bReplaced = true;
    if (m_tNewestInput < m_tOldestOutput)
    {
        PrintDecision("Not generating new output files %s and %s because they were up to date\n",
                      platform::NativePath(m_pszCppPath).c_str(),
                      platform::NativePath(m_pszHeaderPath).c_str());
    }
    else
    {
        PrintDecision("Generating new output files %s and %s because they were out of date\n",
                      platform::NativePath(m_pszCppPath).c_str(),
                      platform::NativePath(m_pszHeaderPath).c_str());
        // Incomplete temporaries never replace the outputs; the caller deletes those.
        bReplaced = bWritten && ReplaceOutputs();
    }
    return bCompiled && bWritten && bReplaced;
}

// A write that failed (a full disk) would leave a truncated file; it is an error,
// and the truncated temporaries are removed. The source is also incomplete when
// the initializer's statements could not be read back from their scratch file.
bool CompileContext::CloseOutputs()
{
    const struct
    {
        FILE* CompileContext::*ppf;
        const std::string* pstrPath;
        bool bComplete;
    } rgOutputs[] = {
        {&CompileContext::m_pfCpp, &m_strTmpCppPath, !m_bSourceIncomplete},
        {&CompileContext::m_pfHeader, &m_strTmpHeaderPath, !m_bHeaderIncomplete},
    };
    FinishReadAheadCopies();
    m_outCpp.Flush();
    m_outHeader.Flush();
    m_initSpill.Close();
    bool bAllWritten = true;
    for (const auto& output : rgOutputs)
    {
        FILE*& pf = this->*output.ppf;
        const bool bClosed = platform::CloseWrittenFile(pf);
        if (!bClosed || !output.bComplete)
        {
            if (bAllWritten)
                ReportProgram("error TW0076: Could not write \"%s\".\n",
                              platform::NativePath(output.pstrPath->c_str()).c_str());
            bAllWritten = false;
        }
        pf = nullptr;
    }
    if (!bAllWritten)
    {
        int nErrno = 0;
        (void)platform::RemoveFile(m_strTmpCppPath.c_str(), nErrno);
        (void)platform::RemoveFile(m_strTmpHeaderPath.c_str(), nErrno);
    }
    return bAllWritten;
}

// Delete first, then rename: a rename does not replace an existing file on Windows.
// An output that cannot be replaced would leave stale code behind, so each failure
// is reported and ends the replacement.
bool CompileContext::ReplaceOutputs()
{
    int nErrno = 0;
    for (const char* pszOutput : {m_pszCppPath, m_pszHeaderPath})
    {
        if (!platform::RemoveFile(pszOutput, nErrno))
        {
            ReportProgram("error TW0077: Could not delete \"%s\". %d\n",
                          platform::NativePath(pszOutput).c_str(), nErrno);
            return false;
        }
    }
    const struct
    {
        const std::string& strFrom;
        const char* pszTo;
    } rgRenames[] = {{m_strTmpCppPath, m_pszCppPath}, {m_strTmpHeaderPath, m_pszHeaderPath}};
    for (const auto& rename : rgRenames)
    {
        if (!platform::RenameFile(rename.strFrom.c_str(), rename.pszTo, nErrno))
        {
            ReportProgram("error TW0078: Could not rename \"%s\" to \"%s\". %d\n",
                          platform::NativePath(rename.strFrom.c_str()).c_str(),
                          platform::NativePath(rename.pszTo).c_str(), nErrno);
            return false;
        }
    }
    return true;
}

// After a failure neither output may remain: the next build then runs the compiler
// again. The temporary files hold an incomplete or unused result and go too, also
// when a schema turned out to be an output and the outputs stay. A file the file
// system refuses to delete (a read-only output on Windows) stays; such an output was
// reported where that was found.
void CompileContext::DeleteOutputs()
{
    if (m_eOutputClaim == EOutputClaim::None)
        return;
    int nErrno = 0;
    for (const std::string* pstrTmp : {&m_strTmpCppPath, &m_strTmpHeaderPath})
        (void)platform::RemoveFile(pstrTmp->c_str(), nErrno);
    if (m_eOutputClaim != EOutputClaim::Outputs)
        return;
    for (const char* pszOutput : {m_pszCppPath, m_pszHeaderPath})
        (void)platform::RemoveFile(pszOutput, nErrno);
}
