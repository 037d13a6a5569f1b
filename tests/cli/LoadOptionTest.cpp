// `run --load F`: the gap that carries the load, found on the model's
// continuous solution unless --on grid asks for the grid's own load, and
// the run of that gap's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

const char* ContinuousGapLabel = "Minimum Gap H0 for the load on the continuous solution (mm)  =  ";
const char* GridGapLabel = "Minimum Gap H0 for the load (mm)      =  ";

const char* NotesOfTheDefaultBlade =
    "Steep wedge: tan(theta) = 1.73 is above 0.3, where the thin-film model stretches; the exact flow in a 60 deg "
    "corner carries 2.16 times the wedge pressure the model gives (Taylor's scraper flow).\n"
    "Thick film: the gap grows to 8.47 mm at the upstream end of a bead of 5 mm, where the thin-film model asks "
    "for a gap small against the bead.\n";

// The default blade under 0.3 N/m. On the continuous solution the grid's
// load at the found gap is 7 % above the load; the table holds the
// differences, so that only their cause follows it.
const std::string ContinuousSummary =
    std::string("Flow Rate Q (mm3/s.mm)                =  5.460\n"
                "Coating Thickness of Product Hp (mm)  =  0.00273\n"
                "Coating Thickness Ratio Hp/H0         =  0.5067\n"
                "Maximum Pressure Pmax (Pa)            =  3.35E+03  (at x =    4.880 mm)\n"
                "Blade Load F (N/m)                    =  3.2127E-01\n"
                "Minimum Gap H0 for the load on the continuous solution (mm)  =  0.005387545161244224\n"
                "At that gap   on the continuous solution   on the grid   grid against continuous\n"
                "Hp (mm)       0.00272953                   0.00273012    +0.0 %\n"
                "Pmax (Pa)     3168.71                      3347.28       +5.6 %\n"
                "xPmax (mm)    4.88449                      4.88          -0.1 %\n"
                "Load (N/m)    0.3                          0.321273      +7.1 %\n"
                "Cause: the grid takes the gap as constant over each 10 um spacing, and where the wedge meets the "
                "land it opens within one spacing by tan(theta) * dx / H0 = 3.21 of the minimum gap.\n") +
    NotesOfTheDefaultBlade;

// On the grid: the summary the load-controlled run has always printed.
const std::string GridSummary =
    std::string("Flow Rate Q (mm3/s.mm)                =  6.098\n"
                "Coating Thickness of Product Hp (mm)  =  0.00305\n"
                "Coating Thickness Ratio Hp/H0         =  0.5076\n"
                "Maximum Pressure Pmax (Pa)            =  3.04E+03  (at x =    4.880 mm)\n"
                "Blade Load F (N/m)                    =  3.0000E-01\n"
                "Minimum Gap H0 for the load (mm)      =  0.006006521960792097\n"
                "Grid against continuous solution: Pmax +7.0 %, load +7.6 %\n"
                "Cause: the grid takes the gap as constant over each 10 um spacing, and where the wedge meets the "
                "land it opens within one spacing by tan(theta) * dx / H0 = 2.88 of the minimum gap.\n") +
    NotesOfTheDefaultBlade;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The text after `label` on its line; empty when no line has it.
std::string After(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return "";
    const std::size_t start = at + label.size();
    return text.substr(start, text.find('\n', start) - start);
}

struct SolveOnCase {
    const char* name;
    std::vector<std::string> on;  // the --on option, if any
    const std::string* summary;
    const char* gapLabel;
};

class LoadOptionSolveOnTest : public ::testing::TestWithParam<SolveOnCase> {};

// The run under a load is the run of the found gap's text, typed: the same
// report to the byte; the summary says what the load was solved on.
TEST_P(LoadOptionSolveOnTest, PrintsTheFoundGapAndRunsItsText) {
    const SolveOnCase& c = GetParam();
    test::TempFolder folder;
    std::vector<std::string> args = {"run", "--load", "0.3", "-o", "load.txt"};
    args.insert(args.end(), c.on.begin(), c.on.end());
    const auto r = Cli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, *c.summary);
    const std::string gap = After(r.out, c.gapLabel);
    ASSERT_FALSE(gap.empty()) << r.out;
    const auto typed = Cli({"run", "--gap", gap, "-o", "typed.txt"});
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_EQ(test::ReadBytes("load.txt"), test::ReadBytes("typed.txt"));
    // The report's four lines and the blade load are those of the typed run.
    const std::vector<std::string> loaded = Lines(r.out), plain = Lines(typed.out);
    ASSERT_GE(plain.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(loaded.begin(), loaded.begin() + 5),
              std::vector<std::string>(plain.begin(), plain.begin() + 5));
}

