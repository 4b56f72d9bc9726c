// What keeps a run from destroying files it was not meant to write: the command
// line is checked before anything is written, every schema file read is compared
// with the outputs, and the outputs are locked for the whole run, so runs on the
// same outputs take turns instead of writing into one another's files.
#include "driver/compile_context.h"
#include "driver/read_ahead.h"
#include "platform/output_state.h"
#include "platform/platform.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{

// How long a run waits for another run on the same outputs; far longer than
// any compile takes, short enough that a hung run does not stop a build forever.
constexpr int k_nLockWaitSeconds = 300;

std::string LockPathFor(const char* pszOutput)
{
    return std::string(pszOutput) + ".lock";
}

platform::EOutputState StateOf(const char* pszPath)
{
    return platform::OutputStateOf(pszPath, {k_szGeneratedStart});
}

bool IsFolderOrDevice(platform::EOutputState eState)
{
    return eState == platform::EOutputState::Folder || eState == platform::EOutputState::Device;
}

// The folder a path names a file in, in the compiler's own form; "." for none.
std::string FolderOf(const char* pszPath)
{
    const std::string strPath(pszPath);
    const size_t iLast = strPath.rfind('\\');
    if (iLast == std::string::npos)
        return ".";
    return iLast == 0 ? "\\" : strPath.substr(0, iLast);
}

} // namespace

// Nothing is written or deleted before every check has passed. An output that is a
// folder or a device is never deleted or replaced; an output that is the schema,
// the other output or a file of someone else's would be destroyed.
bool CompileContext::CheckArguments(const char* pszInputPath, const char* pszCppPath,
                                    const char* pszHeaderPath)
{
    m_pszCheckedSchemaPath = pszInputPath;
    return RefuseOutputsThatAreNoFiles(pszCppPath, pszHeaderPath) &&
           RefuseOverlappingOutputs(pszCppPath, pszHeaderPath) &&
           RefuseOutputThatIsSchema(pszCppPath, pszHeaderPath, pszInputPath) &&
           RefuseOutputsWithoutFolder(pszCppPath, pszHeaderPath);
}

bool CompileContext::RefuseOutputsThatAreNoFiles(const char* pszCppPath, const char* pszHeaderPath)
{
    for (const char* pszOutput : {pszCppPath, pszHeaderPath})
    {
        if (IsFolderOrDevice(StateOf(pszOutput)))
        {
            ReportProgram("error TW0081: The output \"%s\" is not a file (a folder or a device).\n",
                          platform::NativePath(pszOutput).c_str());
            return false;
        }
    }
    return true;
}

bool CompileContext::RefuseOverlappingOutputs(const char* pszCppPath, const char* pszHeaderPath)
{
    const std::string strTmpCpp = TemporaryPathFor(pszCppPath);
    const std::string strTmpHeader = TemporaryPathFor(pszHeaderPath);
    const std::pair<const char*, const char*> rgOverlaps[] = {
        {pszCppPath, pszHeaderPath},
        {strTmpCpp.c_str(), pszHeaderPath},
        {pszCppPath, strTmpHeader.c_str()},
    };
    for (const auto& overlap : rgOverlaps)
    {
        if (platform::NamesSameFile(overlap.first, overlap.second))
        {
            ReportProgram(
                "error TW0080: The outputs \"%s\" and \"%s\" would overwrite each other.\n",
                platform::NativePath(pszCppPath).c_str(),
                platform::NativePath(pszHeaderPath).c_str());
            return false;
        }
    }
    return true;
}

// Files the run would overwrite that hold text this compiler did not write, and a
// generated file where the schema belongs: most likely arguments in the wrong order.
bool CompileContext::RefuseTextOfOthers()
{
    if (!m_pszCheckedSchemaPath)
        return true;
    const char* pszInputPath = m_pszCheckedSchemaPath;
    const char* pszCppPath = m_pszCppPath;
    const char* pszHeaderPath = m_pszHeaderPath;
    // The run overwrites the temporary files as it starts, long before the schemas
    // it includes are known: one of them may be named like a temporary file.
    for (const char* pszOutput : {pszCppPath, pszHeaderPath})
    {
        const std::string strTmp = TemporaryPathFor(pszOutput);
        if (StateOf(strTmp.c_str()) == platform::EOutputState::Foreign)
        {
            ReportProgram("error TW0091: The temporary file \"%s\" is not a generated file; "
                          "the run would overwrite it (delete it if it is not yours).\n",
                          platform::NativePath(strTmp.c_str()).c_str());
            return false;
        }
    }
    if (StateOf(pszInputPath) == platform::EOutputState::Generated)
    {
        ReportProgram("error TW0089: \"%s\" is a generated file, not a schema (are the arguments "
                      "in the wrong order?).\n",
                      platform::NativePath(pszInputPath).c_str());
        return false;
    }
    for (const char* pszOutput : {pszCppPath, pszHeaderPath})
    {
        if (platform::IsReplaceable(StateOf(pszOutput)))
            continue;
        // With the arguments swapped on a clean tree, the schema is missing and an
        // output is the real schema.
        if (platform::FileKindOf(pszInputPath) == platform::EFileKind::Missing)
        {
            ReportProgram("error TW0090: The schema \"%s\" does not exist and the output "
                          "\"%s\" is not a generated file (are the arguments in the wrong "
                          "order?).\n",
                          platform::NativePath(pszInputPath).c_str(),
                          platform::NativePath(pszOutput).c_str());
            return false;
        }
        ReportProgram("error TW0092: The output \"%s\" is not a generated file; the run would "
                      "overwrite it (are the arguments in the wrong order?).\n",
                      platform::NativePath(pszOutput).c_str());
        return false;
    }
    return true;
}

