#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "Styles.h"
#include "numbertext/NumberText.h"

namespace vantrel {
namespace {

using test::Comma;
using test::Dot;

TEST(NumberStyleTest, SettingCountsOnlyWhenItIsOneCharacter) {
    EXPECT_EQ(StyleFromSetting(",").decimalSeparator, ',');
    EXPECT_EQ(StyleFromSetting(".").decimalSeparator, '.');
    EXPECT_EQ(StyleFromSetting("'").decimalSeparator, '\'');
    EXPECT_EQ(StyleFromSetting("").decimalSeparator, '.');
    EXPECT_EQ(StyleFromSetting(",,").decimalSeparator, '.');
    EXPECT_EQ(StyleFromSetting("\xD9\xAB").decimalSeparator, '.');  // Arabic decimal separator, two bytes
}

TEST(NumberStyleTest, DefaultTextsFollowTheSeparator) {
    EXPECT_EQ(WithSeparator("5.0", Comma), "5,0");
    EXPECT_EQ(WithSeparator("result.txt", Comma), "result,txt");
    EXPECT_EQ(WithSeparator("5.0", Dot), "5.0");
    EXPECT_EQ(WithSeparator("2000", Comma), "2000");
}

// Digits and texts do not depend on what the C library would print: a host
// that leaves a comma locale in LC_NUMERIC still gets the program's format.
TEST(NumberStyleTest, NumbersIgnoreTheCLibraryNumericLocale) {
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(FormatNumber(2.675, NumberForm::Fixed, 7, 2, Dot), "2.67");
    EXPECT_EQ(FormatNumber(-0.000123456, NumberForm::Exponent, 3, 2, Dot), "-1.23E-04");
    EXPECT_EQ(NumberToText(1234567890123456.0, Dot), "1.23456789012346E15");
    EXPECT_EQ(ParseNumber("1.5e3", Dot), 1500.0L);
    EXPECT_EQ(ParseNumber("1e400", Dot), 1e400L);
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace vantrel
