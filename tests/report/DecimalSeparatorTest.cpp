#include "report/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "SeparatorScope.h"
#include "report/NumberFormat.h"
#include "report/ParseNumber.h"

namespace vantrel {
namespace {

using test::SeparatorScope;

TEST(DecimalSeparatorTest, SettingCountsOnlyWhenItIsOneCharacter) {
    EXPECT_EQ(SeparatorFromSetting(","), ',');
    EXPECT_EQ(SeparatorFromSetting("."), '.');
    EXPECT_EQ(SeparatorFromSetting("'"), '\'');
    EXPECT_EQ(SeparatorFromSetting(""), '.');
    EXPECT_EQ(SeparatorFromSetting(",,"), '.');
    EXPECT_EQ(SeparatorFromSetting("\xD9\xAB"), '.');  // Arabic decimal separator, two bytes
}

TEST(DecimalSeparatorTest, DefaultTextsFollowTheSeparator) {
    SeparatorScope comma(',');
    EXPECT_EQ(WithDecimalSeparator("5.0"), "5,0");
    EXPECT_EQ(WithDecimalSeparator("result.txt"), "result,txt");
    SetDecimalSeparator('.');
    EXPECT_EQ(WithDecimalSeparator("5.0"), "5.0");
    EXPECT_EQ(WithDecimalSeparator("2000"), "2000");
}

// Sets LC_ALL for one test and puts the process back into the "C" locale
// with the previous environment afterwards.
class EnvironmentLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* all = std::getenv("LC_ALL")) savedLcAll_ = all;
    }
    void TearDown() override {
        if (savedLcAll_) {
            setenv("LC_ALL", savedLcAll_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        std::setlocale(LC_ALL, "C");
    }

    // The first of the named locales that this machine has, if any.
    static std::optional<std::string> CommaLocale() {
        return Available({"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                          "nl_NL.UTF-8", "de_DE", "fr_FR"});
    }

    static std::optional<std::string> Available(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                std::setlocale(LC_ALL, "C");
                return name;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> savedLcAll_;
    SeparatorScope keep_{DecimalSeparator()};
};

TEST_F(EnvironmentLocaleTest, CommaLocaleGivesCommaAndLeavesNumericAtC) {
    const auto locale = CommaLocale();
    if (!locale) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    setenv("LC_ALL", locale->c_str(), 1);
    SetDecimalSeparatorFromEnvironment();
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

// Digits and texts do not depend on what the C library would print: a host
// that leaves a comma locale in LC_NUMERIC still gets the program's format.
TEST_F(EnvironmentLocaleTest, NumbersIgnoreTheCLibraryNumericLocale) {
    const auto locale = CommaLocale();
    if (!locale) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale->c_str()), nullptr);
    SetDecimalSeparator('.');
    EXPECT_EQ(FormatNumber(2.675, NumberForm::Fixed, 7, 2), "2.67");
    EXPECT_EQ(FormatNumber(-0.000123456, NumberForm::Exponent, 3, 2), "-1.23E-04");
    EXPECT_EQ(NumberToText(1234567890123456.0), "1.23456789012346E15");
    EXPECT_EQ(ParseNumber("1.5e3"), 1500.0L);
    EXPECT_EQ(ParseNumber("1e400"), 1e400L);
}

TEST_F(EnvironmentLocaleTest, CLocaleGivesFullStop) {
    SetDecimalSeparator(',');
    setenv("LC_ALL", "C", 1);
    SetDecimalSeparatorFromEnvironment();
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
}  // namespace vantrel
