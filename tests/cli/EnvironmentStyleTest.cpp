#include "cli/EnvironmentStyle.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace vantrel {
namespace {

// Sets LC_ALL for one test and puts the process back into the "C" locale
// with the previous environment afterwards.
class EnvironmentStyleTest : public ::testing::Test {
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
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE",
                                 "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                std::setlocale(LC_ALL, "C");
                return name;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> savedLcAll_;
};

TEST_F(EnvironmentStyleTest, CommaLocaleGivesCommaAndLeavesNumericAtC) {
    const auto locale = CommaLocale();
    if (!locale) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    setenv("LC_ALL", locale->c_str(), 1);
    EXPECT_EQ(NumberStyleFromEnvironment().decimalSeparator, ',');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(EnvironmentStyleTest, CLocaleGivesFullStop) {
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(NumberStyleFromEnvironment().decimalSeparator, '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
}  // namespace vantrel
