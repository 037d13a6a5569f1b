#include "cli/DesignCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "Subprocess.h"
#include "Styles.h"
#include "TempFolder.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line feed, and one at the very end adds no empty entry, so two terminated
    // lines give two entries.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "solution 1: --angle 13.65 ..." gives {"--angle", "13.65", ...}.
std::vector<std::string> SolutionArgs(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(line.find(':') + 1));
    // Stops at the remark on the gap, so "solution 1: --speed 2000 --load 0.3 (runs at --gap
    // 0.05)" gives four words, the options alone.
    for (std::string word; in >> word && word != "(runs";) words.push_back(word);
    return words;
}

// The Hp column of a one-point sweep of these options: 17 digits, exact.
double SweptHp(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"sweep"};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = Cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // The first line is the header; at() throws, and so fails the test, if the sweep printed no
    // row.
    std::string row = lines.at(1);
    // Each pass drops the text up to and including the next comma, so after seven passes the row
    // begins at its eighth column.
    for (int comma = 0; comma < 7; ++comma) row = row.substr(row.find(',') + 1);
    // strtod stops at the comma after the number, so the columns behind it need no cutting.
    return std::strtod(row.c_str(), nullptr);
}

// A target with a unit of its kind is the same design as its value in the
// run's unit.
TEST(DesignCommand, TargetWithAUnitIsTheSameDesign) {
    test::TempFolder folder;
    const auto plain = Cli({"design", "--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness", "0.01",
                            "--speed", "200", "--vary", "gap", "--range", "0.001:0.02", "--target", "pmax=500"});
    const auto suffixed = Cli({"design", "--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness",
                               "0.01", "--speed", "200", "--vary", "gap", "--range", "0.001:0.02", "--target",
                               "pmax=0.5kPa"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(suffixed.exitCode, 0);
    EXPECT_EQ(suffixed.out, plain.out);
    EXPECT_EQ(suffixed.err, plain.err);
}

// On the grid each printed solution, run again from its printed options,
// gives the Hp printed as achieved, to the last bit; the report of the
// first is that of its run.
TEST(DesignCommand, OnTheGridPrintedSolutionsRunAgainGiveTheirValues) {
    test::TempFolder folder;
    const auto r = Cli({"design", "--on", "grid", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um",
                        "--report", "first.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    // Near 6 degrees on the rising side and near 21 on the falling side,
    // where the grid's jumps (the land's corner passing a node) cross the
    // target more than once.
    EXPECT_EQ(lines.at(0).rfind("Hp = 0.01082 mm, --angle from 5 to 45 deg: 4 solutions (257 scan points, ", 0), 0u)
        << lines.at(0);
    int solutions = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].rfind("solution ", 0) != 0) continue;
        ++solutions;
        const std::vector<std::string> options = SolutionArgs(lines[i]);
        ASSERT_EQ(options.size(), 2u);
        const std::string achieved = lines.at(i + 1);  // "  Hp = 0.0108... mm (target 0.01082)"
        ASSERT_EQ(achieved.rfind("  Hp = ", 0), 0u);
        EXPECT_EQ(SweptHp(options), std::strtod(achieved.c_str() + 7, nullptr));
        EXPECT_NEAR(std::strtod(achieved.c_str() + 7, nullptr), 0.01082, 1e-9 * 0.01082);
        if (solutions == 1) {
            ASSERT_EQ(Cli({"run", options[0], options[1], "-o", "again.txt"}).exitCode, 0);
            EXPECT_EQ(test::ReadBytes("first.txt"), test::ReadBytes("again.txt"));
        }
    }
    EXPECT_EQ(solutions, 4);
}

// --on grid prints what every design printed before the continuous one:
// the same solutions with the same lines (the runs it took may change with
// the scan's speed, not what it finds).
TEST(DesignCommand, OnTheGridPrintsAsBefore) {
    test::TempFolder folder;
    const auto r = Cli({"design", "--on", "grid", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string header = "Hp = 0.01082 mm, --angle from 5 to 45 deg: 4 solutions (257 scan points, ";
    ASSERT_EQ(r.out.rfind(header, 0), 0u) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
              "solution 1: --angle 5.923859866858965\n"
              "  Hp = 0.010819999999999958 mm (target 0.01082)\n"
              "  grid:       Q 21.64 mm3/s.mm, Hp 0.01082 mm, Pmax 12074.9 Pa at 4.01 mm, load 14.967 N/m\n"
              "  continuous: Hp 0.0108241 mm, Pmax 12068.8 Pa at 4.01519 mm, load 14.9414 N/m\n"
              "solution 2: --angle 20.827849224784558\n"
              "  Hp = 0.010820000000000132 mm (target 0.01082)\n"
              "  grid:       Q 21.64 mm3/s.mm, Hp 0.01082 mm, Pmax 3567 Pa at 4.71 mm, load 1.74312 N/m\n"
              "  continuous: Hp 0.010836 mm, Pmax 3552.41 Pa at 4.71436 mm, load 1.7353 N/m\n"
              "solution 3: --angle 21.018572127341255\n"
              "  Hp = 0.01082000000000064 mm (target 0.01082)\n"
              "  grid:       Q 21.64 mm3/s.mm, Hp 0.01082 mm, Pmax 3526.81 Pa at 4.71 mm, load 1.71412 N/m\n"
              "  continuous: Hp 0.0108353 mm, Pmax 3518.28 Pa at 4.71684 mm, load 1.70593 N/m\n"
              "solution 4: --angle 21.511491706739406\n"
              "  Hp = 0.010819999996798129 mm (target 0.01082)\n"
              "  grid:       Q 21.64 mm3/s.mm, Hp 0.01082 mm, Pmax 3444 Pa at 4.72 mm, load 1.64267 N/m\n"
              "  continuous: Hp 0.0108332 mm, Pmax 3432.66 Pa at 4.72306 mm, load 1.63324 N/m\n");
}

// The fields of a one-point sweep of these options, by their columns'
// headings: exact, 17 digits.
std::map<std::string, double> SweptRow(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"sweep"};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = Cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    std::istringstream header(lines.at(0));
    std::istringstream row(lines.at(1));
    std::map<std::string, double> fields;
    for (std::string name, field; std::getline(header, name, ',') && std::getline(row, field, ',');) {
        fields[name] = std::strtod(field.c_str(), nullptr);
    }
    return fields;
}

// By default the target is met on the continuous solution: the model's two
// angles, each printed with the grid's run of its text beside the
// continuous figures. The sweep of a printed solution's options gives the
// continuous Hp printed as achieved and the grid's Hp printed beside it, to
// the last bit, and --report writes the grid's run of the first.
TEST(DesignCommand, OnTheContinuousSolutionPrintsTheGridBesideEachRoot) {
    test::TempFolder folder;
    const auto r = Cli({"design", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um", "--report",
                        "first.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.at(0).rfind(
                  "Hp = 0.01082 mm, --angle from 5 to 45 deg: 2 solutions on the continuous solution (", 0),
              0u)
        << lines.at(0);
    EXPECT_NE(lines.at(0).find(" closed-form evaluations, 2 grid runs)"), std::string::npos) << lines.at(0);
    ASSERT_EQ(lines.size(), 11u) << r.out;
    const double expected[] = {5.65324206, 24.28861023};
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = 1 + 5 * i;
        const std::vector<std::string> options = SolutionArgs(lines[at]);
        ASSERT_EQ(options.size(), 2u);
        EXPECT_NEAR(std::strtod(options[1].c_str(), nullptr), expected[i], 1e-8);
        // "  Hp = C mm on the continuous solution (target 0.01082), G mm on the grid"
        const std::string& achieved = lines[at + 1];
        ASSERT_EQ(achieved.rfind("  Hp = ", 0), 0u) << achieved;
        const double continuous = std::strtod(achieved.c_str() + 7, nullptr);
        const std::size_t comma = achieved.find("), ");
        ASSERT_NE(comma, std::string::npos) << achieved;
        const double grid = std::strtod(achieved.c_str() + comma + 3, nullptr);
        EXPECT_NEAR(continuous, 0.01082, 1e-12 * 0.01082);
        EXPECT_EQ(achieved.substr(achieved.size() - 15), " mm on the grid") << achieved;
        std::map<std::string, double> row = SweptRow(options);
        EXPECT_EQ(row["Hp (mm)"], grid);
        EXPECT_EQ(row["Hp continuous solution (mm)"], continuous);
        EXPECT_EQ(lines[at + 2].rfind("  continuous: Q 21.64 mm3/s.mm, Hp 0.01082 mm, Pmax ", 0), 0u) << lines[at + 2];
        EXPECT_EQ(lines[at + 3].rfind("  grid:       Q ", 0), 0u) << lines[at + 3];
        EXPECT_EQ(lines[at + 4].rfind("  grid against continuous: Q ", 0), 0u) << lines[at + 4];
        if (i == 0) {
            ASSERT_EQ(Cli({"run", options[0], options[1], "-o", "again.txt"}).exitCode, 0);
            EXPECT_EQ(test::ReadBytes("first.txt"), test::ReadBytes("again.txt"));
        }
    }
}

