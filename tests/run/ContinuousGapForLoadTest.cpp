#include "study/ContinuousGapForLoad.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>

#include "Styles.h"
#include "model/InputValidation.h"
#include "run/ReadParameters.h"

namespace vantrel {
namespace {

using Wide = boost::multiprecision::cpp_bin_float_50;

// The load of the continuous problem at 50 digits, by quadrature of the
// pressure rather than the closed form's series and logarithms: on the
// wedge H = H1 - tan(theta) x falls from H1 to H0 and
//   P(x) = 6 mu U / tan(theta) * [(1/H - Hp/H^2) - (1/H1 - Hp/H1^2)],
// on the land P falls linearly to 0. Pa.cm / 100 = N/m.
Wide WideLoad(const RunParameters& p) {
    const Wide pi = boost::math::constants::pi<Wide>();
    const Wide a = Wide(p.theta) / 180 * pi;
    const Wide L = p.L, H0 = p.H0;
    const Wide bladeLand = Wide(p.ht) / sin(a);
    const Wide land = bladeLand < L ? bladeLand : L;
    const Wide wedge = L - land;
    const Wide t = tan(a);
    const Wide H1 = t * wedge + H0;
    const Wide inverseSquare = wedge / (H0 * H1) + land / (H0 * H0);
    const Wide inverseCube = wedge * (H0 + H1) / (2 * H0 * H0 * H1 * H1) + land / (H0 * H0 * H0);
    const Wide Hp = inverseSquare / (2 * inverseCube);
    const Wide K = 6 * Wide(p.mu) * Wide(p.U);
    const Wide upstream = 1 / H1 - Hp / (H1 * H1);
    const auto pressure = [&](const Wide& x) {
        const Wide H = H1 - t * x;
        return K / t * ((1 / H - Hp / (H * H)) - upstream);
    };
    Wide wedgeLoad = 0;
    if (wedge > 0) {
        // The pressure peaks sharply near the land: split the wedge where
        // the gap doubles, each piece smooth on its own.
        const Wide split = wedge - H0 / t;
        const Wide left = split > 0 ? split : Wide(0);
        wedgeLoad = boost::math::quadrature::gauss_kronrod<Wide, 61>::integrate(pressure, Wide(0), left, 15, 1e-40) +
                    boost::math::quadrature::gauss_kronrod<Wide, 61>::integrate(pressure, left, wedge, 15, 1e-40);
    }
    const Wide landPressure = K * (2 * Hp - H0) * land / (H0 * H0 * H0);
    return (wedgeLoad + landPressure * land / 2) / 100;
}

struct LoadCase {
    const char* name;
    UnitMode unit;
    InputTexts texts;  // the gap's text is not read
    double load;       // N/m
};

class ContinuousGapForLoadTest : public ::testing::TestWithParam<LoadCase> {};

// The found gap carries the load on a 50-digit evaluation of the model, and
// its text read as a run reads it gives back the outcome's figures.
TEST_P(ContinuousGapForLoadTest, FoundGapCarriesTheLoadToTwelveDigits) {
    const LoadCase& c = GetParam();
    GapForLoadRequest request;
    request.unit = c.unit;
    request.texts = c.texts;
    request.load = c.load;
    request.style = test::Dot;
    const ContinuousGapForLoadOutcome found = FindContinuousGapForLoad(request);
    ASSERT_EQ(found.status, GapForLoadStatus::Found) << found.message;
    EXPECT_TRUE(found.withinTolerance);
    EXPECT_LT(found.evaluations, 80);

    InputTexts typed = c.texts;
    typed[static_cast<int>(InputField::MinimumGap)] = found.gapText;
    EXPECT_EQ(found.texts, typed);
    RunParameters read;
    ASSERT_TRUE(ReadParameters(read, c.unit, typed, test::Dot));
    EXPECT_EQ(read.H0, found.parameters.H0);
    EXPECT_EQ(ClosedFormSolution(read).Load, found.solution.Load);

    const double wide = static_cast<double>(WideLoad(read));
    EXPECT_NEAR(wide, c.load, 1.5e-12 * c.load) << "gap " << found.gapText;
    EXPECT_NEAR(found.solution.Load, wide, 1e-14 * wide);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, ContinuousGapForLoadTest,
    ::testing::Values(
        // The default blade over speeds, at the load of the engineering
        // questions (0.15 N/m) and towards the largest it carries at 0.1 um.
        LoadCase{"DefaultBlade500", UnitMode::Millimetre, {"5.0", "", "0.1", "60.0", "500", "0.005"}, 0.15},
        LoadCase{"DefaultBlade2000", UnitMode::Millimetre, {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 0.15},
        LoadCase{"DefaultBlade6000", UnitMode::Millimetre, {"5.0", "", "0.1", "60.0", "6000", "0.005"}, 0.15},
        LoadCase{"DefaultBladeHeavy", UnitMode::Millimetre, {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 5},
        LoadCase{"DefaultBladeNearLargest", UnitMode::Millimetre, {"5.0", "", "0.1", "60.0", "2000.0", "0.005"},
                 10},
        LoadCase{"SteepBlade", UnitMode::Millimetre, {"5.0", "", "0.1", "75", "2000.0", "0.005"}, 0.15},
        LoadCase{"ShallowLongLand", UnitMode::Millimetre, {"5.0", "", "0.427", "5", "1000", "0.1"}, 2},
        LoadCase{"NoLandCentimetre", UnitMode::Centimetre, {"1.2", "", "0", "30", "150", "0.2"}, 5},
        LoadCase{"LightLoadWideGap", UnitMode::Millimetre, {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 0.002}),
    [](const auto& info) { return std::string(info.param.name); });

// The model carries loads that the grid cannot: on the default blade at
// 75 degrees 0.15 N/m sits at a gap of a few micrometres, and at 60 degrees
// 10 N/m near the smallest gap searched.
TEST(ContinuousGapForLoad, CarriesLoadsAtMicrometreGaps) {
    GapForLoadRequest request;
    request.texts = {"5.0", "", "0.1", "75", "2000.0", "0.005"};
    request.load = 0.15;
    const ContinuousGapForLoadOutcome steep = FindContinuousGapForLoad(request);
    ASSERT_EQ(steep.status, GapForLoadStatus::Found);
    EXPECT_GT(steep.gap, 0.003);
    EXPECT_LT(steep.gap, 0.004);

    request.texts[static_cast<int>(InputField::BladeAngle)] = "60.0";
    request.load = 10;
    const ContinuousGapForLoadOutcome heavy = FindContinuousGapForLoad(request);
    ASSERT_EQ(heavy.status, GapForLoadStatus::Found);
    EXPECT_LT(heavy.gap, 0.0005);
    EXPECT_GT(heavy.loadAtSmallestGap, 10);
}

struct RefusalCase {
    const char* name;
    InputTexts texts;
    double load;
    GapForLoadStatus status;
};

class ContinuousGapForLoadRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ContinuousGapForLoadRefusalTest, SaysWhyNoGapIsFound) {
    const RefusalCase& c = GetParam();
    GapForLoadRequest request;
    request.texts = c.texts;
    request.load = c.load;
    const ContinuousGapForLoadOutcome found = FindContinuousGapForLoad(request);
    EXPECT_EQ(found.status, c.status);
    // The texts keep a gap a run can read, so that a run of them refuses
    // or fails as the other inputs make it.
    EXPECT_EQ(found.texts[static_cast<int>(InputField::MinimumGap)], ShortestText(0.0001, test::Dot));
    if (c.status == GapForLoadStatus::NotCarried) {
        EXPECT_EQ(found.smallestGap, 0.0001);
        EXPECT_GE(found.loadAtSmallestGap, found.loadAtLargestGap);
        EXPECT_TRUE(!(c.load > 0) || c.load > found.loadAtSmallestGap || c.load < found.loadAtLargestGap);
    } else {
        EXPECT_EQ(found.message, InputNotProperMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ContinuousGapForLoadRefusalTest,
    ::testing::Values(
        RefusalCase{"TooHeavy", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 50, GapForLoadStatus::NotCarried},
        RefusalCase{"TooLight", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 1e-5, GapForLoadStatus::NotCarried},
        RefusalCase{"Zero", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 0, GapForLoadStatus::NotCarried},
        RefusalCase{"NotANumber", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, std::nan(""),
                    GapForLoadStatus::NotCarried},
        // A bead wholly on the land carries no pressure at any gap.
        RefusalCase{"BeadOnTheLand", {"5.0", "", "6", "60.0", "2000.0", "0.005"}, 0.15, GapForLoadStatus::NotCarried},
        RefusalCase{"ZeroViscosity", {"5.0", "", "0.1", "60.0", "2000.0", "0"}, 0.15, GapForLoadStatus::NotCarried},
        RefusalCase{"AngleNotANumber", {"5.0", "", "0.1", "steep", "2000.0", "0.005"}, 0.15,
                    GapForLoadStatus::InputRefused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContinuousGapForLoad, NotCarriedTextNamesTheRangeAndItsLoads) {
    GapForLoadRequest request;
    request.texts = {"5.0", "", "0.1", "60.0", "2000.0", "0.005"};
    request.load = 50;
    const ContinuousGapForLoadOutcome found = FindContinuousGapForLoad(request);
    const std::string text = NotCarriedText(found, UnitMode::Millimetre, 50, test::Dot);
    EXPECT_EQ(text.rfind("No gap from 0.0001 to 5 mm carries 50 N/m on the continuous solution: the range carries ",
                         0),
              0u)
        << text;
}

}  // namespace
}  // namespace vantrel
