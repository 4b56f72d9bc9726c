/*
 * Supplies the helpers for compiling schema text in-process and comparing what comes out. These
 * are uniquely named temporary folders, scratch files that vanish on close, and conversions
 * between text-mode files and plain newline text. CompileSchema ties them together: it writes the
 * schema into a TempDir and makes that folder current. It then points the context's two streams at
 * scratch files, runs Init and then Run, and reads the messages and both outputs back.
 * InitializerStatements and MaskBannerTime cut or mask generated text so that it compares across
 * runs.
 */
#include "support/schema_fixture.h"

#include "driver/compile_context.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace twtest
{

namespace fs = std::filesystem;

namespace
{

unsigned long CurrentProcessId()
{
#ifdef _WIN32
    return static_cast<unsigned long>(_getpid());
#else
    return static_cast<unsigned long>(getpid());
#endif
}

} // namespace

const std::string k_strMissingOutputs =
    "Tablewright: warning TW0002: \"out.h\" does not exist. compiling schema.\n"
    "Tablewright: warning TW0003: \"out.cpp\" does not exist. compiling schema.\n";

const std::string k_strOldHeader = std::string(k_szGeneratedStart) + "// old header\n";
const std::string k_strOldSource = std::string(k_szGeneratedStart) + "// old source\n";

FILE* ScratchFile()
{
    // The process id together with this counter keeps names apart across threads of one program
    // and across test programs running at the same time.
    static std::atomic<unsigned> s_cFiles{0};
    const fs::path path =
        fs::temp_directory_path() /
        ("tw-scratch-" + std::to_string(CurrentProcessId()) + "-" + std::to_string(++s_cFiles));
#ifdef _WIN32
    // "D": the file is deleted when it is closed.
    FILE* pf = _wfopen(path.c_str(), L"w+bD");
#else
    FILE* pf = std::fopen(path.c_str(), "w+b");
    // Unlinking a POSIX file while it is open leaves it usable through pf and frees it at fclose,
    // which matches the Windows "D" mode.
    if (pf)
        fs::remove(path);
#endif
    if (!pf)
        throw std::runtime_error("cannot create the scratch file " + path.string());
    return pf;
}

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string strText;
    for (const std::string& strLine : lines)
        strText += strLine + "\n";
    return strText;
}

std::string InitializerStatements(const std::string& strSource)
{
    const std::string strDeclaration = "\tCTableRecordInfo *pSchema;\n";
    const std::string strMarkedUsed = "\t(void)&pSchema;\n";
    size_t iBegin = strSource.find(strDeclaration);
    const size_t iEnd = strSource.find("\n\tschemaFull.FinishInit();");
    if (iBegin == std::string::npos || iEnd == std::string::npos)
        return "<no initializer>";
    iBegin += strDeclaration.size();
    // The statement marking pSchema as used is skipped only when it directly follows the
    // declaration.
    if (strSource.compare(iBegin, strMarkedUsed.size(), strMarkedUsed) == 0)
        iBegin += strMarkedUsed.size();
    // The end stops before the newline that precedes the FinishInit line, so blank lines between
    // the last statement and FinishInit stay in the result.
    return strSource.substr(iBegin, iEnd - iBegin);
}

