// The Windows command line under Wine: the same reports, messages, exit
// codes and CSV files as the Linux program, byte for byte. The Windows
// program writes its standard streams in binary mode, so what it prints is
// compared as bytes, as on Linux.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

// Every Wine start in this program uses the build's prefix, without Wine's
// diagnostics, menu entries or installers.
const bool wineEnvironment = [] {
    ::setenv("WINEPREFIX", VANTREL_WINE_PREFIX, 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml,winemenubuilder.exe=d", 1);
    // Wine reads the arguments' bytes and the regional settings from the
    // locale; a UTF-8 one with "." as the decimal separator.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return true;
}();

test::ProcessResult Windows(std::vector<std::string> args) {
    args.insert(args.begin(), VANTREL_WINDOWS_CLI_PATH);
    return test::RunProgram(VANTREL_WINE_PATH, args);
}

test::ProcessResult Linux(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

// The regional setting of one test.
class LocaleScope {
public:
    explicit LocaleScope(const char* name) { ::setenv("LC_ALL", name, 1); }
    ~LocaleScope() { ::setenv("LC_ALL", "C.UTF-8", 1); }
};

const char* DefaultSummaryMm =
    "Flow Rate Q (mm3/s.mm)                =  20.957\n"
    "Coating Thickness of Product Hp (mm)  =  0.01048\n"
    "Coating Thickness Ratio Hp/H0         =  0.5239\n"
    "Maximum Pressure Pmax (Pa)            =  8.61E+02  (at x =    4.880 mm)\n";

TEST(WineCli, DefaultsWriteTheReferenceReportAndPrintTheSummary) {
    test::TempFolder folder;
    const auto r = Windows({});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The report's summary lines first, then what the program adds under
    // them (the blade load and the accuracy lines), all as on Linux.
    EXPECT_EQ(r.out.substr(0, std::string(DefaultSummaryMm).size()), DefaultSummaryMm);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
    EXPECT_EQ(r.out, Linux({"-o", "linux.txt"}).out);
}

TEST(WineCli, CentimetreTextsOfTheSameConditions) {
    test::TempFolder folder;
    const auto r = Windows({"run", "--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness", "0.01",
                            "--angle", "60.0", "--speed", "200", "--viscosity", "0.005", "-o", "cm.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::ReadBytes("cm.txt"), test::TestData("default-cm.txt"));
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
    const char* explanation;  // how the line after the message begins
    int reportLines;          // -1: no report file
};

class WineCliErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WineCliErrorTest, MessageExitCodeAndReport) {
    test::TempFolder folder;
    const ErrorCase& c = GetParam();
    const auto r = Windows(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    const std::string first = std::string(c.message) + "\n" + c.explanation;
    EXPECT_EQ(r.err.substr(0, first.size()), first);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    if (c.reportLines < 0) {
        EXPECT_FALSE(std::filesystem::exists("result.txt"));
    } else {
        EXPECT_EQ(test::CountLines(test::ReadBytes("result.txt")), c.reportLines);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WineCliErrorTest,
    ::testing::Values(
        ErrorCase{"NotANumber", {"--speed", "fast"}, 1, "Input data is not proper, try again!",
                  "--speed \"fast\": not a number\n", -1},
        ErrorCase{"CommaUnderFullStop", {"--bead-width", "5,0"}, 1, "Input data is not proper, try again!",
                  "--bead-width \"5,0\": not a number\n", -1},
        ErrorCase{"TooWide", {"--bead-width", "61"}, 1, "Input data is not proper, try again!",
                  "--bead-width \"61\": the bead width gives N = 6,100 nodes; at most 6,000 (60.00 mm)\n", -1},
        ErrorCase{"MissingFolder", {"-o", "no\\such\\folder.txt"}, 2, "File can not open!",
                  "Cannot create the report \"no\\such\\folder.txt\": ", -1},
        ErrorCase{"ZeroAngle", {"--angle", "0"}, 3, "0 による浮動小数点数除算.", "Likely cause: the blade angle is 0", 12},
        ErrorCase{"ZeroViscosity", {"--viscosity", "0"}, 3, "不正な浮動小数点数演算命令.",
                  "Likely cause: the viscosity is 0.\n", 12},
        ErrorCase{"HugeSpeed", {"--speed", "1e309"}, 3, "浮動小数点数のオーバーフロー.", "Likely cause: ", 12}),
    [](const auto& info) { return std::string(info.param.name); });

// The reports of an independent implementation (tests/data/reference,
// listed in its cases.txt), run by the Windows program: the same exit
// status, message, summary and file, byte for byte.
struct ReferenceCase {
    std::string name;
    std::string file;  // "-": no file is written
    std::vector<std::string> args;
    int exit = 0;
    std::string message;  // a fault's without the error box's full stop
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

const std::filesystem::path ReferenceFolder = std::filesystem::path(VANTREL_TEST_DATA_DIR) / "reference";

// file|unit|bead width|gap|thickness|angle|speed|viscosity|exit|message|what it shows
std::vector<ReferenceCase> ReferenceCases() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(ReferenceFolder / "cases.txt");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++number;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '|');) f.push_back(field);
        if (f.size() != 11) throw std::runtime_error("cases.txt: not 11 fields: " + line);
        ReferenceCase c;
        c.file = f[0];
        c.name = c.file == "-" ? "Refusal" + std::to_string(number) : "Case" + c.file.substr(5, 2);
        c.args = {"run",     "--unit",  f[1], "--bead-width", f[2], "--gap",       f[3], "--thickness", f[4],
                  "--angle", f[5],      "--speed", f[6],      "--viscosity", f[7], "-o",   "report.txt"};
        c.exit = std::stoi(f[8]);
        c.message = f[9];
        cases.push_back(c);
    }
    return cases;
}

// The four summary lines that end a written report, as the program prints them.
std::string PrintedSummary(const std::string& report) {
    std::string text = report.substr(report.rfind("\r\n\r\n") + 4);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

class WineReferenceCaseTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(WineReferenceCaseTest, WindowsProgram) {
    const ReferenceCase& c = GetParam();
    test::TempFolder folder;
    const auto r = Windows(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << r.err;
    // The program's message first, then one line that says why.
    if (c.file == "-") {
        EXPECT_EQ(r.err.substr(0, c.message.size() + 1), c.message + "\n");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_FALSE(std::filesystem::exists("report.txt"));
        return;
    }
    const std::string reference = test::ReadBytes(ReferenceFolder / c.file);
    if (c.exit == 0) {
        EXPECT_EQ(r.err, "");
        // The report's summary lines, then the blade load (and any accuracy
        // lines) under them, as the Linux program prints them.
        const std::string summary = PrintedSummary(reference);
        EXPECT_EQ(r.out.substr(0, summary.size()), summary);
        std::vector<std::string> linuxArgs = c.args;
        linuxArgs.back() = "linux.txt";  // the Linux report beside the Windows one
        EXPECT_EQ(r.out, Linux(linuxArgs).out);
    } else {
        EXPECT_EQ(r.err.substr(0, c.message.size() + 2), c.message + ".\n");
        EXPECT_EQ(r.err.substr(c.message.size() + 2).rfind("Likely cause: ", 0), 0u) << r.err;
    }
    EXPECT_EQ(test::FirstDifference(test::ReadBytes("report.txt"), reference), "") << c.file;
}

INSTANTIATE_TEST_SUITE_P(Independent, WineReferenceCaseTest, ::testing::ValuesIn(ReferenceCases()),
                         [](const auto& info) { return info.param.name; });

TEST(WineCli, AFullDiskIsAnIoErrorWithWindowsOwnCode) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    test::TempFolder folder;
    // Wine reports /dev/full's ENOSPC as ERROR_DISK_FULL (112).
    const auto r = Windows({"-o", "Z:\\dev\\full"});
    EXPECT_EQ(r.exitCode, 3);
    // Then the path and the system's own words for the code.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "I/O エラー (112)\n");
    EXPECT_NE(r.err.find("\nCannot write the report \"Z:\\dev\\full\": "), std::string::npos) << r.err;
}

TEST(WineCli, UsageErrorsExitWithUsage) {
    test::TempFolder folder;
    for (const auto& args : {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--unit", "inch"}}) {
        const auto r = Windows(args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_NE(r.err.find("Usage: vantrel-cli"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("result.txt"));
    }
}

TEST(WineCli, ASweepEqualsTheLinuxOne) {
    test::TempFolder folder;
    const std::vector<std::string> sweep = {"sweep",         "--angle",     "30:60:10", "--thickness", "0,0.05;0.2",
                                            "--bead-width",  "2.506,5",     "--speed",  "1e9,2000",    "--viscosity",
                                            "0.005,0",       "-j",          "2"};
    auto windowsArgs = sweep;
    windowsArgs.insert(windowsArgs.end(), {"-o", "windows.csv"});
    auto linuxArgs = sweep;
    linuxArgs.insert(linuxArgs.end(), {"-o", "linux.csv"});
    const auto w = Windows(windowsArgs);
    const auto l = Linux(linuxArgs);
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(l.exitCode, 0) << l.err;
    const std::string csv = test::ReadBytes("linux.csv");
    EXPECT_EQ(test::CountLines(csv), 1 + 4 * 3 * 2 * 2 * 2);
    // Refusals and faults are rows too.
    EXPECT_NE(csv.find("不正な浮動小数点数演算命令"), std::string::npos);
    EXPECT_EQ(test::ReadBytes("windows.csv"), csv);
}

TEST(WineCli, ASweepOnStandardOutputKeepsItsLineEnds) {
    test::TempFolder folder;
    const std::vector<std::string> sweep = {"sweep", "--angle", "45,60", "-o", "-"};
    const auto w = Windows(sweep);
    const auto l = Linux(sweep);
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_NE(l.out.find(",ok\r\n"), std::string::npos);
    EXPECT_EQ(w.out, l.out);
}

TEST(WineCli, TheNodeTableEqualsTheLinuxOne) {
    test::TempFolder folder;
    const auto w = Windows({"--unit", "cm", "--bead-width", "0.35", "--table", "windows.csv", "-o", "w.txt"});
    const auto l = Linux({"--unit", "cm", "--bead-width", "0.35", "--table", "linux.csv", "-o", "l.txt"});
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(l.exitCode, 0) << l.err;
    EXPECT_EQ(test::ReadBytes("w.txt"), test::ReadBytes("l.txt"));
    EXPECT_EQ(test::ReadBytes("windows.csv"), test::ReadBytes("linux.csv"));
}

TEST(WineCli, TheRegionalDecimalSeparatorIsWindowsOwnSetting) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    std::setlocale(LC_ALL, "C");
    test::TempFolder folder;
    // Wine takes the user's regional settings from the locale (and keeps
    // them in the prefix: this test runs alone).
    const LocaleScope german("de_DE.UTF-8");
    const auto w = Windows({"--speed", "2000,5", "-o", "w.txt"});
    const auto l = Linux({"--speed", "2000,5", "-o", "l.txt"});
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(w.out, l.out);
    EXPECT_NE(w.out.find("=  20,9"), std::string::npos);
    EXPECT_EQ(test::ReadBytes("w.txt"), test::ReadBytes("l.txt"));
}

TEST(WineCli, AJapaneseReportNameIsTheFilesName) {
    test::TempFolder folder;
    const auto r = Windows({"-o", "結果 θ.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::ReadBytes("結果 θ.txt"), test::TestData("default-mm.txt"));
}

}  // namespace
}  // namespace vantrel