// Under a load on the continuous solution the solution runs at the gap
// that carries the load there: typed as the gap, it gives the grid's value
// printed and the report written.
TEST(DesignCommand, OnTheContinuousSolutionUnderALoadTheGapIsTheContinuousOne) {
    test::TempFolder folder;
    const auto r = Cli({"design", "--load", "0.3", "--vary", "speed", "--range", "1000:3000", "--target",
                        "hp=0.003", "--report", "design.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const std::string& solution = lines.at(1);
    ASSERT_EQ(solution.rfind("solution 1: --speed ", 0), 0u) << solution;
    const std::size_t gap = solution.find("(runs at --gap ");
    ASSERT_NE(gap, std::string::npos);
    const std::string gapText = solution.substr(gap + 15, solution.size() - gap - 16);
    const std::vector<std::string> options = SolutionArgs(solution);  // --speed S --load 0.3
    ASSERT_EQ(options.size(), 4u);
    // The continuous load of the gap's run is the load asked for.
    std::map<std::string, double> row = SweptRow({options[0], options[1], "--gap", gapText});
    EXPECT_NEAR(row["Load continuous solution (N/m)"], 0.3, 1e-12 * 0.3);
    EXPECT_EQ(lines.at(3).rfind("  continuous: Q ", 0), 0u);
    EXPECT_NE(lines.at(3).find(", load 0.3 N/m"), std::string::npos) << lines.at(3);
    ASSERT_EQ(Cli({"run", options[0], options[1], "--gap", gapText, "-o", "again.txt"}).exitCode, 0);
    EXPECT_EQ(test::ReadBytes("design.txt"), test::ReadBytes("again.txt"));
}

// Under a comma separator the range, the target and the printed solution
// use the comma, and the solution typed back gives the report again.
TEST(DesignCommand, CommaSeparatorReadsAndWritesTheComma) {
    test::TempFolder folder;
    const std::vector<std::string> comma = {"LC_ALL=de_DE.UTF-8"};
    const auto r = test::RunProgram(
        VANTREL_CLI_PATH,
        {"design", "--vary", "angle", "--range", "5:7,5", "--target", "hp=10,82um", "--report", "first.txt"}, comma);
    // Without the locale the separator stays a full stop, "5:7,5" is refused with the usage code,
    // and there is nothing to test.
    if (r.exitCode == 64) GTEST_SKIP() << "the de_DE locale is not installed";
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.at(0).rfind("Hp = 0,01082 mm, --angle from 5 to 7,5 deg: ", 0), 0u) << lines.at(0);
    const std::vector<std::string> options = SolutionArgs(lines.at(1));
    ASSERT_EQ(options.size(), 2u);
    // Makes sure the value has decimals; a whole number typed back would not show that the comma
    // is read.
    EXPECT_NE(options[1].find(','), std::string::npos) << options[1];
    // The same environment is needed here, since the option's value is written with a comma.
    ASSERT_EQ(test::RunProgram(VANTREL_CLI_PATH, {"run", options[0], options[1], "-o", "again.txt"}, comma).exitCode,
              0);
    EXPECT_EQ(test::ReadBytes("first.txt"), test::ReadBytes("again.txt"));
}

// A coat weight as the target, on the grid's runs and on the continuous
// solution: the solution, run again with the same colour, gives it (the
// sweep row of its texts holds the grid's and the continuous solution's
// coat weights); the report of the first is its run's, the grid's as ever.
TEST(DesignCommand, ACoatWeightTargetIsReached) {
    test::TempFolder folder;
    const std::vector<std::string> design = {"design", "--density", "1.6g/cm3", "--solids", "65%", "--vary", "gap",
                                             "--range", "0.005:0.05", "--target", "dry-coat-weight=7.8g/m2",
                                             "--report", "first.txt"};
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "on the grid" : "on the continuous solution");
        std::vector<std::string> args = design;
        if (grid) args.insert(args.end(), {"--on", "grid"});
        const auto r = Cli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_GE(lines.size(), 7u) << r.out;
        EXPECT_EQ(lines.at(0).rfind("dry-coat-weight = 7.8 g/m2, --gap from 0.005 to 0.05 mm: 1 solution ", 0), 0u)
            << lines.at(0);
        const std::vector<std::string> options = SolutionArgs(lines.at(1));
        ASSERT_EQ(options.size(), 2u);
        const std::string achieved = lines.at(2);  // "  dry-coat-weight = 7.8... g/m2 ..."
        ASSERT_EQ(achieved.rfind("  dry-coat-weight = ", 0), 0u) << achieved;
        const std::string achievedText = achieved.substr(20, achieved.find(' ', 20) - 20);
        EXPECT_NEAR(std::strtod(achievedText.c_str(), nullptr), 7.8, 1e-9 * 7.8);
        // The coat weights of both after the other figures: 7.8 g/m2 dry of
        // 12 g/m2 wet, on the side the design solved on.
        const std::size_t wet = lines.size() - 2;
        EXPECT_EQ(lines.at(wet).rfind(grid ? "  Coat weight: grid 12 g/m2, continuous "
                                           : "  Coat weight: continuous 12 g/m2, grid ",
                                      0),
                  0u)
            << r.out;
        EXPECT_EQ(lines.at(wet + 1).rfind(grid ? "  Dry coat weight: grid 7.8 g/m2, continuous "
                                               : "  Dry coat weight: continuous 7.8 g/m2, grid ",
                                          0),
                  0u)
            << r.out;

        const auto row = Cli({"sweep", options[0], options[1], "--density", "1600", "--solids", "0.65"});
        ASSERT_EQ(row.exitCode, 0) << row.err;
        const std::string fields = Lines(row.out).at(1);
        const int column = SweepCsvColumnOf(grid ? Figure::DryCoatWeight : Figure::DryCoatWeightContinuous);
        std::string field = fields;
        for (int k = 0; k < column; ++k) field = field.substr(field.find(',') + 1);
        EXPECT_EQ(field.substr(0, field.find(',')), achievedText);
        const auto again = Cli({"run", options[0], options[1], "-o", "again.txt"});
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(test::ReadBytes("first.txt"), test::ReadBytes("again.txt"));
    }
}

