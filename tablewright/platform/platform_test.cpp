// Reading a file in pieces, and copying a scratch file into an output.
#include "platform/file_lock.h"
#include "platform/platform.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace twtest;

namespace
{

std::string ReadInPieces(const std::string& strPath, size_t cchPiece)
{
    platform::TextFileReader reader(strPath.c_str());
    EXPECT_TRUE(reader.IsOpen());
    std::string strText;
    std::string strPiece(cchPiece, '\0');
    size_t cch;
    while ((cch = reader.ReadPiece(strPiece.data(), strPiece.size())) > 0)
        strText.append(strPiece.data(), cch);
    EXPECT_FALSE(reader.Failed());
    return strText;
}

// A CR directly before a LF is dropped wherever the pieces happen to end.
TEST(TextFileReader, DropsCarriageReturnsBeforeLineFeedsAcrossPieces)
{
    const struct
    {
        std::string strFile;
        std::string strText;
    } rgCases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\r\n\r", "\r\n\r"},
        {"x\r", "x\r"},
        {"\r\n\r\n\r\n", "\n\n\n"},
        {"ab\rcd\n\r", "ab\rcd\n\r"},
        {std::string("a\0\r\n", 4), std::string("a\0\n", 3)},
    };
    TempDir dir;
    for (const auto& testCase : rgCases)
    {
        dir.Write("text.sch", testCase.strFile);
        for (size_t cchPiece = 2; cchPiece <= 8; ++cchPiece)
            EXPECT_EQ(testCase.strText, ReadInPieces((dir.Path() / "text.sch").string(), cchPiece))
                << cchPiece;
    }
}

TEST(CopyScratchFile, AppendsTheWholeScratchBehindTheOutput)
{
    TempDir dir;
    const std::string strPath = (dir.Path() / "out.cpp").string();
    FILE* pfOut = platform::OpenTextForWrite(strPath.c_str());
    FILE* pfScratch = platform::OpenScratchFile();
    ASSERT_NE(nullptr, pfOut);
    ASSERT_NE(nullptr, pfScratch);

    std::fputs("head\n", pfOut);
    const std::string strStatements(300000, 's');
    std::fwrite(strStatements.data(), 1, strStatements.size(), pfScratch);
    EXPECT_TRUE(platform::CopyScratchFile(pfScratch, pfOut));
    std::fputs("tail\n", pfOut);
    EXPECT_TRUE(platform::CloseWrittenFile(pfScratch));
    EXPECT_TRUE(platform::CloseWrittenFile(pfOut));

    EXPECT_EQ(AsTextFile("head\n") + strStatements + AsTextFile("tail\n"), dir.Read("out.cpp"));
}

TEST(CopyScratchFile, FailsWhenTheScratchCouldNotBeWritten)
{
    TempDir dir;
    dir.Write("scratch", "");
    // Opened for reading only, so every write to it fails.
    FILE* pfScratch = std::fopen((dir.Path() / "scratch").string().c_str(), "rb");
    FILE* pfOut = twtest::ScratchFile();
    ASSERT_NE(nullptr, pfScratch);
    std::fputs("statement\n", pfScratch);
    EXPECT_FALSE(platform::CopyScratchFile(pfScratch, pfOut));
    std::fclose(pfScratch);
    std::fclose(pfOut);
}

#ifdef __linux__
// Copies a scratch file of 1 MiB while this process may write files of 64 KiB
// only; true when the copy claims to be whole.
bool CopyUnderFileSizeLimit()
{
    FILE* pfScratch = twtest::ScratchFile();
    FILE* pfOut = twtest::ScratchFile();
    const std::string strStatements(1 << 20, 's');
    std::fwrite(strStatements.data(), 1, strStatements.size(), pfScratch);
    std::fflush(pfScratch);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    return platform::CopyScratchFile(pfScratch, pfOut) && !std::ferror(pfOut);
}
#endif

// An output that can take only part of the scratch file must not count as
// copied. Run in a child process, which alone takes the limit.
TEST(CopyScratchFile, ACopyThatStopsShortIsNoCopy)
{
#ifndef __linux__
    GTEST_SKIP() << "needs a limit on the size of written files";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(CopyUnderFileSizeLimit() ? 0 : 3), ::testing::ExitedWithCode(3), "");
#endif
}

// A second holder waits for the first and gives up when the wait ends; once the
// first lets go it gets the lock. The file stays for the next run.
TEST(FileLock, ExcludesASecondHolderUntilReleased)
{
    TempDir dir;
    const std::string strPath = (dir.Path() / "out.h.lock").string();
    platform::FileLock first;
    platform::FileLock second;
    int nErrno = 0;
    ASSERT_EQ(platform::ELock::Locked, first.Acquire(strPath, 0, nErrno));
    EXPECT_EQ(platform::ELock::TimedOut, second.Acquire(strPath, 100, nErrno));
    EXPECT_FALSE(second.IsLocked());
    first.Release();
    EXPECT_EQ(platform::ELock::Locked, second.Acquire(strPath, 0, nErrno));
    second.Release();
    EXPECT_TRUE(std::filesystem::exists(strPath));
}

