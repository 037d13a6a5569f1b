#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

const char* DefaultSummaryMm =
    "Flow Rate Q (mm3/s.mm)                =  20.957\n"
    "Coating Thickness of Product Hp (mm)  =  0.01048\n"
    "Coating Thickness Ratio Hp/H0         =  0.5239\n"
    "Maximum Pressure Pmax (Pa)            =  8.61E+02  (at x =    4.880 mm)\n"
    "Blade Load F (N/m)                    =  1.4273E-01\n"
    "Grid against continuous solution: Pmax +4.6 %, load +3.4 %\n"
    "Cause: the grid takes the gap as constant over each 10 um spacing, and where the wedge meets the land it "
    "opens within one spacing by tan(theta) * dx / H0 = 0.866 of the minimum gap.\n"
    // The default blade stands at 60 degrees over a short land: beyond
    // where the thin-film model holds, and the run says so.
    "Steep wedge: tan(theta) = 1.73 is above 0.3, where the thin-film model stretches; the exact flow in a 60 deg "
    "corner carries 2.16 times the wedge pressure the model gives (Taylor's scraper flow).\n"
    "Thick film: the gap grows to 8.48 mm at the upstream end of a bead of 5 mm, where the thin-film model asks "
    "for a gap small against the bead.\n"
    "Short land: the gap 0.02 mm is not small against the land of 0.115 mm, where the thin-film model asks for a "
    "gap small against the land.\n";

TEST(RunCommand, DefaultsWriteTheReferenceReportAndPrintTheSummary) {
    test::TempFolder folder;
    // No arguments at all must mean the same as a bare "run". Both passes write result.txt in the
    // same folder, so the second must replace the first report; appending to it would break the
    // byte comparison.
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"run"}}) {
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, DefaultSummaryMm);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
    }
}

// The coating colour adds the coat weights it gives under the blade load:
// wet with its density, dry with its solids too. Density x Hp: 1600 kg/m3 x
// 10.478 um = 16.765 g/m2, of which 65 % solids are 10.897 g/m2. The report
// is the grid's, to the byte, whatever the colour.
TEST(RunCommand, TheColourAddsItsCoatWeightsToTheSummaryAndNotToTheReport) {
    test::TempFolder folder;
    const std::string load = "Blade Load F (N/m)                    =  1.4273E-01\n";
    const std::string wet = "Wet Coat Weight (g/m2)                =  16.77\n";
    const std::string dry = "Dry Coat Weight (g/m2)                =  10.90\n";
    struct Case {
        std::vector<std::string> colour;
        std::string lines;  // after the load's
    };
    const Case cases[] = {{{"--solids", "0.65", "--density", "1600"}, wet + dry},
                          {{"--density", "1.6g/cm3", "--solids", "65%"}, wet + dry},
                          {{"--density", "1600"}, wet},
                          {{"--solids", "0.65"}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.front() + " " + c.colour.at(1));
        std::vector<std::string> args = {"run"};
        args.insert(args.end(), c.colour.begin(), c.colour.end());
        const auto r = Cli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string expected = DefaultSummaryMm;
        expected.insert(expected.find(load) + load.size(), c.lines);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
    }
    // In centimetres the same film weighs the same.
    const auto cm = Cli({"run", "--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness", "0.01",
                         "--speed", "200", "--solids", "0.65", "--density", "1600", "-o", "cm.txt"});
    ASSERT_EQ(cm.exitCode, 0) << cm.err;
    EXPECT_NE(cm.out.find(load + wet + dry), std::string::npos) << cm.out;
    EXPECT_EQ(test::ReadBytes("cm.txt"), test::TestData("default-cm.txt"));
}