// The lock files go beside the outputs: without their folder there is nothing to
// lock, and nothing can be written.
bool CompileContext::RefuseOutputsWithoutFolder(const char* pszCppPath, const char* pszHeaderPath)
{
    const struct
    {
        const char* pszOutput;
        const char* pszCode;
    } rgOutputs[] = {{pszCppPath, "TW0004"}, {pszHeaderPath, "TW0005"}};
    for (const auto& output : rgOutputs)
    {
        if (platform::FileKindOf(FolderOf(output.pszOutput).c_str()) != platform::EFileKind::Folder)
        {
            ReportProgram("error %s: Could not open \"%s\" for write.\n", output.pszCode,
                          platform::NativePath(TemporaryPathFor(output.pszOutput).c_str()).c_str());
            return false;
        }
    }
    return true;
}

// Both outputs' locks, always in the order of their absolute names, so two runs
// that share both outputs never each hold one and wait for the other. A lock that
// cannot be taken ends the run: without it, overlapping runs mix their outputs.
bool CompileContext::LockOutputs()
{
    std::pair<std::string, const char*> rgLocks[] = {
        {platform::AbsoluteNativePath(LockPathFor(m_pszCppPath).c_str()), m_pszCppPath},
        {platform::AbsoluteNativePath(LockPathFor(m_pszHeaderPath).c_str()), m_pszHeaderPath},
    };
    std::sort(std::begin(rgLocks), std::end(rgLocks));
    for (const auto& lock : rgLocks)
    {
        platform::FileLock fileLock;
        int nErrno = 0;
        switch (fileLock.Acquire(lock.first, k_nLockWaitSeconds * 1000, nErrno))
        {
        case platform::ELock::Locked:
            m_vecOutputLocks.push_back(std::move(fileLock));
            break;
        case platform::ELock::OpenFailed:
            ReportProgram("error TW0087: Could not open \"%s\" to lock the output. %d\n",
                          platform::NativePath(LockPathFor(lock.second).c_str()).c_str(), nErrno);
            return false;
        case platform::ELock::TimedOut:
            ReportProgram("error TW0086: Gave up after %d seconds waiting for another run on "
                          "\"%s\".\n",
                          k_nLockWaitSeconds, platform::NativePath(lock.second).c_str());
            return false;
        }
    }
    return true;
}

// An included schema that is one of the outputs or their temporary files. From
// here on the outputs are left as they are, whatever happens; the temporary files
// are this run's own and go.
bool CompileContext::RefuseSchemaThatIsAnOutput(const char* pszSchemaPath)
{
    if (!m_pszCppPath || !m_pszHeaderPath ||
        RefuseOutputThatIsSchema(m_pszCppPath, m_pszHeaderPath, pszSchemaPath))
        return true;
    m_eOutputClaim = EOutputClaim::Temporaries;
    return false;
}

bool CompileContext::RefuseOutputThatIsSchema(const char* pszCppPath, const char* pszHeaderPath,
                                              const char* pszSchemaPath)
{
    const std::string strTmpCpp = TemporaryPathFor(pszCppPath);
    const std::string strTmpHeader = TemporaryPathFor(pszHeaderPath);
    for (const char* pszWritten :
         {pszCppPath, pszHeaderPath, strTmpCpp.c_str(), strTmpHeader.c_str()})
    {
        if (platform::NamesSameFile(pszWritten, pszSchemaPath))
        {
            ReportProgram("error TW0079: The output \"%s\" is the schema file \"%s\".\n",
                          platform::NativePath(pszWritten).c_str(),
                          platform::NativePath(pszSchemaPath).c_str());
            return false;
        }
    }
    return true;
}

// After running out of memory: the captured text is given back first, so that
// closing and deleting files has room to work; then the run ends as after any
// failure.
void CompileContext::AbandonRun()
{
    m_pSplitPoint.reset();
    m_pReadAhead.reset();
    for (std::string* pstr : {&m_strComment, &m_strQuoteHeader, &m_strQuoteClass,
                              &m_strQuoteClassSource, &m_strSqlBody})
        std::string().swap(*pstr);
    m_stackCalls.Release();
    std::vector<std::string>().swap(m_vecSpareParams);
    m_outCpp.FinishWrites();
    m_outHeader.FinishWrites();
    for (FILE** ppf : {&m_pfCpp, &m_pfHeader})
    {
        if (*ppf)
            (void)platform::CloseWrittenFile(*ppf);
        *ppf = nullptr;
    }
    DeleteOutputs();
}
