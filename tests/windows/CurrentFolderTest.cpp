#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "WindowsTempFolder.h"
#include "platform/CurrentFolder.h"
#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"

namespace vantrel {
namespace {

// The folder list of the window makes the folder it shows the current one;
// a report name without a folder is then written there.
TEST(WindowsCurrentFolder, AReportWithoutAFolderGoesToTheEnteredOne) {
    test::WindowsTempFolder folder;
    std::filesystem::create_directory(std::filesystem::path(L"結果 フォルダ"));
    const std::filesystem::path start = std::filesystem::current_path();
    ASSERT_EQ(platform::EnterCurrentFolder("結果 フォルダ"), 0);
    EXPECT_EQ(std::filesystem::current_path(), start / L"結果 フォルダ");
    const platform::FileHandle file = platform::OpenOutputFile("r.txt", platform::OpenMode::Create);
    ASSERT_NE(file, platform::NoFile);
    platform::CloseOutputFile(file);
    EXPECT_TRUE(std::filesystem::exists(start / L"結果 フォルダ" / L"r.txt"));
    ASSERT_EQ(platform::EnterCurrentFolder(".."), 0);
}

TEST(WindowsCurrentFolder, AMissingFolderNamesWindowsError) {
    test::WindowsTempFolder folder;
    const std::filesystem::path start = std::filesystem::current_path();
    const int error = platform::EnterCurrentFolder("no\\such\\folder");
    // The system says "file" or "path" not found, by its own codes 2 and 3.
    EXPECT_TRUE(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) << error;
    EXPECT_TRUE(IoErrorMessage(error) == "ファイルが見つかりません" ||
                IoErrorMessage(error) == "ファイル名の指定が間違っています");
    EXPECT_EQ(std::filesystem::current_path(), start);
}

}  // namespace
}  // namespace vantrel