INSTANTIATE_TEST_SUITE_P(
    SolvedOn, LoadOptionSolveOnTest,
    ::testing::Values(SolveOnCase{"ContinuousByDefault", {}, &ContinuousSummary, ContinuousGapLabel},
                      SolveOnCase{"Continuous", {"--on", "continuous"}, &ContinuousSummary, ContinuousGapLabel},
                      SolveOnCase{"Grid", {"--on", "grid"}, &GridSummary, GridGapLabel}),
    [](const auto& info) { return std::string(info.param.name); });

// The same conditions in centimetres: the same gap, in cm, and the table's
// lengths in the run's unit.
TEST(LoadOption, CentimetreRunWritesItsLengthsInCentimetres) {
    test::TempFolder folder;
    const auto r = Cli({"run", "--unit", "cm", "--bead-width", "0.5", "--thickness", "0.01", "--speed", "200",
                        "--load", "0.3", "-o", "cm.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(After(r.out, "Minimum Gap H0 for the load on the continuous solution (cm)  =  "), "0.0005387545161244224");
    EXPECT_NE(r.out.find("\nHp (cm)       0.000272953                  0.000273012   +0.0 %\n"
                         "Pmax (Pa)     3168.71                      3347.28       +5.6 %\n"
                         "xPmax (cm)    0.488449                     0.488         -0.1 %\n"
                         "Load (N/m)    0.3                          0.321273      +7.1 %\n"),
              std::string::npos)
        << r.out;
}

// Loads the model carries at gaps of a few micrometres or less, where the
// grid's load has stopped rising: carried on the continuous solution,
// refused on the grid as before.
TEST(LoadOption, CarriesLoadsTheGridCannot) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* load;     // as the table's continuous cell writes it
        const char* gapFrom;  // the found gap's first digits (mm)
        const char* gridRefusal;
    };
    const Case cases[] = {
        {"a 75 deg blade at 0.15 N/m", {"--angle", "75", "--load", "0.15"}, "0.15", "0.003463",
         "No gap from 0.0001 to 5 mm carries 0.15 N/m: the range carries 0.00118739 to 0.105821 N/m.\n"},
        {"the default blade at 10 N/m", {"--load", "10"}, "10", "0.0001019",
         "No gap from 0.0001 to 5 mm carries 10 N/m: the range carries 0.00163845 to 0.850313 N/m.\n"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        std::vector<std::string> args = {"run", "-o", "load.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = Cli(args);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        const std::string gap = After(r.out, ContinuousGapLabel);
        EXPECT_EQ(gap.rfind(c.gapFrom, 0), 0u) << c.name << ": " << gap;
        // The load row: the continuous solution carries the load, the grid
        // at that gap far less.
        std::istringstream loadRow("Load (N/m)" + After(r.out, "Load (N/m)"));
        std::string name, unit, continuous, grid, difference;
        loadRow >> name >> unit >> continuous >> grid >> difference;
        EXPECT_EQ(continuous, c.load) << c.name << ": " << r.out;
        EXPECT_EQ(difference[0], '-') << c.name << ": " << r.out;

        args.insert(args.end(), {"--on", "grid"});
        std::filesystem::remove("load.txt");
        const auto onGrid = Cli(args);
        EXPECT_EQ(onGrid.exitCode, 4) << c.name;
        EXPECT_EQ(onGrid.out, "");
        EXPECT_EQ(onGrid.err, c.gridRefusal) << c.name;
        EXPECT_FALSE(std::filesystem::exists("load.txt")) << c.name;
    }
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;  // the error stream's first lines; for a usage error its first line
    int reportLines;      // -1: no report file
};

class LoadOptionRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LoadOptionRefusalTest, SaysWhyAndExits) {
    const RefusalCase& c = GetParam();
    test::TempFolder folder;
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = Cli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    if (c.exitCode == 64) {
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
    } else {
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
    }
    if (c.reportLines < 0) {
        EXPECT_FALSE(std::filesystem::exists("result.txt"));
    } else {
        EXPECT_EQ(test::CountLines(test::ReadBytes("result.txt")), c.reportLines);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, LoadOptionRefusalTest,
    ::testing::Values(
        RefusalCase{"TooHeavy", {"--load", "50"}, 4,
                    "No gap from 0.0001 to 5 mm carries 50 N/m on the continuous solution: the range carries "
                    "0.00163471 to 10.1942 N/m.",
                    -1},
        RefusalCase{"TooHeavyOnTheGrid", {"--load", "2", "--on", "grid"}, 4,
                    "No gap from 0.0001 to 5 mm carries 2 N/m: the range carries 0.00163845 to 0.850313 N/m.", -1},
        // Without viscosity no gap carries any load on the continuous
        // solution; the grid's first run faults on it.
        RefusalCase{"NoViscosity", {"--load", "0.3", "--viscosity", "0"}, 4,
                    "No gap from 0.0001 to 5 mm carries 0.3 N/m on the continuous solution: the range carries 0 to "
                    "0 N/m.",
                    -1},
        RefusalCase{"NoViscosityOnTheGrid", {"--load", "0.3", "--viscosity", "0", "--on", "grid"}, 3,
                    "不正な浮動小数点数演算命令.\nLikely cause: the viscosity is 0.", 12},
        RefusalCase{"LoadNotANumber", {"--load", "heavy"}, 1,
                    "Input data is not proper, try again!\n--load \"heavy\": not a number", -1},
        // The other inputs are refused, or fault, as a run's.
        RefusalCase{"AngleNotANumber", {"--load", "0.3", "--angle", "steep"}, 1,
                    "Input data is not proper, try again!\n--angle \"steep\": not a number", -1},
        // The closed form faults before any run, and no report is begun.
        RefusalCase{"ZeroAngle", {"--load", "0.3", "--angle", "0"}, 3,
                    "0 による浮動小数点数除算.\nLikely cause: the blade angle is 0, so the blade's land ht / "
                    "sin(theta) has no length.",
                    -1},
        RefusalCase{"ZeroAngleOnTheGrid", {"--load", "0.3", "--angle", "0", "--on", "grid"}, 3,
                    "0 による浮動小数点数除算.\nLikely cause: the blade angle is 0, so the blade's land ht / "
                    "sin(theta) has no length.",
                    12},
        RefusalCase{"GapBesideALoad", {"--load", "0.3", "--gap", "0.02"}, 64, "--gap excludes --load", -1},
        RefusalCase{"OnWithoutALoad", {"--on", "grid"}, 64, "--on requires --load", -1},
        RefusalCase{"OnNeitherChoice", {"--load", "0.3", "--on", "sideways"}, 64,
                    "--on: sideways not in {continuous,grid}", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a comma separator the load is read, and the found gap written, with
// the comma: the gap's text typed as --gap gives the same report again.
TEST(LoadOption, ReadsAndWritesTheCommaSeparator) {
    test::TempFolder folder;
    const std::vector<std::string> comma = {"LC_ALL=de_DE.UTF-8"};
    for (const bool grid : {false, true}) {
        std::vector<std::string> args = {"run", "--load", "0,3", "-o", "load.txt"};
        if (grid) args.insert(args.end(), {"--on", "grid"});
        const auto r = test::RunProgram(VANTREL_CLI_PATH, args, comma);
        if (r.exitCode == 1) GTEST_SKIP() << "the de_DE locale is not installed";
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string gap = After(r.out, grid ? GridGapLabel : ContinuousGapLabel);
        EXPECT_NE(gap.find(','), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(grid ? "Blade Load F (N/m)                    =  3,0000E-01\n"
                                  : "Load (N/m)    0,3                          0,321273      +7,1 %\n"),
                  std::string::npos)
            << r.out;
        const auto typed = test::RunProgram(VANTREL_CLI_PATH, {"run", "--gap", gap, "-o", "typed.txt"}, comma);
        ASSERT_EQ(typed.exitCode, 0) << typed.err;
        EXPECT_EQ(test::ReadBytes("load.txt"), test::ReadBytes("typed.txt"));
    }
}

}  // namespace
}  // namespace vantrel
