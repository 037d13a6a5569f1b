/*
 * Checks that the decimal separator taken from the environment follows the locale variables while
 * the process's own numeric locale stays "C". The fixture saves three variables before a test and
 * restores them afterwards, so a test may change them freely. The comma tests first probe for an
 * installed locale and skip if none is found, then set the variables and ask for the style.
 */
#include "frontend/EnvironmentStyle.h"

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
        for (int i = 0; i < 3; ++i) {
            // Copied into a string because a later setenv may invalidate getenv's pointer; an
            // unset variable leaves its slot empty.
            if (const char* value = std::getenv(Variables[i])) saved_[i] = value;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(Variables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(Variables[i]);
            }
        }
        std::setlocale(LC_ALL, "C");
    }

    static constexpr const char* Variables[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    // The first of the named locales that this machine has, if any.
    static std::optional<std::string> CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE",
                                 "fr_FR"}) {
            // A failed setlocale changes nothing, so only a successful probe has to go back to
            // "C", which the tests' later checks expect.
            if (std::setlocale(LC_ALL, name) != nullptr) {
                std::setlocale(LC_ALL, "C");
                return name;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> saved_[3];
};

TEST_F(EnvironmentStyleTest, CommaLocaleGivesCommaAndLeavesNumericAtC) {
    const auto locale = CommaLocale();
    if (!locale) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    setenv("LC_ALL", locale->c_str(), 1);
    EXPECT_EQ(NumberStyleFromEnvironment().decimalSeparator, ',');
    // A null locale argument only queries the current setting.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(EnvironmentStyleTest, CLocaleGivesFullStop) {
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(NumberStyleFromEnvironment().decimalSeparator, '.');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// The variables in the C library's order of precedence, and the C locale's
// names, which are known without loading anything.
TEST_F(EnvironmentStyleTest, VariablesTakeTheLibrarysPrecedence) {
    const auto comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // Points into `comma`, which must outlive the table.
    const char* c = comma->c_str();
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        char separator;
    };
    // Null means unset. In the third row LC_ALL=C.UTF-8 outranks two comma locales, giving '.'; in
    // the row with xx_YY.UTF-8 the expected '.' shows that LANG's comma locale is not used as a
    // fallback.
    const Case cases[] = {
        {nullptr, nullptr, c, ','},          {nullptr, c, "C.UTF-8", ','},   {"C.UTF-8", c, c, '.'},
        {"", c, "C", ','},                    {nullptr, "", c, ','},          {"POSIX", nullptr, c, '.'},
        {nullptr, nullptr, nullptr, '.'},    {"xx_YY.UTF-8", nullptr, c, '.'}, {nullptr, "C.utf8", c, '.'},
    };
    for (const Case& t : cases) {
        const char* values[3] = {t.all, t.numeric, t.lang};
        // Every row sets or unsets all three, so nothing carries over from the previous row or the
        // machine's environment.
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                setenv(Variables[i], values[i], 1);
            } else {
                unsetenv(Variables[i]);
            }
        }
        EXPECT_EQ(NumberStyleFromEnvironment().decimalSeparator, t.separator)
            << "LC_ALL=" << (t.all ? t.all : "(unset)") << " LC_NUMERIC=" << (t.numeric ? t.numeric : "(unset)")
            << " LANG=" << (t.lang ? t.lang : "(unset)");
        // Repeated per row, so a locale left switched on is caught at the row that caused it.
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
}

}  // namespace
}  // namespace vantrel
