// Reports made by an independent implementation of the same calculation
// (tests/data/reference, listed in its cases.txt): off-grid bead widths,
// millimetre texts whose scaling by the extended 0.1 is inexact, the largest
// grid with its longest search, unround conditions in both units, exponent
// texts, large pressures, long lands, the three floating-point faults and
// three refusals. They share no code with this program, so they catch a
// last-bit change that this program's own reference forms would share.
//
// Every case of the one table goes through the run in this process and
// through vantrel-cli as a user starts it: the same exit status, message and
// file, byte for byte (no file at all for a refusal).
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "Subprocess.h"
#include "TempFolder.h"
#include "run/CalculationRun.h"

namespace vantrel {
namespace {

const std::filesystem::path ReferenceFolder = std::filesystem::path(VANTREL_TEST_DATA_DIR) / "reference";

struct ReferenceCase {
    std::string name;  // the test's name: the file's, or "Refusal" and the line's number
    std::string file;  // the reference report; "-" when no file is written
    std::string unit;  // "mm" or "cm"
    std::array<std::string, InputFieldCount> texts;  // L, H0, ht, theta, U, mu as typed
    int exit = 0;         // 0 written, 1 refused, 3 floating-point fault
    std::string message;  // as shown; a fault's without the error box's full stop
    std::string purpose;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name << " (" << c.purpose << ")"; }

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
    return fields;
}

// file|unit|bead width|gap|thickness|angle|speed|viscosity|exit|message|what it shows
std::vector<ReferenceCase> ReadCases() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(ReferenceFolder / "cases.txt");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++number;
        const std::vector<std::string> f = Fields(line);
        if (f.size() != 11) throw std::runtime_error("cases.txt: not 11 fields: " + line);
        ReferenceCase c;
        c.file = f[0];
        c.unit = f[1];
        for (int i = 0; i < InputFieldCount; ++i) c.texts[i] = f[2 + i];
        c.exit = std::stoi(f[8]);
        c.message = f[9];
        c.purpose = f[10];
        // "case-01.txt" runs as Case01.
        c.name = c.file == "-" ? "Refusal" + std::to_string(number) : "Case" + c.file.substr(5, 2);
        cases.push_back(c);
    }
    return cases;
}

std::string Reference(const ReferenceCase& c) { return test::ReadBytes(ReferenceFolder / c.file); }

// The four summary lines that end a written report, as the command line
// prints them.
std::string PrintedSummary(const std::string& report) {
    std::string text = report.substr(report.rfind("\r\n\r\n") + 4);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

// The exit status the command line gives an outcome of the run.
int ExitStatusOf(const RunOutcome& outcome) {
    switch (outcome.status) {
        case RunStatus::Completed: return outcome.laterPhaseOpenFailed ? 2 : 0;
        case RunStatus::InputRefused: return 1;
        case RunStatus::FileNotCreated: return 2;
        case RunStatus::Failed: return 3;
    }
    return -1;
}

class ReferenceCaseTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST(ReferenceCases, TableHoldsFourteenReportsAndThreeRefusals) {
    // A cases.txt that lost lines would otherwise shrink the table silently.
    int reports = 0, refusals = 0;
    for (const ReferenceCase& c : ReadCases()) {
        if (c.file == "-") {
            EXPECT_EQ(c.exit, 1) << c.name;
            ++refusals;
        } else {
            EXPECT_FALSE(Reference(c).empty()) << c.file;
            ++reports;
        }
    }
    EXPECT_EQ(reports, 14);
    EXPECT_EQ(refusals, 3);
}

TEST_P(ReferenceCaseTest, RunInThisProcess) {
    const ReferenceCase& c = GetParam();
    test::TempFolder folder;
    test::RecordingHost host;
    host.unit = c.unit == "mm" ? 0 : 1;
    host.texts = c.texts;
    host.fileName = "report.txt";
    auto state = std::make_unique<RunState>();
    const RunOutcome outcome = host.Run(*state);

    EXPECT_EQ(ExitStatusOf(outcome), c.exit);
    switch (c.exit) {
        case 0: EXPECT_EQ(host.events, (std::vector<std::string>{"completion", "refresh"})); break;
        case 1: EXPECT_EQ(host.events, std::vector<std::string>{"message:" + c.message}); break;
        default:
            EXPECT_EQ(outcome.errorMessage, c.message);
            EXPECT_EQ(host.events, std::vector<std::string>{"error:" + c.message});
    }
    if (c.file == "-") {
        EXPECT_FALSE(std::filesystem::exists("report.txt"));
    } else {
        EXPECT_EQ(test::FirstDifference(test::ReadBytes("report.txt"), Reference(c)), "") << c.file;
    }
}

TEST_P(ReferenceCaseTest, CommandLine) {
    const ReferenceCase& c = GetParam();
    test::TempFolder folder;
    const test::ProcessResult r = test::RunProgram(
        VANTREL_CLI_PATH,
        {"run", "--unit", c.unit, "--bead-width", c.texts[0], "--gap", c.texts[1], "--thickness", c.texts[2],
         "--angle", c.texts[3], "--speed", c.texts[4], "--viscosity", c.texts[5], "-o", "report.txt"},
        {"LC_ALL=C"});  // "." as the decimal separator, as the table is typed

    EXPECT_EQ(r.exitCode, c.exit) << r.err;
    switch (c.exit) {
        case 0: {
            EXPECT_EQ(r.err, "");
            // The report's summary lines, then the blade load (and any
            // accuracy lines) that the command adds under them.
            const std::string summary = PrintedSummary(Reference(c));
            EXPECT_EQ(r.out.substr(0, summary.size()), summary);
            EXPECT_EQ(r.out.substr(summary.size()).rfind("Blade Load F (N/m)                    =  ", 0), 0u)
                << r.out;
            break;
        }
        case 1:
            // The program's message first, then one line that says why.
            EXPECT_EQ(r.err.substr(0, c.message.size() + 1), c.message + "\n");
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
            EXPECT_EQ(r.out, "");
            break;
        default:
            // The error box adds a full stop after a character above it;
            // the likely cause follows on a line of its own.
            EXPECT_EQ(r.err.substr(0, c.message.size() + 2), c.message + ".\n");
            EXPECT_EQ(r.err.substr(c.message.size() + 2).rfind("Likely cause: ", 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
            EXPECT_EQ(r.out, "");
    }
    if (c.file == "-") {
        EXPECT_FALSE(std::filesystem::exists("report.txt"));
    } else {
        EXPECT_EQ(test::FirstDifference(test::ReadBytes("report.txt"), Reference(c)), "") << c.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Independent, ReferenceCaseTest, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
