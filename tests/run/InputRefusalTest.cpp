/*
 * Checks that a text no run can take is reported the same way at three levels: by the reading
 * itself, by a solve without a report, and by a full run. Each case gives six texts and the one
 * refusal expected from them, and the test compares field, text and reason as a whole. A last test
 * covers the opposite, that accepted texts write nothing into the refusal.
 */
#include "run/InputRefusal.h"

#include <gtest/gtest.h>

#include <memory>

#include "DefaultRun.h"
#include "Styles.h"
#include "run/CalculationRun.h"
#include "run/ReadParameters.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

// The texts stand in the order width, gap, blade thickness, angle, speed, viscosity. The field and
// text below must name the entry that is refused, spelled exactly as it was given.
struct RefusalCase {
    const char* name;
    UnitMode unit;
    InputTexts texts;
    InputField field;
    const char* text;
    const char* why;
};

class InputRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// The reading that refuses the texts says which one and why, and a run and
// a headless solve of them carry the same refusal in their outcomes.
TEST_P(InputRefusalTest, TheReadingThatRefusesSaysWhichInputAndWhy) {
    const RefusalCase& c = GetParam();
    RunParameters p;
    InputRefusal refusal;
    EXPECT_FALSE(ReadParameters(p, c.unit, c.texts, test::Dot, &refusal));
    const InputRefusal expected{c.field, c.text, c.why};
    EXPECT_EQ(refusal, expected);

    // One state serves both the solve and the run, so the second refusal must also come out right
    // on a state that has been used before.
    auto state = std::make_unique<RunState>();
    const ConditionsOutcome solved = SolveConditions(*state, c.unit, c.texts, test::Dot, test::OneThread());
    EXPECT_EQ(solved.status, ConditionsStatus::InputRefused);
    EXPECT_EQ(solved.refusal, expected);
    RunRequest request{c.unit, c.texts, ReportTarget::Named(::testing::TempDir() + "never-written.txt"), test::Dot};
    const RunOutcome run = RunCalculation(*state, request, test::OneThread());
    EXPECT_EQ(run.status, RunStatus::InputRefused);
    EXPECT_EQ(run.refusal, expected);
}

// The cases pin the order of the checks as well as the wording. With an angle of 90 and a
// viscosity of -1 the viscosity is named, so signs are checked before the angle's range; the same
// angle with a good viscosity is then refused itself. The width limits follow from a spacing of
// 0.01 mm: 70 mm gives 7,000 nodes, and 0.0001 cm, a tenth of a spacing, gives none.
INSTANTIATE_TEST_SUITE_P(
    Texts, InputRefusalTest,
    ::testing::Values(
        RefusalCase{"SpeedNotANumber", UnitMode::Millimetre, {"5.0", "0.02", "0.1", "60.0", "fast", "0.005"},
                    InputField::SurfaceSpeed, "fast", "not a number"},
        // The first text a run reads is the one named, whatever follows.
        RefusalCase{"FirstOfTwo", UnitMode::Millimetre, {"5.0", "wide", "0.1", "steep", "2000.0", "0.005"},
                    InputField::MinimumGap, "wide", "not a number"},
        RefusalCase{"EmptyAngle", UnitMode::Millimetre, {"5.0", "0.02", "0.1", "", "2000.0", "0.005"},
                    InputField::BladeAngle, "", "not a number"},
        RefusalCase{"BeyondADouble", UnitMode::Centimetre, {"0.5", "0.002", "0.01", "60", "200", "1e400"},
                    InputField::Viscosity, "1e400", "too large for a double"},
        RefusalCase{"TooWide", UnitMode::Millimetre, {"70", "0.02", "0.1", "60.0", "2000.0", "0.005"},
                    InputField::BeadWidth, "70", "the bead width gives N = 7,000 nodes; at most 6,000 (60.00 mm)"},
        RefusalCase{"TooNarrow", UnitMode::Centimetre, {"0.0001", "0.002", "0.01", "60", "200", "0.005"},
                    InputField::BeadWidth, "0.0001", "the bead width gives N = 0 nodes; at least 1 (0.001 cm)"},
        RefusalCase{"NegativeGap", UnitMode::Millimetre, {"5.0", "-0.01", "0.1", "60.0", "2000.0", "0.005"},
                    InputField::MinimumGap, "-0.01", "negative"},
        RefusalCase{"NegativeViscosityBeforeAngle", UnitMode::Millimetre,
                    {"5.0", "0.02", "0.1", "90", "2000.0", "-1"}, InputField::Viscosity, "-1", "negative"},
        RefusalCase{"RightAngle", UnitMode::Millimetre, {"5.0", "0.02", "0.1", "90", "2000.0", "0.005"},
                    InputField::BladeAngle, "90", "the blade angle must be at least 0 and below 90"}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that a run takes leave the refusal as it was.
TEST(InputRefusal, TakenTextsGiveNoRefusal) {
    RunParameters p;
    // Filled beforehand, so that a reading that clears or overwrites the refusal on success shows
    // up.
    InputRefusal refusal{InputField::Viscosity, "untouched", "untouched"};
    EXPECT_TRUE(ReadParameters(p, UnitMode::Millimetre, {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"},
                               test::Dot, &refusal));
    EXPECT_EQ(refusal.text, "untouched");
    // A millimetre speed is read as centimetres before it must fit a double.
    EXPECT_TRUE(ReadParameters(p, UnitMode::Millimetre, {"5.0", "0.02", "0.1", "60.0", "1e309", "0.005"}, test::Dot,
                               &refusal));
    // 1e309 mm/s is 1e308 cm/s, which is below the largest double, about 1.8e308.
    EXPECT_EQ(refusal.text, "untouched");
}

}  // namespace
}  // namespace vantrel
