#include "model/ClosedFormFilm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/PressureSolver.h"

namespace vantrel {
namespace {

TEST(ClosedFormFilm, WholeBeadOnTheLandGivesHalfTheGap) {
    RunParameters p = test::DefaultParameters();
    p.ht = 0.1;  // a land of 0.115 cm at 60 degrees: longer than the bead
    p.L = 0.05;
    EXPECT_DOUBLE_EQ(static_cast<double>(ClosedFormFilmThickness(p)), p.H0 / 2);
}

TEST(ClosedFormFilm, WedgeThatDoublesTheGapGivesTwoThirdsOfTheMinimum) {
    // Without a land, a wedge from H0 to 2 H0 gives Hp = 2 H0 / 3: half the
    // gap 2 H0 H1 / (H0 + H1) where the pressure peaks.
    RunParameters p = test::DefaultParameters();
    p.ht = 0;
    p.theta = static_cast<double>(std::atan(static_cast<long double>(p.H0) / p.L) * 180 / Pi);
    EXPECT_NEAR(static_cast<double>(ClosedFormFilmThickness(p)), 2 * p.H0 / 3, 1e-15);
}

TEST(ClosedFormFilm, LandAndWedgeTogetherMatchAFineNumericalIntegral) {
    const RunParameters p = test::DefaultParameters();
    // Midpoint sums of H^-2 and H^-3 over 200 000 cells of 25 nm.
    const int cells = 200000;
    long double inverseSquare = 0, inverseCube = 0;
    for (int k = 0; k < cells; ++k) {
        const double x = (k + 0.5) * p.L / cells;
        const long double H = GapHeight(p.L, p.H0, p.ht, p.theta, x);
        inverseSquare += 1 / (H * H);
        inverseCube += 1 / (H * H * H);
    }
    EXPECT_NEAR(static_cast<double>(inverseSquare / (2 * inverseCube) / ClosedFormFilmThickness(p)), 1.0, 1e-5);
}

// The solver against the closed form, on the geometries of the table in
// docs/validation.md: H0 = 0.02 mm, U = 2000 mm/s, mu = 0.005 Pa.s
// throughout (the closed form depends on neither U nor mu); the default run
// is 5 mm, 60 degrees, 0.1 mm.
struct Geometry {
    double L;         // bead width, mm
    double theta;     // degrees
    double ht;        // blade thickness, mm
    double relative;  // (Hp grid - Hp closed) / Hp closed, as the table prints it
};

const Geometry Table[] = {
#include "ClosedFormFilmTable.inc"
};

double Centimetres(double mm) { return static_cast<double>(mm * 0.1L); }

struct Comparison {
    RunParameters parameters;
    double Hp = 0;             // the solver's
    long double closed = 0;    // the closed form's
    double relative = 0;       // (Hp - closed) / closed
    double gridScale = 0;      // tan(theta) x spacing / H0: how much the gap grows over one spacing at the land
};

Comparison Compare(const Geometry& g) {
    auto state = std::make_unique<RunState>();
    RunParameters& p = state->Parameters;
    p = test::DefaultParameters();
    p.L = Centimetres(g.L);
    p.ht = Centimetres(g.ht);
    p.theta = g.theta;
    {
        FloatEnvironmentScope environment;
        SolvePressure(*state, test::OneThread());
    }
    Comparison c;
    c.parameters = p;
    c.Hp = state->Results.Hp;
    c.closed = ClosedFormFilmThickness(p);
    c.relative = static_cast<double>((c.Hp - c.closed) / c.closed);
    c.gridScale = static_cast<double>(std::tan((static_cast<long double>(g.theta) / 180) * Pi) * NodeSpacing / p.H0);
    return c;
}

// Relative differences are printed with three significant digits.
std::string Printed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", v);
    return text;
}

// The independent check: the grid differs from the continuous gap by its
// first-order error, whose scale is how much the gap grows over one spacing
// where it is smallest (see the note). With a land every geometry lies
// within 0.6 %. Without one, most of the bead's pressure is built within
// the first spacings of the wedge, and the grid, which holds the gap of a
// spacing's downstream node over the whole spacing, always comes out below
// the closed form, by less than half of that scale.
TEST(ClosedFormFilm, SolverStaysWithinTheGridErrorOfTheClosedForm) {
    for (const Geometry& g : Table) {
        const Comparison c = Compare(g);
        if (g.ht > 0) {
            EXPECT_LT(std::fabs(c.relative), 0.006) << g.L << " mm, " << g.theta << " deg";
        } else {
            EXPECT_LT(c.relative, 0) << g.L << " mm, " << g.theta << " deg";
            EXPECT_GT(c.relative, -c.gridScale / 2) << g.L << " mm, " << g.theta << " deg";
        }
    }
}

// A snapshot, not a check against anything outside the solver: the table of
// the note and ClosedFormFilmTable.inc are this solver's own output, printed
// by this test, and it holds each relative difference to its three printed
// digits, so that a change of the solver that moves one comes with a new
// table. VANTREL_PRINT_VALIDATION=1 test_model --gtest_filter='ClosedFormFilm.*'
// prints the note's rows and the lines of ClosedFormFilmTable.inc.
TEST(ClosedFormFilm, SolverReproducesItsSnapshotInTheValidationNote) {
    const bool print = std::getenv("VANTREL_PRINT_VALIDATION") != nullptr;
    for (const Geometry& g : Table) {
        const Comparison c = Compare(g);
        EXPECT_EQ(Printed(c.relative), Printed(g.relative)) << g.L << " mm, " << g.theta << " deg, " << g.ht << " mm";
        if (print) {
            // Beside it, the closed form of the gap moved half a spacing
            // upstream (the land 5 micrometres longer): the gap the grid's
            // sums see in effect.
            const RunParameters& p = c.parameters;
            const long double a = (static_cast<long double>(g.theta) / 180) * Pi;
            RunParameters shifted = p;
            shifted.ht = static_cast<double>((p.ht / std::sin(a) + NodeSpacing / 2) * std::sin(a));
            const long double closedShifted = ClosedFormFilmThickness(shifted);
            std::printf("| %g | %g | %g | %.4Lf | %.3Lf | %.7f | %.7Lf | %s | %s |\n    {%g, %g, %g, %s},\n", g.L,
                        g.theta, g.ht, std::fmin(g.ht / std::sin(a), static_cast<long double>(g.L)),
                        std::tan(a) * 0.01L / 0.02L, c.Hp * 10, c.closed * 10, Printed(c.relative).c_str(),
                        Printed(static_cast<double>((c.Hp - closedShifted) / closedShifted)).c_str(), g.L, g.theta,
                        g.ht, Printed(c.relative).c_str());
        }
    }
}

}  // namespace
}  // namespace vantrel
