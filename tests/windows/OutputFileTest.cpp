/*
 * Checks how report files are opened, held, written and closed, against the real file system of
 * Windows or Wine. A handle goes through open, write and close, and a hold spans several such
 * rounds and is closed last. Failed opens show as NoFile or a null stream, failed writes as a
 * system error code. Some tests also open the same file directly through CreateFileW, to see what
 * another program would be allowed to do. All but the full-device test work with relative names in
 * a temporary folder of their own.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "WindowsTempFolder.h"
#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"

namespace vantrel {
namespace {

using platform::NoFile;
using platform::OpenMode;

// Writes one phase of a report: open, write, close. A failed ASSERT_NE leaves only this helper, so
// the calling test goes on and its later comparisons may fail as well.
void WriteFileOnce(const std::string& name, OpenMode mode, const std::string& text) {
    const platform::FileHandle file = platform::OpenOutputFile(name, mode);
    ASSERT_NE(file, NoFile) << name;
    EXPECT_EQ(platform::WriteOutputFile(file, text.data(), text.size()), 0);
    EXPECT_EQ(platform::CloseOutputFile(file), 0);
}

TEST(WindowsOutputFile, CreateEmptiesAndAppendAddsAtTheEnd) {
    test::WindowsTempFolder folder;
    // The first text is longer than the second, so a Create that only wrote over the start would
    // leave a tail of it behind.
    WriteFileOnce("r.txt", OpenMode::Create, "old contents, longer than the new\r\n");
    WriteFileOnce("r.txt", OpenMode::Create, "one\r\n");
    WriteFileOnce("r.txt", OpenMode::Append, "two\r\n");
    WriteFileOnce("r.txt", OpenMode::Append, "three\r\n");
    // The bytes are compared as they are on disk, so a line end that was translated to "\r\r\n"
    // would show here.
    EXPECT_EQ(test::ReadBytes("r.txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST(WindowsOutputFile, NamesThatCannotBeOpened) {
    test::WindowsTempFolder folder;
    std::filesystem::create_directory("folder");
    const struct {
        const char* name;
        OpenMode mode;
    } cases[] = {
        {"no\\such\\folder.txt", OpenMode::Create},
        {"no/such/folder.txt", OpenMode::Create},
        {"gone.txt", OpenMode::Append},
        {"folder", OpenMode::Create},
        {"folder", OpenMode::Append},
        {"", OpenMode::Create},
        {"a?b.txt", OpenMode::Create},
        {"bad\xff\xfe.txt", OpenMode::Create},  // not UTF-8
    };
    for (const auto& c : cases) {
        const platform::FileHandle file = platform::OpenOutputFile(c.name, c.mode);
        EXPECT_EQ(file, NoFile) << c.name;
        // An open that succeeds against expectation is still closed, so that no handle is left on
        // a file in the temporary folder.
        if (file != NoFile) platform::CloseOutputFile(file);
    }
    // Append needs an existing file, and the refused open must not have created one.
    EXPECT_FALSE(std::filesystem::exists("gone.txt"));
}

TEST(WindowsOutputFile, AReadOnlyFileCannotBeOpened) {
    test::WindowsTempFolder folder;
    WriteFileOnce("locked.txt", OpenMode::Create, "x");
    SetFileAttributesW(L"locked.txt", FILE_ATTRIBUTE_READONLY);
    // Wine run by root lets every writer in; the case then shows nothing.
    const HANDLE probe = CreateFileW(L"locked.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        GTEST_SKIP() << "this system lets a writer open a read-only file";
    }
    for (const OpenMode mode : {OpenMode::Create, OpenMode::Append}) {
        const platform::FileHandle file = platform::OpenOutputFile("locked.txt", mode);
        EXPECT_EQ(file, NoFile);
        if (file != NoFile) platform::CloseOutputFile(file);
    }
    // The refused Create must not have emptied the file before it failed.
    EXPECT_EQ(test::ReadBytes("locked.txt"), "x");
}

TEST(WindowsOutputFile, OthersMayReadButNotWriteWhileAPhaseHoldsTheFile) {
    test::WindowsTempFolder folder;
    const platform::FileHandle file = platform::OpenOutputFile("held.txt", OpenMode::Create);
    ASSERT_NE(file, NoFile);
    // The outside openers share everything. A refusal therefore comes from what the first handle
    // permits and not from their own demands, and the reader must share writing because a writer
    // already has the file open.
    const DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE reader = CreateFileW(L"held.txt", GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
    const HANDLE writer = CreateFileW(L"held.txt", GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_EQ(platform::CloseOutputFile(file), 0);
}

// A run's hold keeps every other writer out from its first phase to its
// last (another run's hold as well), lets readers in, and its phases
// empty, append and close as they do without it.
TEST(WindowsOutputFile, AHeldReportTakesItsPhasesAndNoOtherWriter) {
    test::WindowsTempFolder folder;
    WriteFileOnce("held.txt", OpenMode::Create, "an earlier report, longer than the new one\r\n");
    // The hold is taken while the earlier report is still in the file; the first phase then
    // empties it.
    const platform::FileHandle hold = platform::HoldOutputFile("held.txt");
    ASSERT_NE(hold, NoFile);
    const char* phases[] = {"one\r\n", "two\r\n", "three\r\n"};
    for (int phase = 0; phase < 3; ++phase) {
        const platform::FileHandle file =
            platform::OpenHeldOutputFile(hold, "held.txt", phase == 0 ? OpenMode::Create : OpenMode::Append);
        ASSERT_NE(file, NoFile) << phase;
        EXPECT_EQ(platform::WriteOutputFile(file, phases[phase], std::strlen(phases[phase])), 0);
        EXPECT_EQ(platform::CloseOutputFile(file), 0);
        // Between the phases: readers in, writers and a second hold out.
        const DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const HANDLE reader = CreateFileW(L"held.txt", GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
        int error = 0;
        EXPECT_EQ(platform::OpenOutputFile("held.txt", OpenMode::Append, &error), NoFile);
        EXPECT_TRUE(platform::IsHeldByAnotherWriter(error));
        // Set back to 0, so that the next check cannot pass on the code left by the refused open.
        error = 0;
        EXPECT_EQ(platform::HoldOutputFile("held.txt", &error), NoFile);
        EXPECT_TRUE(platform::IsHeldByAnotherWriter(error));
    }
    // A hold is released by the same call that closes a phase's handle.
    EXPECT_EQ(platform::CloseOutputFile(hold), 0);
    EXPECT_EQ(test::ReadBytes("held.txt"), "one\r\ntwo\r\nthree\r\n");
    // Released with the hold.
    WriteFileOnce("held.txt", OpenMode::Append, "four\r\n");
    EXPECT_EQ(test::ReadBytes("held.txt"), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST(WindowsOutputFile, UnicodeNamesAreTheFilesNames) {
    test::WindowsTempFolder folder;
    WriteFileOnce("結果 μ.txt", OpenMode::Create, "report");
    // The name goes in as UTF-8 and is looked up as a wide string, so a name converted by another
    // code page would not be found.
    EXPECT_EQ(test::ReadBytes(std::filesystem::path(L"結果 μ.txt")), "report");

    std::FILE* csv = platform::OpenOutputStream("表 θ.csv");
    ASSERT_NE(csv, nullptr);
    std::fputs("a,b\r\n", csv);
    // The stream belongs to the caller, who closes it with fclose and not with CloseOutputFile.
    std::fclose(csv);
    // The single "\r" shows that the stream is binary: in text mode the "\n" would have become
    // "\r\n" and the line end "\r\r\n".
    EXPECT_EQ(test::ReadBytes(std::filesystem::path(L"表 θ.csv")), "a,b\r\n");

    EXPECT_EQ(platform::OpenOutputStream("no\\such\\folder.csv"), nullptr);
    EXPECT_EQ(platform::OpenOutputStream(""), nullptr);
}

TEST(WindowsOutputFile, AFullDeviceGivesTheSystemsErrorCode) {
    // Wine shows the Linux root as drive Z:, and /dev/full fails every
    // write as a full disk does; Windows itself has no such device.
    const platform::FileHandle file = platform::OpenOutputFile("Z:\\dev\\full", OpenMode::Create);
    if (file == NoFile) GTEST_SKIP() << "no Z:\\dev\\full: not under Wine";
    const std::string text(100000, 'x');
    // The code is kept before the file is closed, and the close's own result is not looked at: the
    // write's error is the one under test.
    const int error = platform::WriteOutputFile(file, text.data(), text.size());
    platform::CloseOutputFile(file);
    EXPECT_EQ(error, ERROR_DISK_FULL);
    // ERROR_DISK_FULL is 112, a code without a text of its own, so the message shows the number.
    EXPECT_EQ(IoErrorMessage(error), "I/O エラー (112)");
}

}  // namespace
}  // namespace vantrel
