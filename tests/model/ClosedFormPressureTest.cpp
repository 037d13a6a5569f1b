#include "model/ClosedFormPressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DefaultRun.h"
#include "model/ClosedFormFilm.h"
#include "model/GapHeight.h"

namespace vantrel {
namespace {

// The continuous problem integrated numerically, independently of the
// closed form: dP/dx = 6 mu U (H - 2 Hp) / H^3 on the exact gap, from P(L) = 0
// upstream with three-point Gauss-Legendre on each of many cells (the land's
// corner on a cell boundary), then P integrated by Simpson's rule.
struct Numerical {
    std::vector<long double> x, P;
    long double load = 0;  // N/m
};

long double Gap(const RunParameters& p, long double x) {
    const long double a = (static_cast<long double>(p.theta) / 180) * Pi;
    const long double land = std::fmin(p.ht / std::sin(a), static_cast<long double>(p.L));
    const long double w = p.L - land;
    return x < w ? std::tan(a) * (w - x) + p.H0 : static_cast<long double>(p.H0);
}

Numerical Integrate(const RunParameters& p, int cellsPerPiece) {
    const long double a = (static_cast<long double>(p.theta) / 180) * Pi;
    const long double land = std::fmin(p.ht / std::sin(a), static_cast<long double>(p.L));
    const long double w = p.L - land;
    const long double Hp = ClosedFormFilmThickness(p);
    const long double K = 6.0L * p.mu * p.U;
    const auto slope = [&](long double x) {
        const long double H = Gap(p, x);
        return K * (H - 2 * Hp) / (H * H * H);
    };
    // Cell edges: the wedge and the land, each cut evenly (an even count for Simpson).
    std::vector<long double> edges;
    for (int k = 0; k < cellsPerPiece && w > 0; ++k) edges.push_back(w * k / cellsPerPiece);
    for (int k = 0; k <= cellsPerPiece; ++k) edges.push_back(w + land * k / cellsPerPiece);
    Numerical n;
    n.x = edges;
    n.P.assign(edges.size(), 0);
    const long double g = std::sqrt(0.6L);
    for (int j = static_cast<int>(edges.size()) - 2; j >= 0; --j) {
        const long double m = (edges[j] + edges[j + 1]) / 2, h = (edges[j + 1] - edges[j]) / 2;
        const long double integral = h * (5 * slope(m - g * h) + 8 * slope(m) + 5 * slope(m + g * h)) / 9;
        n.P[j] = n.P[j + 1] - integral;
    }
    long double load = 0;
    for (std::size_t j = 0; j + 2 < edges.size(); j += 2) {
        // Cells of the same piece pair up: the count per piece is even.
        load += (edges[j + 2] - edges[j]) / 6 * (n.P[j] + 4 * n.P[j + 1] + n.P[j + 2]);
    }
    n.load = load / 100;
    return n;
}

RunParameters Geometry(double L, double ht, double theta) {
    RunParameters p = test::DefaultParameters();
    p.L = L;
    p.ht = ht;
    p.theta = theta;
    return p;
}

struct Case {
    const char* name;
    RunParameters p;
};

class ClosedFormPressureTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClosedFormPressureTest, AgreesWithAFineNumericalIntegration) {
    const RunParameters& p = GetParam().p;
    const Numerical n = Integrate(p, 20000);
    const ContinuousSolution c = ClosedFormSolution(p);
    long double numericalMax = n.P[0];
    for (std::size_t j = 0; j < n.x.size(); j += 97) {
        EXPECT_NEAR(static_cast<double>(ClosedFormPressure(p, n.x[j])), static_cast<double>(n.P[j]),
                    1e-9 * std::fabs(c.Pmax) + 1e-12)
            << "x = " << static_cast<double>(n.x[j]);
    }
    for (long double v : n.P) numericalMax = std::fmax(numericalMax, v);
    // No sample lies above the maximum, and the nearest lies within the
    // peak's curvature over a cell (1e-4 of it here) below it.
    EXPECT_GE(c.Pmax, static_cast<double>(numericalMax) * (1 - 1e-12));
    EXPECT_NEAR(c.Pmax, static_cast<double>(numericalMax), 1e-4 * c.Pmax + 1e-12);
    EXPECT_NEAR(c.Load, static_cast<double>(n.load), 1e-8 * std::fabs(c.Load) + 1e-15);
    EXPECT_DOUBLE_EQ(c.Hp, static_cast<double>(ClosedFormFilmThickness(p)));
    // The maximum is where the gap is twice Hp (dP/dx = 0), unless the bead
    // lies on the land alone.
    if (c.Pmax > 0) {
        EXPECT_NEAR(static_cast<double>(Gap(p, c.xPmax)), 2 * c.Hp, 1e-12);
    }
    EXPECT_NEAR(static_cast<double>(ClosedFormPressure(p, 0)), 0, 1e-12 * std::fabs(c.Pmax) + 1e-15);
    EXPECT_EQ(ClosedFormPressure(p, p.L), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, ClosedFormPressureTest,
    ::testing::Values(Case{"Default", Geometry(0.5, 0.01, 60)},     //
                      Case{"NoLand", Geometry(0.5, 0, 60)},         //
                      Case{"ShallowWide", Geometry(6, 0.01, 5)},    //
                      Case{"Steep", Geometry(0.05, 0.01, 85)},      //
                      // A wedge of 0.5 micrometre before the land: its load is
                      // summed as a series (tan(theta) w / H0 = 0.043).
                      Case{"TinyWedge", Geometry(0.5, (0.5 - 5e-5) * std::sin(Pi / 3), 60)},
                      Case{"AllLand", Geometry(0.05, 0.1, 60)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosedFormPressure, DefaultConditions) {
    const ContinuousSolution c = ClosedFormSolution(test::DefaultParameters());
    EXPECT_NEAR(c.Hp, 0.00104739471, 1e-11);
    EXPECT_NEAR(c.Pmax, 822.757811, 1e-6);
    EXPECT_NEAR(c.xPmax, 0.488398268, 1e-9);
    EXPECT_NEAR(c.Load, 0.138012549, 1e-9);
}

TEST(ClosedFormPressure, TheWedgeLoadsSeriesMeetsItsClosedFormAtTheSwitch) {
    // Wedges just below and above a relative opening of 1/16, where the sum
    // changes from the series to the logarithm: the loads differ by what
    // the opening's change makes, not by a step.
    RunParameters p = test::DefaultParameters();
    const long double t = std::tan(Pi / 3);
    const long double w = p.H0 / (16 * t);
    const auto loadAt = [&](long double wedge) {
        p.ht = static_cast<double>((p.L - wedge) * std::sin(Pi / 3));
        return ClosedFormSolution(p).Load;
    };
    const double below = loadAt(w * (1 - 1e-7L));
    const double above = loadAt(w * (1 + 1e-7L));
    const double further = loadAt(w * (1 + 3e-7L));
    EXPECT_NEAR(above - below, (further - above), 1e-9 * above);
}

}  // namespace
}  // namespace vantrel
