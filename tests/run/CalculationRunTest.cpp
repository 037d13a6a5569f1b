/*
 * Drives whole calculation runs through a recording host, which supplies the input texts, unit,
 * number style and file name and keeps the events of the run in order. Each test that performs a
 * run first opens a temporary folder, then checks the outcome, the events, the report's bytes or
 * the run state left behind. Reading the inputs and wording the error box are also called
 * directly, without a run around them.
 */
#include "run/CalculationRun.h"

#include <gtest/gtest.h>

#include <memory>

#include "RecordingHost.h"
#include "TempFolder.h"
#include "model/FloatFault.h"

namespace vantrel {
namespace {

// Owns the run state on the heap and lends it to the host by reference, so a test can preset it
// before a run and inspect it afterwards.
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
    // The whole list is compared, so an extra message, a second refresh or the reverse order fails
    // too.
    EXPECT_EQ(mmHost.events, (std::vector<std::string>{"completion", "refresh"}));

    ProgramRun cm;
    test::RecordingHost cmHost = test::RecordingHost::Centimetre();
    cmHost.fileName = "cm.txt";
    EXPECT_EQ(cm.Perform(cmHost).status, RunStatus::Completed);
    EXPECT_EQ(test::ReadBytes("cm.txt"), test::TestData("default-cm.txt"));
    EXPECT_EQ(test::CountLines(test::ReadBytes("cm.txt")), 500 + 18);
}

// Equality is exact, without a tolerance: a last-bit difference between the two ways of reading a
// length would fail here.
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
    // The field's enum value is the index of its text. The other texts keep the host's defaults,
    // so the refusal comes from this one.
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
    // The extended 0.1 is 0.1 + 1.4e-21; the double 0.1 is 0.1 + 5.6e-18.
    // For "0.3" and "1.5" the two products round to different doubles, the
    // default texts give the same double either way. theta and mu are
    // taken as they stand; a value below the smallest double is stored as 0.
    test::RecordingHost host;
    // The order is L, H0, ht, theta, U, mu.
    host.texts = {"1.5", "0.02", "0.3", "60.0", "2000.0", "1e-400"};
    auto state = std::make_unique<RunState>();
    {
        FloatEnvironmentScope environment;
        ASSERT_TRUE(ReadInputs(*state, host.Request().unit, host.texts, host.style));
    }
    EXPECT_EQ(state->Parameters.L, 0x1.3333333333333p-3);   // not ...334p-3
    EXPECT_EQ(state->Parameters.ht, 0x1.eb851eb851eb8p-6);  // not ...eb9p-6
    EXPECT_EQ(state->Parameters.H0, 0x1.0624dd2f1a9fcp-9);
    // 2000 times the extended tenth exceeds 200 by about 3e-18, far less than the spacing of
    // doubles there, so it rounds to exactly 200.
    EXPECT_EQ(state->Parameters.U, 200);
    EXPECT_EQ(state->Parameters.theta, 60);
    EXPECT_EQ(state->Parameters.mu, 0);
}

TEST(CalculationRun, UnitComesFromTheSelectionEveryRun) {
    test::TempFolder folder;
    ProgramRun run;
    // Starts from the opposite unit, so a run that kept the state's old unit would fail.
    run.state->Unit = UnitMode::Centimetre;
    test::RecordingHost host;
    run.Perform(host);
    EXPECT_EQ(run.state->Unit, UnitMode::Millimetre);
}

// The last character decides: ')' is 0x29, below '.' at 0x2E, so nothing is added. Text already
// ending in a full stop gets no second one, and empty text stays empty.
TEST(ErrorBox, FullStopAfterACharacterAboveIt) {
    EXPECT_EQ(ErrorBoxText("0 による浮動小数点数除算"), "0 による浮動小数点数除算.");
    EXPECT_EQ(ErrorBoxText("I/O エラー (28)"), "I/O エラー (28)");
    EXPECT_EQ(ErrorBoxText("abc."), "abc.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace vantrel