TempDir::TempDir()
{
    // Test programs run in parallel: the process number keeps their folders apart
    // (some C libraries give every process the same "random" numbers).
    static std::atomic<unsigned> s_cDirs{0};
    const std::string strPrefix = "tw-test-" + std::to_string(CurrentProcessId()) + "-";
    do
    {
        // create_directories returns false when the folder already exists, so a name left over
        // from an earlier run is skipped and the next number is tried.
        m_path = fs::temp_directory_path() / (strPrefix + std::to_string(++s_cDirs));
    } while (!fs::create_directories(m_path));
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Owner permissions are added first so that remove_all can delete what a test made read-only;
    // the error_code overloads keep the destructor from throwing.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& strName, const std::string& strText) const
{
    const fs::path path = m_path / fs::u8path(strName);
    // Parent folders are created so that names such as "inc/a.sch" can be written.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << strText;
}

std::string TempDir::Read(const std::string& strName) const
{
    return ReadFile(m_path / fs::u8path(strName));
}

std::string ReadAll(FILE* pf)
{
    std::string strText;
    // Writers leave the position at the end, so reading starts only after a rewind.
    std::rewind(pf);
    char rgch[4096];
    size_t cch;
    while ((cch = std::fread(rgch, 1, sizeof(rgch), pf)) > 0)
        strText.append(rgch, cch);
    return strText;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace
{

// Makes a folder the current one for the life of the object.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const fs::path& path) : m_pathSaved(fs::current_path())
    {
        fs::current_path(path);
    }
    ~ScopedCurrentDir() { fs::current_path(m_pathSaved); }

private:
    fs::path m_pathSaved;
};

} // namespace

CompileResult CompileSchema(const std::string& strSchema,
                            const std::map<std::string, std::string>& extraFiles,
                            const std::function<void(CompileContext&)>& prepare,
                            const std::function<void(const CompileContext&)>& inspect)
{
    TempDir dir;
    dir.Write("schema.sch", strSchema);
    for (const auto& [strName, strText] : extraFiles)
        dir.Write(strName, strText);

    CompileResult result;
    {
        // The inner block destroys the context before the scratch files are read and closed. The
        // outer block then restores the previous current folder, which is why the checks below use
        // dir.Path().
        ScopedCurrentDir inDir(dir.Path());
        FILE* pfMessages = ScratchFile();
        FILE* pfDecision = ScratchFile();
        {
            CompileContext context;
            context.SetStreams(pfMessages, pfDecision);
            // Set for a second run of a test program: the reader takes every
            // character alone, which must change nothing.
            if (std::getenv("TW_TEST_CHARACTER_READER"))
                context.m_bReadRuns = false;
            if (prepare)
                prepare(context);
            // The schema file stands in for the compiler's own file.
            result.bOk =
                context.Init("schema.sch", "out.cpp", "out.h") && context.Run("schema.sch");
            // On failure, the outputs are deleted before inspect sees the context and before their
            // existence is checked.
            if (!result.bOk)
                context.DeleteOutputs();
            if (inspect)
                inspect(context);
        }
        result.strMessages = ReadAll(pfMessages);
        result.strDecision = ReadAll(pfDecision);
        std::fclose(pfMessages);
        std::fclose(pfDecision);
    }
    result.bHeaderExists = fs::exists(dir.Path() / "out.h");
    result.bSourceExists = fs::exists(dir.Path() / "out.cpp");
    // A missing file reads as empty text, so an absent output gives an empty string.
    result.strHeader = FromTextFile(dir.Read("out.h"));
    result.strSource = FromTextFile(dir.Read("out.cpp"));
    return result;
}

std::string OnHost(const std::string& strWindows, const std::string& strPosix)
{
#ifdef _WIN32
    (void)strPosix;
    return strWindows;
#else
    (void)strWindows;
    return strPosix;
#endif
}

std::string AsTextFile(const std::string& strText)
{
#ifdef _WIN32
    std::string strStored;
    for (char ch : strText)
    {
        // Each LF gets a CR in front of it, as a text-mode write would do: "a\nb" becomes
        // "a\r\nb".
        if (ch == '\n')
            strStored += '\r';
        strStored += ch;
    }
    return strStored;
#else
    return strText;
#endif
}

std::string FromTextFile(const std::string& strStored)
{
    std::string strText;
    strText.reserve(strStored.size());
    for (size_t i = 0; i < strStored.size(); ++i)
    {
        // Only a CR directly before an LF is dropped, while a lone or trailing CR is kept:
        // "a\r\nb\r" becomes "a\nb\r".
        if (strStored[i] == '\r' && i + 1 < strStored.size() && strStored[i + 1] == '\n')
            continue;
        strText += strStored[i];
    }
    return strText;
}

std::string MaskBannerTime(const std::string& strText)
{
    std::string strMasked;
    std::istringstream in(strText);
    std::string strLine;
    while (std::getline(in, strLine))
    {
        // A position of 0 makes rfind a prefix test. A CR that getline leaves at the end is put
        // back, so CR LF text still matches.
        if (strLine.rfind("//\t\ton ", 0) == 0)
            strLine = !strLine.empty() && strLine.back() == '\r' ? "//\t\ton <time>\r"
                                                                 : "//\t\ton <time>";
        strMasked += strLine;
        // A newline is added only when getline stopped at one, so a final line without a newline
        // stays without one.
        if (!in.eof())
            strMasked += "\n";
    }
    return strMasked;
}

} // namespace twtest
