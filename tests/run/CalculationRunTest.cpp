#include "run/CalculationRun.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <filesystem>
#include <memory>

#include "RecordingHost.h"
#include "FloatEnvironment.h"
#include "TempFolder.h"
#include "model/FloatFault.h"

namespace vantrel {
namespace {

struct ProgramRun {
    std::unique_ptr<RunState> state = std::make_unique<RunState>();
    RunOutcome Perform(test::RecordingHost& host) { return host.Run(*state); }
};

TEST(CalculationRun, DefaultReportsEqualTheReferenceInBothUnits) {
    test::TempFolder folder;
    ProgramRun mm;
    test::RecordingHost mmHost;
    EXPECT_EQ(mm.Perform(mmHost).status, RunStatus::Completed);
    EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
    EXPECT_EQ(mmHost.events, (std::vector<std::string>{"completion", "refresh"}));

    ProgramRun cm;
    test::RecordingHost cmHost = test::RecordingHost::Centimetre();
    cmHost.fileName = "cm.txt";
    EXPECT_EQ(cm.Perform(cmHost).status, RunStatus::Completed);
    EXPECT_EQ(test::ReadBytes("cm.txt"), test::TestData("default-cm.txt"));
    EXPECT_EQ(test::CountLines(test::ReadBytes("cm.txt")), 500 + 18);
}

TEST(CalculationRun, CentimetreTextsGiveTheSameParametersAsMillimetreTexts) {
    test::TempFolder folder;
    ProgramRun mm, cm;
    test::RecordingHost mmHost;
    test::RecordingHost cmHost = test::RecordingHost::Centimetre();
    mm.Perform(mmHost);
    cm.Perform(cmHost);
    const RunParameters& a = mm.state->Parameters;
    const RunParameters& b = cm.state->Parameters;
    EXPECT_EQ(a.L, b.L);
    EXPECT_EQ(a.H0, b.H0);
    EXPECT_EQ(a.ht, b.ht);
    EXPECT_EQ(a.theta, b.theta);
    EXPECT_EQ(a.U, b.U);
    EXPECT_EQ(a.mu, b.mu);
    EXPECT_EQ(mm.state->Results.Q, cm.state->Results.Q);
}

struct RefusedCase {
    const char* name;
    InputField field;
    const char* text;
};

class RefusedInputTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInputTest, ShowsTheInputMessageOnceAndLeavesTheReportAlone) {
    test::TempFolder folder;
    test::WriteBytes("result.txt", "an earlier report\r\n");
    test::RecordingHost host;
    host.texts[static_cast<int>(GetParam().field)] = GetParam().text;
    ProgramRun run;
    EXPECT_EQ(run.Perform(host).status, RunStatus::InputRefused);
    EXPECT_EQ(host.events, (std::vector<std::string>{"message:Input data is not proper, try again!"}));
    EXPECT_EQ(test::ReadBytes("result.txt"), "an earlier report\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedInputTest,
    ::testing::Values(RefusedCase{"SpeedNotANumber", InputField::SurfaceSpeed, "2000 mm/s"},
                      RefusedCase{"EmptyWidth", InputField::BeadWidth, ""},
                      RefusedCase{"CommaUnderFullStop", InputField::BladeThickness, "0,1"},
                      RefusedCase{"BeyondDoubleRange", InputField::Viscosity, "1e400"},
                      RefusedCase{"WidthBeyondArrays", InputField::BeadWidth, "60.01"},
                      RefusedCase{"NegativeGap", InputField::MinimumGap, "-0.02"},
                      RefusedCase{"RightAngle", InputField::BladeAngle, "90"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculationRun, ReadInputsScalesMillimetresByTheExtendedTenth) {
    test::RecordingHost host;
    host.texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "1e-400"};
    auto state = std::make_unique<RunState>();
    ASSERT_TRUE(ReadInputs(*state, host.Request().unit, host.texts, host.style));
    EXPECT_EQ(state->Parameters.L, static_cast<double>(5.0L * 0.1L));
    EXPECT_EQ(state->Parameters.H0, static_cast<double>((2.0L / 100) * 0.1L));
    EXPECT_EQ(state->Parameters.U, 200);
    EXPECT_EQ(state->Parameters.theta, 60);
    EXPECT_EQ(state->Parameters.mu, 0);  // below the smallest double
}

TEST(CalculationRun, FileThatCannotBeCreatedEndsTheRunBeforeSolving) {
    test::TempFolder folder;
    test::RecordingHost host;
    host.fileName = "missing/result.txt";
    ProgramRun run;
    const RunOutcome outcome = run.Perform(host);
    EXPECT_EQ(outcome.status, RunStatus::FileNotCreated);
    EXPECT_EQ(run.state->Nodes.N, 0);
    EXPECT_EQ(host.events, (std::vector<std::string>{"message:File can not open!"}));
}

struct FaultCase {
    const char* name;
    InputField field;
    const char* text;
    const char* message;
};

class FaultedRunTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultedRunTest, ShowsTheErrorAndKeepsOnlyTheHeaderSections) {
    test::TempFolder folder;
    test::RecordingHost host;
    host.texts[static_cast<int>(GetParam().field)] = GetParam().text;
    ProgramRun run;
    std::feraiseexcept(FE_INEXACT);  // a caller's flag that must survive the run
    const test::FloatEnvironment before = test::FloatEnvironment::Current();
    const RunOutcome outcome = run.Perform(host);
    EXPECT_EQ(test::FloatEnvironment::Current(), before);
    EXPECT_EQ(outcome.status, RunStatus::Failed);
    EXPECT_EQ(outcome.errorMessage, GetParam().message);
    EXPECT_EQ(host.events, (std::vector<std::string>{std::string("error:") + GetParam().message}));
    const std::string report = test::ReadBytes("result.txt");
    EXPECT_EQ(test::CountLines(report), 12);
    EXPECT_EQ(report.substr(report.size() - 4), "> \r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FaultedRunTest,
    ::testing::Values(FaultCase{"ZeroGap", InputField::MinimumGap, "0", DivisionByZeroMessage},
                      FaultCase{"ZeroViscosity", InputField::Viscosity, "0", InvalidOperationMessage},
                      FaultCase{"ZeroSpeed", InputField::SurfaceSpeed, "0", InvalidOperationMessage},
                      FaultCase{"ZeroAngle", InputField::BladeAngle, "0", DivisionByZeroMessage},
                      FaultCase{"HugeSpeed", InputField::SurfaceSpeed, "1e309", OverflowMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculationRun, UnitComesFromTheSelectionEveryRun) {
    test::TempFolder folder;
    ProgramRun run;
    run.state->Unit = UnitMode::Centimetre;
    test::RecordingHost host;
    run.Perform(host);
    EXPECT_EQ(run.state->Unit, UnitMode::Millimetre);
}

TEST(ErrorBox, FullStopAfterACharacterAboveIt) {
    EXPECT_EQ(ErrorBoxText("0 による浮動小数点数除算"), "0 による浮動小数点数除算.");
    EXPECT_EQ(ErrorBoxText("I/O エラー (28)"), "I/O エラー (28)");
    EXPECT_EQ(ErrorBoxText("abc."), "abc.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace vantrel