TEST(DesignCommand, OnTheGridUnderALoadTheSolutionNamesTheGapItRunsAt) {
    test::TempFolder folder;
    const auto r = Cli({"design", "--on", "grid", "--load", "0.3", "--vary", "speed", "--range", "1000:3000",
                        "--target", "hp=0.003"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const std::string& solution = lines.at(1);
    ASSERT_EQ(solution.rfind("solution 1: --speed ", 0), 0u) << solution;
    const std::size_t gap = solution.find("(runs at --gap ");
    ASSERT_NE(gap, std::string::npos);
    const std::string gapText = solution.substr(gap + 15, solution.size() - gap - 16);
    const std::vector<std::string> options = SolutionArgs(solution);  // --speed S --load 0.3
    ASSERT_EQ(options.size(), 4u);
    // Both the load and the found gap reproduce the solution.
    const double achieved = std::strtod(lines.at(2).c_str() + 7, nullptr);
    EXPECT_EQ(SweptHp({options[0], options[1], "--gap", gapText}), achieved);
    // The design's runs take the gap that carries the load on the grid.
    const auto underLoad = Cli({"run", options[0], options[1], "--load", "0.3", "--on", "grid", "-o", "a.txt"});
    const auto atGap = Cli({"run", options[0], options[1], "--gap", gapText, "-o", "b.txt"});
    ASSERT_EQ(underLoad.exitCode, 0) << underLoad.err;
    EXPECT_EQ(test::ReadBytes("a.txt"), test::ReadBytes("b.txt"));
}

// Under an address-space limit that leaves room for the program but not
// for 63 thread stacks, the design goes on with the threads it could start
// (or on the calling one) and prints the same solutions, instead of ending
// the process when a thread cannot be created.
TEST(DesignCommand, ThreadsThatCannotBeCreatedDoNotEndTheDesign) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit leaves";
#endif
    const char* prlimit = "/usr/bin/prlimit";
    if (!std::filesystem::exists(prlimit)) GTEST_SKIP() << "no prlimit";
    const std::vector<std::string> design = {"design", "--on", "grid", "--vary", "angle", "--range", "10:80",
                                             "--target", "hp=10.82um"};
    std::vector<std::string> plain = design;
    plain.insert(plain.end(), {"-j", "1"});
    const auto alone = Cli(plain);
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    std::vector<std::string> limited = {"--as=60000000", VANTREL_CLI_PATH};
    limited.insert(limited.end(), design.begin(), design.end());
    limited.insert(limited.end(), {"-j", "64"});
    // Several runs, since each may meet the limit at another allocation.
    for (int run = 0; run < 3; ++run) {
        const auto r = test::RunProgram(prlimit, limited);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, alone.out);
    }
}

