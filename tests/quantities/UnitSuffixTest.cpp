#include "quantities/UnitSuffix.h"

#include <gtest/gtest.h>

#include <string>

#include "Styles.h"
#include "CaseNames.h"

namespace vantrel {
namespace {

struct SuffixCase {
    InputField field;
    const char* text;
    UnitMode unit;
    char separator;
    const char* converted;  // the text the run reads
    bool refused;           // a unit that does not fit the input
};

class UnitSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(UnitSuffixTest, ConvertsToTheShortestTextInTheRunsUnit) {
    const SuffixCase& c = GetParam();
    const SuffixConversion got = ConvertUnitSuffix(c.field, c.text, c.unit, NumberStyle{c.separator});
    EXPECT_EQ(got.text, c.converted);
    EXPECT_EQ(!got.problem.empty(), c.refused) << got.problem;
}

constexpr auto Mm = UnitMode::Millimetre;
constexpr auto Cm = UnitMode::Centimetre;
constexpr auto Speed = InputField::SurfaceSpeed;
constexpr auto Gap = InputField::MinimumGap;
constexpr auto Width = InputField::BeadWidth;
constexpr auto Mu = InputField::Viscosity;
constexpr auto Angle = InputField::BladeAngle;

INSTANTIATE_TEST_SUITE_P(
    Table, UnitSuffixTest,
    ::testing::Values(
        // No unit: the text as it stands, whatever it holds.
        SuffixCase{Speed, "2000.0", Mm, '.', "2000.0", false}, SuffixCase{Speed, "fast", Mm, '.', "fast", false},
        SuffixCase{Gap, " 0.02 ", Mm, '.', " 0.02 ", false}, SuffixCase{Gap, "m", Mm, '.', "m", false},
        // Speeds.
        SuffixCase{Speed, "1500m/min", Mm, '.', "25000", false},
        SuffixCase{Speed, "1500 m/min", Cm, '.', "2500", false},
        SuffixCase{Speed, "2m/s", Mm, '.', "2000", false}, SuffixCase{Speed, "200cm/s", Mm, '.', "2000", false},
        SuffixCase{Speed, "2000mm/s", Cm, '.', "200", false}, SuffixCase{Speed, "1m/min", Mm, '.', "16.666666666666668", false},
        // Lengths, micrometres in both spellings.
        SuffixCase{Gap, "20um", Mm, '.', "0.02", false}, SuffixCase{Gap, "20\xC2\xB5m", Cm, '.', "0.002", false},
        SuffixCase{Width, "0.005m", Mm, '.', "5", false}, SuffixCase{Width, "0.5cm", Mm, '.', "5", false},
        SuffixCase{Width, "5mm", Cm, '.', "0.5", false}, SuffixCase{Width, "5,5mm", Cm, ',', "0,55", false},
        // Viscosities stay in Pa.s in both modes.
        SuffixCase{Mu, "50mPa.s", Mm, '.', "0.05", false}, SuffixCase{Mu, "5cP", Cm, '.', "0.005", false},
        SuffixCase{Mu, "0.005Pa.s", Mm, '.', "0.005", false},
        SuffixCase{Mu, "50mPa\xC2\xB7s", Mm, '.', "0.05", false},
        // A unit of another quantity, or any unit on the angle, is refused.
        SuffixCase{Speed, "20um", Mm, '.', "20um", true}, SuffixCase{Gap, "2m/s", Mm, '.', "2m/s", true},
        SuffixCase{Angle, "60mm", Mm, '.', "60mm", true},
        // A number part that is no number is left for the run to refuse.
        SuffixCase{Gap, "x20um", Mm, '.', "x20um", false},
        // An input looks for the units of the inputs' kinds only: a
        // pressure or a load is a text that is no number, as it always was.
        SuffixCase{Gap, "5bar", Mm, '.', "5bar", false}, SuffixCase{Gap, "5N/mm", Mm, '.', "5N/mm", false}),
    [](const auto& info) { return test::CaseName(info.index, info.param.text); });

}  // namespace
}  // namespace vantrel
