// Every run, however it ends, gives the caller's floating-point environment
// back exactly as it found it, and no caller's environment (rounding,
// precision, raised flags, enabled traps) changes what the run computes or
// makes it crash.
#include <fenv.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FloatEnvironment.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "model/PressureSolver.h"
#include "run/CalculationRun.h"

namespace vantrel {
namespace {

// What the report file holds after the run.
enum class Report {
    Reference,       // the reference report of `expected`
    Earlier,         // an earlier report of the name, untouched
    HeaderSections,  // the conditions and the results headings, nothing more
};

struct OutcomeCase {
    const char* label;
    int unit;
    std::array<std::string, InputFieldCount> texts;
    const char* fileName;
    RunStatus status;
    std::string event;  // the one thing the run shows before the completion dialog or instead of it
    Report report;
    const char* expected = nullptr;  // the reference report
};

const std::array<std::string, InputFieldCount> Mm = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
const std::array<std::string, InputFieldCount> Cm = {"0.5", "0.002", "0.01", "60.0", "200", "0.005"};

std::array<std::string, InputFieldCount> With(std::array<std::string, InputFieldCount> texts, InputField field,
                                              const char* text) {
    texts[static_cast<int>(field)] = text;
    return texts;
}

const std::string Error = "error:";

// Every way a run ends: completed in both units, refused, a report that
// cannot be created, each floating-point fault while solving and one while
// the rows are written, and a write error.
const OutcomeCase Outcomes[] = {
    {"CompletedMm", 0, Mm, "result.txt", RunStatus::Completed, "", Report::Reference, "default-mm.txt"},
    {"CompletedCm", 1, Cm, "result.txt", RunStatus::Completed, "", Report::Reference, "default-cm.txt"},
    {"InputRefused", 0, With(Mm, InputField::SurfaceSpeed, "fast"), "result.txt", RunStatus::InputRefused,
     std::string("message:") + InputNotProperMessage, Report::Earlier},
    {"FileNotCreated", 0, Mm, "missing/result.txt", RunStatus::FileNotCreated,
     std::string("message:") + FileCannotOpenMessage, Report::Earlier},
    {"ZeroGap", 0, With(Mm, InputField::MinimumGap, "0"), "result.txt", RunStatus::Failed,
     Error + DivisionByZeroMessage, Report::HeaderSections},
    {"ZeroViscosity", 0, With(Mm, InputField::Viscosity, "0"), "result.txt", RunStatus::Failed,
     Error + InvalidOperationMessage, Report::HeaderSections},
    {"ZeroSpeed", 0, With(Mm, InputField::SurfaceSpeed, "0"), "result.txt", RunStatus::Failed,
     Error + InvalidOperationMessage, Report::HeaderSections},
    {"ZeroAngle", 0, With(Mm, InputField::BladeAngle, "0"), "result.txt", RunStatus::Failed,
     Error + DivisionByZeroMessage, Report::HeaderSections},
    {"OverflowWhileSolving", 0, With(Mm, InputField::SurfaceSpeed, "1e309"), "result.txt", RunStatus::Failed,
     Error + OverflowMessage, Report::HeaderSections},
    {"OverflowWhileWritingRows", 0,
     With(With(Mm, InputField::SurfaceSpeed, "1.7e309"), InputField::Viscosity, "1e-300"), "result.txt",
     RunStatus::Failed, Error + OverflowMessage, Report::HeaderSections},  // V0 of the first row
    {"WriteError", 0, Mm, "/dev/full", RunStatus::Failed, "error:I/O エラー (28)", Report::Earlier},
};

// Environments a caller might run in. Each is set, the run performed, and
// the default environment restored before anything is checked.
struct CallerEnvironment {
    const char* label;
    int rounding;
    unsigned short precisionBits;  // x87 precision control: 0x000 single, 0x200 double, 0x300 extended
    int raisedFlags;
    int enabledTraps;  // trapping flags must not be raised as well
    unsigned int sseFlush = 0;  // MXCSR flush-to-zero (0x8000) and denormals-are-zero (0x40)
};

const CallerEnvironment Environments[] = {
    {"Default", FE_TONEAREST, 0x300, 0, 0},
    {"EveryFlagRaised", FE_TONEAREST, 0x300, FE_ALL_EXCEPT, 0},
    {"UpwardInDoublePrecision", FE_UPWARD, 0x200, FE_INEXACT | FE_UNDERFLOW, 0},
    {"TowardZeroInSinglePrecision", FE_TOWARDZERO, 0x000, FE_OVERFLOW, 0},
    {"FaultsTrap", FE_DOWNWARD, 0x300, FE_INEXACT, FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW},
    {"SubnormalsFlushed", FE_TONEAREST, 0x300, 0, 0, 0x8040},
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.label; }
void PrintTo(const CallerEnvironment& e, std::ostream* os) { *os << e.label; }

void Enter(const CallerEnvironment& e) {
    std::fesetround(e.rounding);
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw = static_cast<unsigned short>((cw & ~0x0300u) | e.precisionBits);
    asm volatile("fldcw %0" : : "m"(cw));
    std::feclearexcept(FE_ALL_EXCEPT);
    if (e.raisedFlags != 0) std::feraiseexcept(e.raisedFlags);
    if (e.enabledTraps != 0) ::feenableexcept(e.enabledTraps);
    if (e.sseFlush != 0) {
        unsigned int csr;
        asm volatile("stmxcsr %0" : "=m"(csr));
        csr |= e.sseFlush;
        asm volatile("ldmxcsr %0" : : "m"(csr));
    }
}

void Leave() { std::fesetenv(FE_DFL_ENV); }

class RunEnvironmentTest
    : public ::testing::TestWithParam<std::tuple<OutcomeCase, CallerEnvironment>> {};

TEST_P(RunEnvironmentTest, LeftAsFoundAndResultsUnchanged) {
    const auto& [c, environment] = GetParam();
    if (std::string(c.fileName) == "/dev/full" && !std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    test::TempFolder folder;
    test::WriteBytes("result.txt", "an earlier report\r\n");
    test::RecordingHost host;
    host.unit = c.unit;
    host.texts = c.texts;
    host.fileName = c.fileName;
    auto state = std::make_unique<RunState>();

    Enter(environment);
    const test::FloatEnvironment before = test::FloatEnvironment::Current();
    const RunOutcome outcome = host.Run(*state);
    const test::FloatEnvironment after = test::FloatEnvironment::Current();
    Leave();

    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.rounding, before.rounding);
    EXPECT_EQ(after.x87Control, before.x87Control);
    EXPECT_EQ(after.sseControl, before.sseControl);
    EXPECT_EQ(outcome.status, c.status);
    const std::vector<std::string> events =
        c.status == RunStatus::Completed ? std::vector<std::string>{"completion", "refresh"}
                                         : std::vector<std::string>{c.event};
    EXPECT_EQ(host.events, events);
    if (c.status == RunStatus::Failed) {
        EXPECT_EQ(Error + outcome.errorMessage, c.event);
    }
    EXPECT_FALSE(outcome.laterPhaseOpenFailed);
    const std::string report = test::ReadBytes("result.txt");
    switch (c.report) {
        case Report::Reference: EXPECT_EQ(test::FirstDifference(report, test::TestData(c.expected)), ""); break;
        case Report::Earlier: EXPECT_EQ(report, "an earlier report\r\n"); break;
        case Report::HeaderSections:
            EXPECT_EQ(test::CountLines(report), 12);
            EXPECT_EQ(report.substr(report.size() - 4), "> \r\n");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunEnvironmentTest,
                         ::testing::Combine(::testing::ValuesIn(Outcomes), ::testing::ValuesIn(Environments)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" +
                                    std::get<1>(info.param).label;
                         });

// A flux below the double range: H0 x U underflows, so the bracketing
// steps no longer move Hp and the search can never bracket its zero. Its
// bound ends it with the search message and the header sections only,
// without sweeping the grid once per step.
TEST(RunReliability, SearchThatCannotMoveEndsWithItsMessage) {
    test::TempFolder folder;
    test::RecordingHost host = test::RecordingHost::Centimetre();
    host.texts = {"5.3", "0.000000000002", "0.1", "60.0", "20.1e-320", "05"};
    auto state = std::make_unique<RunState>();
    const RunOutcome outcome = host.Run(*state);
    EXPECT_EQ(outcome.status, RunStatus::Failed);
    EXPECT_EQ(host.events, std::vector<std::string>{std::string("error:") + SearchDidNotEndMessage});
    const std::string report = test::ReadBytes("result.txt");
    EXPECT_EQ(test::CountLines(report), 12);
    EXPECT_EQ(report.substr(report.size() - 4), "> \r\n");
}

}  // namespace
}  // namespace vantrel
