// How the command line reads its arguments: messages in the typed order
// with the nearest option for a typo, "--option=" as an empty text, the
// decimal separator chosen on the command line, the help.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

// The default environment fixes the C locale, so numbers use a full stop on any machine; a test
// that passes its own list replaces it.
test::ProcessResult Cli(const std::vector<std::string>& args, const std::vector<std::string>& env = {"LC_ALL=C"}) {
    return test::RunProgram(VANTREL_CLI_PATH, args, env);
}

struct ArgumentCase {
    // Becomes part of the test's name, so it must be unique and hold letters, digits or
    // underscores alone.
    const char* name;
    std::vector<std::string> args;
    // In the table 64 is a misuse of the options, 1 a refused input and 2 a report that cannot be
    // created.
    int exitCode;
    const char* errFirstLines;  // what the error stream begins with
};

class ArgumentCaseTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentCaseTest, ExitCodeAndMessage) {
    test::TempFolder folder;
    const ArgumentCase& c = GetParam();
    const auto r = Cli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // As many characters as the case lists are compared, so the program may print more after them;
    // a shorter error text still fails.
    EXPECT_EQ(r.err.substr(0, std::string(c.errFirstLines).size()), c.errFirstLines) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentCaseTest,
    ::testing::Values(
        ArgumentCase{"TypedOrderWithSuggestions", {"--spead", "100", "--angel", "4"}, 64,
                     "The following arguments were not expected: --spead 100 --angel 4 (--spead: did you mean "
                     "--speed?) (--angel: did you mean --angle?)\n"},
        ArgumentCase{"SweepSuggestion", {"sweep", "--viscosty", "1"}, 64,
                     "The following arguments were not expected: --viscosty 1 (--viscosty: did you mean "
                     "--viscosity?)\n"},
        ArgumentCase{"NothingNear", {"--zzzzzzzz", "1"}, 64,
                     "The following arguments were not expected: --zzzzzzzz 1\n"},
        // "--angle=" is an empty text, so "45" after it is left over.
        ArgumentCase{"EmptyAssignmentTakesNoNextArgument", {"--angle=", "45"}, 64,
                     "The following argument was not expected: 45\n"},
        ArgumentCase{"EmptyAngle", {"--angle="}, 1, "Input data is not proper, try again!\n--angle \"\": not a number\n"},
        ArgumentCase{"EmptyOutput", {"--output="}, 2,
                     "File can not open!\nCannot create the report \"\": the name is empty\n"},
        ArgumentCase{"SeparatorOtherThanDotOrComma", {"--decimal-separator", ";"}, 64,
                     "--decimal-separator: the decimal separator is \".\" or \",\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One script gives the same run under any regional setting.
TEST(Arguments, DecimalSeparatorOverridesTheRegionalSetting) {
    test::TempFolder folder;
    const auto plain = Cli({"--angle", "45.5", "-o", "plain.txt"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // The locale's own separator is a comma, so 45.5 is read as a number here only if the option
    // wins over the environment.
    const auto german = Cli({"--decimal-separator", ".", "--angle", "45.5", "-o", "dot.txt"}, {"LC_ALL=de_DE.UTF-8"});
    ASSERT_EQ(german.exitCode, 0) << german.err;
    EXPECT_EQ(test::ReadBytes("dot.txt"), test::ReadBytes("plain.txt"));
    EXPECT_EQ(german.out, plain.out);

    // The environment is the C locale again, so the comma can come from the option alone.
    const auto comma = Cli({"--decimal-separator=,", "--angle", "45,5", "-o", "comma.txt"});
    ASSERT_EQ(comma.exitCode, 0) << comma.err;
    EXPECT_NE(test::ReadBytes("comma.txt").find("Blade Angle"), std::string::npos);
    // The line end in the searched text shows that nothing follows the value.
    EXPECT_NE(test::ReadBytes("comma.txt").find("= 45,5\r\n"), std::string::npos);
    EXPECT_NE(comma.out.find("0,01"), std::string::npos) << comma.out;
    // Under the comma the untouched defaults are written with it too.
    std::string dotted = test::ReadBytes("plain.txt");
    // The expected comma report is built from the dotted one: turn each full stop into a comma,
    // then undo that inside the unit labels.
    for (char& c : dotted) {
        if (c == '.') c = ',';
    }
    // The labels keep their full stops.
    for (const std::string label : {"(Pa.s)", "(mm3/s.mm)"}) {
        std::string commaLabel = label;
        // "(Pa.s)" becomes "(Pa,s)", the form the label has in the converted text.
        commaLabel[commaLabel.rfind('.')] = ',';
        // One occurrence is put back for each label. If a label is absent, find gives npos and
        // replace throws std::out_of_range, which fails the test.
        dotted.replace(dotted.find(commaLabel), label.size(), label);
    }
    EXPECT_EQ(test::FirstDifference(test::ReadBytes("comma.txt"), dotted), "");
}

TEST(Arguments, BladeThicknessIsTheThickness) {
    test::TempFolder folder;
    // Comparing the reports shows that both option names set the same input; the exit codes alone
    // would not.
    ASSERT_EQ(Cli({"--blade-thickness", "0.2", "-o", "a.txt"}).exitCode, 0);
    ASSERT_EQ(Cli({"--thickness", "0.2", "-o", "b.txt"}).exitCode, 0);
    EXPECT_EQ(test::ReadBytes("a.txt"), test::ReadBytes("b.txt"));
}

TEST(Arguments, HelpListsSubcommandsExitCodesAndRanges) {
    const auto help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"run", "sweep", "design", "Exit codes: 0 done; 1 an input refused", "64 a usage error"}) {
        // Fragments are searched for, so the layout and order of the help may change while these
        // words, codes and limits must stay.
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
    const auto run = Cli({"run", "--help"});
    for (const char* text : {"at least 0 and below 90", "1 to 6,000", "mm/s or cm/s", "Pa.s", "--blade-thickness",
                             "--decimal-separator", "Exit codes"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

// Options that exclude one another say so at the end of their description,
// which stays in its column instead of following "Excludes: --gap".
TEST(Arguments, HelpSaysWhichOptionsExcludeOneAnother) {
    for (const char* command : {"run", "design"}) {
        const std::string help = Cli({command, "--help"}).out;
        EXPECT_EQ(help.find("Excludes"), std::string::npos) << command;
        const std::string::size_type load = help.find("\n  --load TEXT     ");
        ASSERT_NE(load, std::string::npos) << command << "\n" << help;
        const std::string line = help.substr(load + 1, help.find('\n', load + 1) - load - 1);
        EXPECT_NE(line.find("(not with --gap)"), std::string::npos) << line;
        EXPECT_NE(help.find("(not with --load)"), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace vantrel
