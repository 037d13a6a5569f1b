/*
 * Pins how the length of a report name is counted: one for each well-formed UTF-8 sequence and one
 * for each byte outside such a sequence, so that the length limit holds for malformed names too.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/ReportTarget.h"

namespace vantrel {
namespace {

struct NameCase {
    const char* name;
    std::string text;
    std::size_t characters;
};

class ReportNameLengthTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReportNameLengthTest, CountsCharacters) { EXPECT_EQ(ReportNameLength(GetParam().text), GetParam().characters); }

// "Japanese" has two three-byte sequences and four ASCII characters: 2 + 4 = 6, from 10 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportNameLengthTest,
    ::testing::Values(NameCase{"Ascii", "result.txt", 10}, NameCase{"Japanese", "\xE7\xB5\x90\xE6\x9E\x9C.txt", 6},
                      NameCase{"FourBytes", "\xF0\x9F\x98\x80", 1},
                      // Bytes that belong to no valid sequence count one each.
                      NameCase{"LoneContinuations", std::string(756, '\x80'), 756},
                      NameCase{"Overlong", "\xC0\xAF", 2}, NameCase{"Surrogate", "\xED\xA0\x80", 3},
                      NameCase{"Truncated", "a\xE7\xB5", 3}, NameCase{"AboveUnicode", "\xF4\x90\x80\x80", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportNameLength, InvalidBytesDoNotSlipPastTheLimit) {
    EXPECT_TRUE(ReportNameFits(std::string(259, 'a')));
    // A count that skipped continuation bytes would see 0 characters here and 1 in the next name,
    // and would accept both.
    EXPECT_FALSE(ReportNameFits(std::string(260, '\x80')));
    EXPECT_FALSE(ReportNameFits("a" + std::string(756, '\x80')));
}

}  // namespace
}  // namespace vantrel