TEST(DesignCommand, TargetOutsideTheRangeSaysWhatItReaches) {
    test::TempFolder folder;
    const std::vector<std::string> design = {"design", "--vary",   "angle",    "--range", "5:85",
                                             "--target", "hp=12um", "--report", "x.txt"};
    std::vector<std::string> onGrid = design;
    onGrid.insert(onGrid.end(), {"--on", "grid"});
    const auto grid = Cli(onGrid);
    EXPECT_EQ(grid.exitCode, 4);
    EXPECT_EQ(grid.out,
              "No --angle from 5 to 85 deg gives Hp = 0.012 mm: the range reaches Hp from 0.0100338 to "
              "0.0108479 mm.\n");
    // The continuous trend's range: its largest value is the located maximum.
    const auto continuous = Cli(design);
    EXPECT_EQ(continuous.exitCode, 4);
    EXPECT_EQ(continuous.out,
              "No --angle from 5 to 85 deg gives Hp = 0.012 mm on the continuous solution: the range reaches Hp "
              "from 0.0100863 to 0.0108552 mm.\n");
    EXPECT_FALSE(std::filesystem::exists("x.txt"));
}

// No gap carries the load anywhere in the range: no point solved, so there
// is nothing the range reaches; the answer says so and gives the first
// point's reason. Each load is its own case.
TEST(DesignCommand, ARangeWhereNoPointSolvesSaysWhy) {
    test::TempFolder folder;
    for (const char* load : {"0", "-1", "1e300"}) {
        const std::string carries = std::string(" carries ") + (std::string(load) == "1e300" ? "1e+300" : load);
        const auto grid = Cli({"design", "--on", "grid", "--vary", "angle", "--range", "10:80", "--target",
                               "hp=0.0104", "--load", load});
        EXPECT_EQ(grid.exitCode, 4) << load;
        EXPECT_EQ(grid.out, "No --angle from 10 to 80 deg gives Hp = 0.0104 mm: no point of the range solved (at "
                            "--angle 10: no gap from 0.0001 to 5 mm" + carries + " N/m).\n")
            << load;
        const auto continuous =
            Cli({"design", "--vary", "angle", "--range", "10:80", "--target", "hp=0.0104", "--load", load});
        EXPECT_EQ(continuous.exitCode, 4) << load;
        EXPECT_EQ(continuous.out,
                  "No --angle from 10 to 80 deg gives Hp = 0.0104 mm on the continuous solution: no point of the "
                  "range solved (at --angle 10: no gap from 0.0001 to 5 mm" + carries +
                      " N/m on the continuous solution).\n")
            << load;
        EXPECT_EQ(continuous.out.find("reaches"), std::string::npos) << load;
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;  // the start of the error stream
};

class DesignUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(DesignUsageTest, RefusesBeforeAnyRun) {
    test::TempFolder folder;
    const UsageCase& c = GetParam();
    std::vector<std::string> args = {"design"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = Cli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Holds also for the cases where the scan ran and its runs failed: nothing may reach standard
    // output.
    EXPECT_EQ(r.out, "");
    // rfind with position 0 can match at the start alone, so this tests a prefix and lets more
    // text follow.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, DesignUsageTest,
    ::testing::Values(
        UsageCase{"UnknownQuantity", {"--vary", "angle", "--range", "5:85", "--target", "hw=1"}, 64,
                  "vantrel-cli design: --target must be"},
        UsageCase{"UnitOfAnotherKind", {"--vary", "angle", "--range", "5:85", "--target", "q=12um"}, 64,
                  "vantrel-cli design: --target q=12um: um is a length; q takes mm3/s.mm, cm3/s.cm, mm2/s, cm2/s "
                  "or m2/s\n"},
        UsageCase{"NoDesignTarget", {"--vary", "angle", "--range", "5:85", "--target", "hp-ratio=0.5"}, 64,
                  "vantrel-cli design: --target must be hp, q, pmax, load, coat-weight or dry-coat-weight = a "
                  "number"},
        // A coat weight needs the colour it is formed from; the colour's
        // texts are refused as a run refuses them.
        UsageCase{"CoatWeightWithoutTheDensity",
                  {"--solids", "0.65", "--vary", "gap", "--range", "0.005:0.05", "--target", "coat-weight=12g/m2"},
                  64, "vantrel-cli design: --density must be given for a coat weight as the target: the coat weight "
                      "is the wet colour's density (kg/m3) times Hp\n"},
        UsageCase{"DryCoatWeightWithoutTheSolids",
                  {"--density", "1600", "--vary", "gap", "--range", "0.005:0.05", "--target", "dry-coat-weight=8"},
                  64, "vantrel-cli design: --solids must be given for the dry coat weight as the target: it is the "
                      "solids' share of the wet coat weight\n"},
        UsageCase{"CoatWeightOfALength",
                  {"--density", "1600", "--vary", "gap", "--range", "0.005:0.05", "--target", "coat-weight=12um"},
                  64, "vantrel-cli design: --target coat-weight=12um: um is a length; coat-weight takes g/m2 or "
                      "kg/m2\n"},
        UsageCase{"DensityNotANumber",
                  {"--density", "heavy", "--vary", "gap", "--range", "0.005:0.05", "--target", "coat-weight=12"}, 1,
                  "Input data is not proper, try again!\n--density \"heavy\": not a number\n"},
        UsageCase{"SolidsAboveOne",
                  {"--solids", "1.2", "--density", "1600", "--vary", "angle", "--range", "5:85", "--target", "hp=1"},
                  1, "Input data is not proper, try again!\n--solids \"1.2\": the solids fraction must be above 0 "
                     "and at most 1\n"},
        UsageCase{"UnknownInput", {"--vary", "width", "--range", "5:85", "--target", "hp=1"}, 64,
                  "vantrel-cli design: --vary must be"},
        UsageCase{"EmptyRange", {"--vary", "angle", "--range", "5:5", "--target", "hp=1"}, 64,
                  "vantrel-cli design: --range must be"},
        UsageCase{"GapUnderALoad", {"--load", "0.3", "--vary", "gap", "--range", "0.01:0.1", "--target", "hp=1"},
                  64, "vantrel-cli design: --vary cannot be the gap under a load"},
        UsageCase{"LoadAsTargetUnderALoad", {"--vary", "load", "--range", "0.1:1", "--target", "load=0.3"}, 64,
                  "vantrel-cli design: --target cannot be the load under a load"},
        UsageCase{"LoadBesideAVariedLoad", {"--load", "0.3", "--vary", "load", "--range", "0.1:1", "--target", "hp=0.01"},
                  64, "vantrel-cli design: --load cannot be given when the load is varied"},
        UsageCase{"RangeBeyondADouble", {"--vary", "angle", "--range", "5:1e4000", "--target", "hp=1"}, 64,
                  "vantrel-cli design: --range must be two different finite numbers"},
        UsageCase{"RangeNotANumber", {"--vary", "angle", "--range", "5:x", "--target", "hp=1"}, 64,
                  "vantrel-cli design: --range must be two numbers a:b"},
        UsageCase{"TargetBeyondADouble", {"--vary", "angle", "--range", "5:85", "--target", "pmax=1e4000"}, 64,
                  "vantrel-cli design: --target must have a finite value"},
        UsageCase{"MicrometresBeyondADouble", {"--vary", "angle", "--range", "5:85", "--target", "hp=1e4000um"}, 64,
                  "vantrel-cli design: --target must have a finite value"},
        UsageCase{"MissingTarget", {"--vary", "angle", "--range", "5:85"}, 64, "--target is required"},
        UsageCase{"ReportOnStandardOutput", {"--vary", "angle", "--range", "5:85", "--target", "hp=1", "--report", "-"},
                  64, "vantrel-cli design: --report - would mix the report into the solutions"},
        UsageCase{"LoadNotANumber", {"--load", "heavy", "--vary", "angle", "--range", "5:85", "--target", "hp=1"},
                  1, "Input data is not proper, try again!\n--load \"heavy\": not a number\n"},
        UsageCase{"LoadNan", {"--load", "nan", "--vary", "angle", "--range", "5:85", "--target", "hp=1"}, 1,
                  "Input data is not proper, try again!\n--load \"nan\": not a number\n"},
        UsageCase{"LoadBeyondADouble", {"--load", "1e400", "--vary", "angle", "--range", "5:85", "--target", "hp=1"},
                  1, "Input data is not proper, try again!\n--load \"1e400\": too large for a double\n"},
        UsageCase{"OnNeitherContinuousNorGrid", {"--on", "model", "--vary", "angle", "--range", "5:85", "--target",
                  "hp=1"}, 64, "--on: model not in {continuous,grid}\n"},
        UsageCase{"EveryRunRefused", {"--on", "grid", "--vary", "angle", "--range", "90:120", "--target", "hp=0.01"},
                  1, "257 of the runs did not solve; the first, at --angle 90: Input data is not proper, try again!"},
        UsageCase{"OtherInputRefused",
                  {"--on", "grid", "--vary", "angle", "--range", "5:85", "--target", "hp=1", "--speed", "fast"}, 1,
                  "257 of the runs did not solve; the first, at --angle 5: Input data is not proper, try again!\n"
                  "Input data is not proper, try again!\n--speed \"fast\": not a number\n"},
        // On the continuous solution: the scan's 1025 points, none refined.
        UsageCase{"EveryPointRefused", {"--vary", "angle", "--range", "90:120", "--target", "hp=0.01"}, 1,
                  "1025 of the scan points did not solve; the first, at --angle 90: Input data is not proper, try "
                  "again!\nInput data is not proper, try again!\n"},
        UsageCase{"OtherInputRefusedOnTheContinuousSolution",
                  {"--vary", "angle", "--range", "5:85", "--target", "hp=1", "--speed", "fast"}, 1,
                  "1025 of the scan points did not solve; the first, at --angle 5: Input data is not proper, try "
                  "again!\nInput data is not proper, try again!\n--speed \"fast\": not a number\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The design takes as target every figure that the figure table names as
// one, and no other.
TEST(DesignCommand, EveryDesignFigureOfTheTableIsATarget) {
    for (const FigureDescription& d : Figures) {
        SCOPED_TRACE(d.optionName);
        const std::optional<DesignTarget> t =
            ParseDesignTarget(std::string(d.optionName) + "=1", UnitMode::Millimetre, test::Dot);
        ASSERT_EQ(t.has_value(), IsDesignTarget(d.figure));
        if (t) {
            EXPECT_EQ(t->quantity, d.figure);
        }
    }
}

TEST(DesignCommand, TargetTexts) {
    struct Case {
        const char* text;
        UnitMode unit;
        Figure quantity;
        double value;
    };
    constexpr auto Mm = UnitMode::Millimetre;
    constexpr auto Cm = UnitMode::Centimetre;
    // Without a unit in the run's, or with any unit of the figure's kind.
    const Case cases[] = {{"hp=12um", Mm, Figure::Hp, 0.012},
                          {"hp = 12 \xC2\xB5m", Cm, Figure::Hp, 0.0012},
                          {"hp=0.012", Mm, Figure::Hp, 0.012},
                          {"hp=1mm", Cm, Figure::Hp, 0.1},
                          {"hp=12mm", Mm, Figure::Hp, 12},
                          {"hp=10.4um", Mm, Figure::Hp, 0.0104},
                          {"q=24", Mm, Figure::Q, 24},
                          {"q=0.24cm2/s", Mm, Figure::Q, 24},
                          {"q=24mm3/s.mm", Cm, Figure::Q, 0.24},
                          {"pmax=8e2", Cm, Figure::Pmax, 800},
                          {"pmax=1.5kPa", Mm, Figure::Pmax, 1500},
                          {"pmax=0.02bar", Cm, Figure::Pmax, 2000},
                          {"load=0.15", Cm, Figure::Load, 0.15},
                          {"load=0.3kN/m", Mm, Figure::Load, 300},
                          {"load = 0.3 N/mm", Cm, Figure::Load, 300},
                          {"coat-weight=12", Cm, Figure::CoatWeight, 12},
                          {"coat-weight=12g/m2", Mm, Figure::CoatWeight, 12},
                          {"dry-coat-weight = 0.008 kg/m2", Mm, Figure::DryCoatWeight, 8}};
    for (const Case& c : cases) {
        std::string problem;
        const std::optional<DesignTarget> t = ParseDesignTarget(c.text, c.unit, test::Dot, &problem);
        ASSERT_TRUE(t) << c.text << ": " << problem;
        EXPECT_EQ(t->quantity, c.quantity) << c.text;
        EXPECT_EQ(t->value, c.value) << c.text;
    }
    // A unit of another kind says why; a figure that is no design target,
    // or no value, is simply no target.
    std::string problem;
    EXPECT_FALSE(ParseDesignTarget("hp=2m/s", Mm, test::Dot, &problem));
    EXPECT_EQ(problem, "m/s is a speed; hp takes mm, cm, um, \xC2\xB5m or m");
    EXPECT_FALSE(ParseDesignTarget("load=5Pa", Mm, test::Dot, &problem));
    EXPECT_EQ(problem, "Pa is a pressure; load takes N/m, N/mm or kN/m");
    for (const char* text : {"hp", "hp-ratio=0.5", "x-pmax=1", "hp=fast", "hp=um"}) {
        EXPECT_FALSE(ParseDesignTarget(text, Mm, test::Dot, &problem)) << text;
        EXPECT_EQ(problem, "") << text;
    }
    EXPECT_EQ(ParseDesignRange("0,5:1,5", test::Comma), std::make_pair(0.5, 1.5));
    EXPECT_FALSE(ParseDesignRange("1:x", test::Dot));
}

}  // namespace
}  // namespace vantrel
