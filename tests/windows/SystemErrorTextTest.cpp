#include <gtest/gtest.h>

#include "platform/SystemErrorText.h"

namespace vantrel {
namespace {

// Windows' own error codes: 2 to 5 have the system's texts, any other code
// is shown by its number.
TEST(WindowsSystemErrorText, CodesTwoToFiveHaveTheSystemsTexts) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {2, "ファイルが見つかりません"},
        {3, "ファイル名の指定が間違っています"},
        {4, "オープンしたファイルが多すぎます"},
        {5, "ファイルへのアクセスが拒否されました"},
        {1, "I/O エラー (1)"},
        {6, "I/O エラー (6)"},
        {13, "I/O エラー (13)"},    // EACCES on POSIX: no meaning here
        {28, "I/O エラー (28)"},    // ENOSPC on POSIX
        {112, "I/O エラー (112)"},  // ERROR_DISK_FULL
    };
    for (const auto& c : cases) EXPECT_EQ(IoErrorMessage(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace vantrel