// Under a load found on the continuous solution, the table of both
// solutions at the found gap holds the coat weights the colour gives.
TEST(RunCommand, UnderALoadTheTableOfBothSolutionsHoldsTheCoatWeights) {
    test::TempFolder folder;
    const auto wet = Cli({"run", "--load", "0.3", "--density", "1600"});
    ASSERT_EQ(wet.exitCode, 0) << wet.err;
    EXPECT_NE(wet.out.find("\nCoat weight (g/m2) "), std::string::npos) << wet.out;
    EXPECT_EQ(wet.out.find("\nDry coat weight (g/m2) "), std::string::npos) << wet.out;
    const auto none = Cli({"run", "--load", "0.3"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out.find("oat weight"), std::string::npos) << none.out;
}

// The inertia note takes the colour's density when it is given, and says
// that it assumed water's only when none was.
TEST(RunCommand, TheInertiaNoteTakesTheGivenDensity) {
    test::TempFolder folder;
    const auto inertiaLine = [](const std::string& out) {
        const std::size_t at = out.find("Inertia: ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    // A gap of 1 mm at 2 m/s: rho U H0^2 / (mu L) = 80 for water.
    const auto assumed = Cli({"run", "--gap", "1"});
    const auto water = Cli({"run", "--gap", "1", "--density", "1000"});
    const auto colour = Cli({"run", "--gap", "1", "--density", "1600"});
    ASSERT_EQ(assumed.exitCode, 0) << assumed.err;
    const std::string none = " (for a density of 1000 kg/m3: none was given)";
    EXPECT_EQ(inertiaLine(assumed.out),
              "Inertia: the reduced Reynolds number rho U H0^2 / (mu L) = 80" + none +
                  " is not small, and the thin-film model leaves the liquid's inertia out.");
    EXPECT_EQ(inertiaLine(water.out),
              "Inertia: the reduced Reynolds number rho U H0^2 / (mu L) = 80 is not small, and the thin-film model "
              "leaves the liquid's inertia out.");
    EXPECT_EQ(inertiaLine(colour.out),
              "Inertia: the reduced Reynolds number rho U H0^2 / (mu L) = 128 is not small, and the thin-film model "
              "leaves the liquid's inertia out.");
}

TEST(RunCommand, CentimetreTextsOfTheSameConditions) {
    test::TempFolder folder;
    // The default conditions restated in centimetres: 5 mm is 0.5 cm, 0.02 mm is 0.002 cm and 2000
    // mm/s is 200 cm/s. Angle and viscosity keep their numbers, since the length unit does not
    // touch them.
    const auto r = Cli({"run", "--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness", "0.01",
                        "--angle", "60.0", "--speed", "200", "--viscosity", "0.005", "-o", "cm.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::ReadBytes("cm.txt"), test::TestData("default-cm.txt"));
    // The same place as 4.880 mm in the default summary. The number fills nine columns in both
    // units, so one digit more before the unit costs one leading space.
    EXPECT_NE(r.out.find("(at x =   0.4880 cm)"), std::string::npos);
}

// One command line that must fail, with what it leaves behind. For example, --bead-width 60.02 at
// a spacing of 0.01 mm makes 6,002 nodes, over the limit of 6,000, so the case expects exit 1 and
// no report.
struct ErrorCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // characters that GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // The whole expected error text without its final newline, which the test adds.
    const char* message;
    // The cases that stop with exit 3 leave 12 lines, because the report has already been started
    // when the fault comes up.
    int reportLines;  // -1: no report file
};

class RunCommandErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RunCommandErrorTest, MessageExitCodeAndReport) {
    test::TempFolder folder;
    const ErrorCase& c = GetParam();
    const auto r = Cli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // A failed run prints no summary, not even when part of its report was written.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
    if (c.reportLines < 0) {
        // Also holds for the case that names its own file with -o: failing to create that one must
        // not fall back to the default name.
        EXPECT_FALSE(std::filesystem::exists("result.txt"));
    } else {
        // Only the length of the cut report is checked here, not its text. A case that expects
        // lines must leave out -o, since the count is taken from result.txt.
        EXPECT_EQ(test::CountLines(test::ReadBytes("result.txt")), c.reportLines);
    }
}

// Each of the program's own messages stays as it is, first; the line after
// it says what was wrong.
INSTANTIATE_TEST_SUITE_P(
    Paths, RunCommandErrorTest,
    ::testing::Values(
        ErrorCase{"NotANumber", {"--speed", "fast"}, 1,
                  "Input data is not proper, try again!\n--speed \"fast\": not a number", -1},
        ErrorCase{"EmptyText", {"--angle", ""}, 1, "Input data is not proper, try again!\n--angle \"\": not a number",
                  -1},
        ErrorCase{"BeyondADouble", {"--unit", "cm", "--viscosity", "1e400"}, 1,
                  "Input data is not proper, try again!\n--viscosity \"1e400\": too large for a double", -1},
        ErrorCase{"TooWide", {"--bead-width", "60.02"}, 1,
                  "Input data is not proper, try again!\n--bead-width \"60.02\": the bead width gives N = 6,002 "
                  "nodes; at most 6,000 (60.00 mm)",
                  -1},
        ErrorCase{"TooNarrowCm", {"--unit", "cm", "--bead-width", "0.0004"}, 1,
                  "Input data is not proper, try again!\n--bead-width \"0.0004\": the bead width gives N = 0 nodes; "
                  "at least 1 (0.001 cm)",
                  -1},
        ErrorCase{"NegativeGap", {"--gap", "-0.01"}, 1,
                  "Input data is not proper, try again!\n--gap \"-0.01\": negative", -1},
        ErrorCase{"RightAngle", {"--angle", "90"}, 1,
                  "Input data is not proper, try again!\n--angle \"90\": the blade angle must be at least 0 and "
                  "below 90",
                  -1},
        // The colour's texts, before any run.
        ErrorCase{"SolidsNotANumber", {"--solids", "most"}, 1,
                  "Input data is not proper, try again!\n--solids \"most\": not a number", -1},
        ErrorCase{"SolidsAboveOne", {"--solids", "1.5", "--density", "1600"}, 1,
                  "Input data is not proper, try again!\n--solids \"1.5\": the solids fraction must be above 0 and "
                  "at most 1",
                  -1},
        ErrorCase{"NegativeDensity", {"--density", "-1600"}, 1,
                  "Input data is not proper, try again!\n--density \"-1600\": the density must be above 0", -1},
        ErrorCase{"DensityOfALength", {"--density", "1.6mm"}, 1,
                  "Input data is not proper, try again!\n--density \"1.6mm\": mm is a length; the density takes "
                  "kg/m3 or g/cm3",
                  -1},
        ErrorCase{"DensityBeyondADouble", {"--density", "1e400"}, 1,
                  "Input data is not proper, try again!\n--density \"1e400\": too large for a double", -1},
        ErrorCase{"MissingFolder", {"-o", "no/such/folder.txt"}, 2,
                  "File can not open!\nCannot create the report \"no/such/folder.txt\": No such file or directory",
                  -1},
        ErrorCase{"ZeroAngle", {"--angle", "0"}, 3,
                  "0 による浮動小数点数除算.\nLikely cause: the blade angle is 0, so the blade's land ht / "
                  "sin(theta) has no length.",
                  12},
        ErrorCase{"ZeroViscosity", {"--viscosity", "0"}, 3,
                  "不正な浮動小数点数演算命令.\nLikely cause: the viscosity is 0.", 12},
        ErrorCase{"ZeroGap", {"--gap", "0"}, 3, "0 による浮動小数点数除算.\nLikely cause: the minimum gap is 0.", 12},
        ErrorCase{"BeadOnTheLand", {"--bead-width", "0.1", "--thickness", "0.2"}, 3,
                  "不正な浮動小数点数演算命令.\nLikely cause: the whole bead lies on the blade's land (bead width at "
                  "most ht / sin(theta)), where the pressure is zero everywhere and P/Pmax has no value.",
                  12},
        ErrorCase{"TinyAngle", {"--angle", "1e-320"}, 3,
                  "浮動小数点数のオーバーフロー.\nLikely cause: the blade angle is so small that the land length ht / "
                  "sin(theta), and with it the gap, overflows.",
                  12},
        // The flow rate stays 0 for some ten thousand bracketing steps, and
        // the search then ends by itself with its fault.
        ErrorCase{"SubnormalSpeed",
                  {"--unit", "cm", "--bead-width", "0.001", "--gap", "0.0099", "--thickness", "0", "--angle", "45",
                   "--speed", "5e-324", "--viscosity", "1"},
                  3,
                  "0 による浮動小数点数除算.\nLikely cause: the surface speed is so small (below the normal range of "
                  "doubles) that the flow rate stays 0.",
                  12},
        ErrorCase{"SearchThatCannotMove",
                  {"--unit", "cm", "--bead-width", "5.3", "--gap", "0.000000000002", "--speed", "20.1e-320",
                   "--viscosity", "05"},
                  3,
                  "Pressure solution does not converge!\nLikely cause: the flux U x H0 lies below the range of "
                  "doubles, so the search's steps cannot move the flow rate.",
                  12},
        ErrorCase{"HugeSpeed", {"--speed", "1e309"}, 3,
                  "浮動小数点数のオーバーフロー.\nLikely cause: an input so large, or a gap so small against the bead, "
                  "that a pressure or velocity exceeds the range of numbers.",
                  12}),
    [](const auto& info) { return std::string(info.param.name); });

// A report that the run creates but may not open again: both later phases
// show the message, the run goes on to its end and prints its summary, and
// the exit code says that the report is incomplete. The creation mask takes
// the write permission off the new report. Permissions do not bite root,
// so as root the program runs as an ordinary user, real and effective
// alike (a process whose two users differ cannot be traced by the
// sanitizer build's leak checker, which then fails it).
TEST(RunCommand, LaterPhasesThatCannotReopenTheReportExitWithTwo) {
    test::TempFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const char* setpriv = "/usr/bin/setpriv";
    const bool root = ::geteuid() == 0;
    if (root && !std::filesystem::exists(setpriv)) {
        GTEST_SKIP() << "running as root without setpriv to act as an ordinary user: "
                        "a read-only file does not refuse root";
    }
    const mode_t mask = ::umask(0222);
    const test::ProcessResult r =
        root ? test::RunProgram(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", VANTREL_CLI_PATH})
             : Cli({});
    ::umask(mask);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.err, "File can not open!\nFile can not open!\nCannot reopen the report \"result.txt\": Permission denied\n");
    EXPECT_EQ(r.out, DefaultSummaryMm);
    EXPECT_EQ(test::ReadBytes("result.txt"), test::FirstLines(test::TestData("default-mm.txt"), 9));
}

TEST(RunCommand, FullDeviceIsAnIoError) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    test::TempFolder folder;
    const auto r = Cli({"-o", "/dev/full"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err,
              "I/O エラー (28)\nCannot write the report \"/dev/full\": No space left on device; it keeps what was "
              "written before the error\n");
}

TEST(RunCommand, UsageErrorsExitWithUsage) {
    test::TempFolder folder;
    // An unknown option, an unknown unit and an option without its value. These are faults of the
    // command line's form; a value that is present but unreadable, such as --speed fast, gives
    // exit 1 instead.
    for (const auto& args : {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--unit", "inch"},
                             std::vector<std::string>{"--speed"}}) {
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_NE(r.err.find("Usage: vantrel-cli"), std::string::npos);
        // The command line must be refused before a report is created.
        EXPECT_FALSE(std::filesystem::exists("result.txt"));
    }
}

TEST(RunCommand, HelpAndVersion) {
    const auto help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("run"), std::string::npos);
    const auto version = Cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("1.2"), std::string::npos);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A text with an engineering unit is the run of its converted text: the
// same report, summary and CSV rows as typing the plain value.
TEST(EngineeringUnits, SuffixedTextsRunAsTheirConvertedTexts) {
    test::TempFolder folder;
    // 1500 m/min is 1500 * 1000 / 60 = 25000 mm/s, 20 um is 0.02 mm, 50 mPa.s is 0.05 Pa.s and 0.5
    // cm is 5 mm. The converted texts must give exactly the plain values, since the reports are
    // compared by bytes.
    const auto suffixed = Cli({"run", "--speed", "1500m/min", "--gap", "20um", "--viscosity", "50mPa.s",
                               "--bead-width", "0.5cm", "-o", "suffixed.txt"});
    const auto plain =
        Cli({"run", "--speed", "25000", "--gap", "0.02", "--viscosity", "0.05", "--bead-width", "5", "-o", "plain.txt"});
    ASSERT_EQ(suffixed.exitCode, 0) << suffixed.err;
    EXPECT_EQ(suffixed.out, plain.out);
    EXPECT_EQ(test::ReadBytes("suffixed.txt"), test::ReadBytes("plain.txt"));

    // Each part of a range and each item of a list carries its own suffix. In centimetres the
    // range becomes 100:200:50, three speeds, which with two gaps makes six rows.
    const auto sweepSuffixed = Cli({"sweep", "--unit", "cm", "--speed", "1m/s:2m/s:0.5m/s", "--gap", "20um;30um",
                                    "-o", "suffixed.csv"});
    const auto sweepPlain = Cli({"sweep", "--unit", "cm", "--speed", "100:200:50", "--gap", "0.002;0.003",
                                 "-o", "plain.csv"});
    ASSERT_EQ(sweepSuffixed.exitCode, 0) << sweepSuffixed.err;
    EXPECT_EQ(test::ReadBytes("suffixed.csv"), test::ReadBytes("plain.csv"));

    // A known unit of the wrong kind is refused as bad input with exit 1, and the message lists
    // the units that this field takes.
    const auto wrong = Cli({"run", "--speed", "20um"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err,
              "Input data is not proper, try again!\n--speed \"20um\": um is a length; the surface speed takes mm/s, "
              "cm/s, m/s or m/min\n");
    // The runs before this one named their outputs with -o, so a result.txt here could come only
    // from the refused run.
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

}  // namespace
}  // namespace vantrel
