// The coat weights: what a film of the coating colour weighs on the web,
// wet and dry, from the colour's density and solids, and how those two are
// read.
#include "quantities/CoatWeight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CaseNames.h"
#include "Styles.h"
#include "quantities/FigureTarget.h"
#include "quantities/Figures.h"

namespace vantrel {
namespace {

// The window's default run leaves Hp = 10.478 um: of a colour of 1600 kg/m3
// and 65 % solids that is 16.765 g/m2 wet and 10.897 g/m2 dry.
TEST(CoatWeight, TheDefaultRunsFilmByHand) {
    const double hpMm = 0.010478329178788711;  // the default run's Hp, as its sweep row holds it
    const double wet = WetCoatWeight(hpMm, UnitMode::Millimetre, 1600);
    EXPECT_NEAR(wet, 1600 * 10.478329178788711e-6 * 1000, 1e-12);
    EXPECT_NEAR(wet, 16.7653, 1e-4);
    EXPECT_NEAR(DryCoatWeight(wet, 0.65), 10.8975, 1e-4);
    // The same film in centimetres weighs the same: the unit's metres are
    // an exact divisor.
    EXPECT_EQ(WetCoatWeight(0.001, UnitMode::Centimetre, 1000), 10);
    EXPECT_EQ(WetCoatWeight(0.01, UnitMode::Millimetre, 1000), 10);
    EXPECT_EQ(WetCoatWeight(1, UnitMode::Centimetre, 1), 10);
}

// A coat weight is known as far as the colour's properties it is formed from
// were given: the wet ones need the density, the dry ones the solids too.
TEST(CoatWeight, TheColourGivesTheFiguresItsPropertiesMake) {
    struct Case {
        const char* name;
        ColourProperties colour;
        bool wet;
        bool dry;
    };
    const Case cases[] = {{"none", {}, false, false},
                          {"solids alone", {0.65, std::nullopt}, false, false},
                          {"density alone", {std::nullopt, 1600}, true, false},
                          {"both", {0.65, 1600}, true, true}};
    RunFigures solved;
    solved.Hp = 0.0105;
    solved.HpContinuous = 0.0104;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunFigures f = WithCoatWeights(solved, UnitMode::Millimetre, c.colour);
        for (const FigureDescription& d : Figures) {
            const bool expected = d.needs == ColourNeed::None      ? true
                                  : d.needs == ColourNeed::Density ? c.wet
                                                                   : c.dry;
            EXPECT_EQ(FigureKnown(f, d.figure), expected) << d.csvName;
            if (!FigureKnown(f, d.figure)) {
                EXPECT_EQ(FigureValue(f, d.figure), 0) << d.csvName;
            }
        }
        if (c.wet) {
            EXPECT_EQ(f.CoatWeight, WetCoatWeight(solved.Hp, UnitMode::Millimetre, 1600));
            EXPECT_EQ(f.CoatWeightContinuous, WetCoatWeight(solved.HpContinuous, UnitMode::Millimetre, 1600));
        }
        if (c.dry) {
            EXPECT_EQ(f.DryCoatWeight, DryCoatWeight(f.CoatWeight, 0.65));
            EXPECT_EQ(f.DryCoatWeightContinuous, DryCoatWeight(f.CoatWeightContinuous, 0.65));
        }
    }
    // Figures computed with one colour and then with none lose its values.
    const RunFigures again = WithCoatWeights(WithCoatWeights(solved, UnitMode::Millimetre, {0.5, 1000}),
                                             UnitMode::Millimetre, {});
    EXPECT_FALSE(FigureKnown(again, Figure::CoatWeight));
    EXPECT_EQ(again.CoatWeight, 0);
}

struct ReadCase {
    ColourInput input;
    const char* text;
    char separator;
    double value;         // NaN: refused
    const char* problem;  // the refusal's reason
};

class ColourInputTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ColourInputTest, ReadsAValueOrSaysWhyNot) {
    const ReadCase& c = GetParam();
    const ColourInputReading read = ReadColourInput(c.input, c.text, NumberStyle{c.separator});
    if (std::isnan(c.value)) {
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.problem, c.problem);
    } else {
        ASSERT_TRUE(read.value) << read.problem;
        EXPECT_EQ(*read.value, c.value);
        EXPECT_EQ(read.problem, "");
    }
}

constexpr auto Solids = ColourInput::Solids;
constexpr auto Density = ColourInput::Density;
constexpr double Refused = NAN;

INSTANTIATE_TEST_SUITE_P(
    Table, ColourInputTest,
    ::testing::Values(
        ReadCase{Solids, "0.65", '.', 0.65, ""}, ReadCase{Solids, "65%", '.', 0.65, ""},
        ReadCase{Solids, " 65 % ", '.', 0.65, ""}, ReadCase{Solids, "0,65", ',', 0.65, ""},
        ReadCase{Solids, "1", '.', 1, ""}, ReadCase{Density, "1600", '.', 1600, ""},
        ReadCase{Density, "1.6g/cm3", '.', 1600, ""}, ReadCase{Density, "1600 kg/m3", '.', 1600, ""},
        ReadCase{Density, "1,6g/cm3", ',', 1600, ""},
        // Refusals: no number, beyond a double, out of range, another kind.
        ReadCase{Solids, "most", '.', Refused, "not a number"}, ReadCase{Solids, "", '.', Refused, "not a number"},
        ReadCase{Density, "0.65", ',', Refused, "not a number"},
        ReadCase{Density, "1e400", '.', Refused, "too large for a double"},
        ReadCase{Solids, "1.5", '.', Refused, "the solids fraction must be above 0 and at most 1"},
        ReadCase{Solids, "0", '.', Refused, "the solids fraction must be above 0 and at most 1"},
        ReadCase{Solids, "101%", '.', Refused, "the solids fraction must be above 0 and at most 1"},
        ReadCase{Density, "-1600", '.', Refused, "the density must be above 0"},
        ReadCase{Density, "-0", '.', Refused, "the density must be above 0"},
        ReadCase{Density, "1.6mm", '.', Refused, "mm is a length; the density takes kg/m3 or g/cm3"},
        ReadCase{Solids, "65g/m2", '.', Refused, "g/m2 is a coat weight; the solids fraction takes no unit or %"}),
    [](const auto& info) { return test::CaseName(info.index, info.param.text); });

// A coat weight as a target takes g/m2 or kg/m2, in both unit modes.
TEST(CoatWeight, TargetsTakeTheirUnits) {
    for (const UnitMode unit : {UnitMode::Millimetre, UnitMode::Centimetre}) {
        EXPECT_EQ(ReadFigureValue(Figure::CoatWeight, "12", unit, test::Dot).value, 12);
        EXPECT_EQ(ReadFigureValue(Figure::CoatWeight, "12g/m2", unit, test::Dot).value, 12);
        EXPECT_EQ(ReadFigureValue(Figure::DryCoatWeight, "0.012 kg/m2", unit, test::Dot).value, 12);
    }
    const SuffixedValue wrong = ReadFigureValue(Figure::CoatWeight, "12um", UnitMode::Millimetre, test::Dot);
    EXPECT_FALSE(wrong.value);
    EXPECT_EQ(wrong.problem, "um is a length; coat-weight takes g/m2 or kg/m2");
    const FigureTargetReading read = ReadFigureTarget("dry-coat-weight = 8g/m2", IsDesignTarget, UnitMode::Centimetre,
                                                      test::Dot);
    ASSERT_TRUE(read.target);
    EXPECT_EQ(read.target->figure, Figure::DryCoatWeight);
    EXPECT_EQ(read.target->value, 8);
}

}  // namespace
}  // namespace vantrel