// A lock that cannot be taken is reported, whatever the reason: a missing folder,
// a folder in the lock file's place, a symbolic link to a place that cannot be.
TEST(FileLock, EveryPathThatCannotBeLockedIsReported)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "taken.lock");
    std::vector<std::filesystem::path> vecPaths = {dir.Path() / "missing" / "out.h.lock",
                                                   dir.Path() / "taken.lock"};
#ifndef _WIN32
    std::filesystem::create_symlink(dir.Path() / "missing" / "target",
                                    dir.Path() / "dangling.lock");
    vecPaths.push_back(dir.Path() / "dangling.lock");
#endif
    for (const std::filesystem::path& path : vecPaths)
    {
        platform::FileLock lock;
        int nErrno = 0;
        EXPECT_EQ(platform::ELock::OpenFailed, lock.Acquire(path.string(), 0, nErrno)) << path;
        EXPECT_NE(0, nErrno) << path;
        EXPECT_FALSE(lock.IsLocked()) << path;
    }
}

// Taking the lock needs only reading: a lock file left read-only by another user,
// and a symbolic link to a file that can be made, serve as well.
#ifdef __linux__
// Takes the lock as the user "nobody", to whom a file with mode 644 is read-only
// (for the superuser every file can be written); 0 when locked.
int LockAsAnotherUser(const std::string& strPath)
{
    if (setgid(65534) != 0 || setuid(65534) != 0)
        return 2;
    platform::FileLock lock;
    int nErrno = 0;
    return lock.Acquire(strPath, 0, nErrno) == platform::ELock::Locked ? 0 : 1;
}
#endif

TEST(FileLock, ALockFileThatCanOnlyBeReadServes)
{
    TempDir dir;
    dir.Write("out.h.lock", "");
    std::filesystem::permissions(dir.Path() / "out.h.lock",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    std::vector<std::filesystem::path> vecPaths = {dir.Path() / "out.h.lock"};
#ifndef _WIN32
    std::filesystem::create_symlink(dir.Path() / "target", dir.Path() / "link.lock");
    vecPaths.push_back(dir.Path() / "link.lock");
#endif
    for (const std::filesystem::path& path : vecPaths)
    {
        platform::FileLock lock;
        int nErrno = 0;
        EXPECT_EQ(platform::ELock::Locked, lock.Acquire(path.string(), 0, nErrno)) << path;
    }
#ifdef __linux__
    if (geteuid() == 0)
    {
        // A lock file another user left, in a folder this user may read.
        std::filesystem::permissions(
            dir.Path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
            std::filesystem::perm_options::add);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(std::_Exit(LockAsAnotherUser((dir.Path() / "out.h.lock").string())),
                    ::testing::ExitedWithCode(0), "");
    }
#endif
}

// What a path names, device names above all: Windows takes its reserved names as
// devices in every folder and with any extension, but not as part of a longer name.
TEST(FileKindOf, TellsFilesFoldersAndDevices)
{
    TempDir dir;
    dir.Write("file.h", "x");
    dir.Write("nullify.h", "x");
    const std::string strDir = dir.Path().u8string();
    const struct
    {
        std::string strPath;
        platform::EFileKind eKind;
    } rgCases[] = {
        {strDir + "/file.h", platform::EFileKind::Regular},
        {strDir, platform::EFileKind::Folder},
        {strDir + "/missing.h", platform::EFileKind::Missing},
        {strDir + "/nullify.h", platform::EFileKind::Regular},
#ifdef _WIN32
        {"NUL", platform::EFileKind::Other},
        {"nul.h", platform::EFileKind::Other},
        {strDir + "\\con", platform::EFileKind::Other},
        {"Aux.txt", platform::EFileKind::Other},
        {"PRN", platform::EFileKind::Other},
        {"COM1", platform::EFileKind::Other},
        {"lpt9.cpp", platform::EFileKind::Other},
        {"CONOUT$", platform::EFileKind::Other},
        {"\\\\.\\pipe\\tw", platform::EFileKind::Other},
        {"COM10", platform::EFileKind::Missing},
#else
        {"/dev/null", platform::EFileKind::Other},
#endif
    };
    for (const auto& testCase : rgCases)
        EXPECT_EQ(testCase.eKind, platform::FileKindOf(testCase.strPath.c_str()))
            << testCase.strPath;
}

} // namespace
