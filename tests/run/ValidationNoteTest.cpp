// The tables of docs/validation.md that concern the pressure, the load and
// the searches on runs. Every run here is the run of texts, as the command
// line makes it.
//
//   VANTREL_PRINT_VALIDATION=1 build/tests/test_run --gtest_filter='ValidationNote.*'
//
// prints the note's rows and the lines of the .inc files beside this one,
// which hold what the tests expect; it also runs the longer scans (the
// load over the whole range of gaps, the design scans at 4096 steps) that
// the note quotes and that are too slow for every build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "model/GapHeight.h"
#include "numbertext/NumberText.h"
#include "run/ContinuousDesign.h"
#include "run/DesignSolver.h"
#include "run/LoadControlledGap.h"
#include "quantities/RunFigures.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

bool Printing() { return std::getenv("VANTREL_PRINT_VALIDATION") != nullptr; }

std::string Text(double v) { return ShortestText(v, test::Dot); }

// Relative differences are printed and held with three significant digits.
std::string Printed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", v);
    return text;
}

// A millimetre run of L, H0, ht, theta with U = 2000 mm/s and mu = 0.005 Pa.s.
std::optional<RunFigures> RunOf(RunState& state, double L, double H0, double ht, double theta,
                              double U = 2000) {
    const InputTexts texts = {Text(L), Text(H0), Text(ht), Text(theta), Text(U), "0.005"};
    const ConditionsOutcome run = SolveConditions(state, UnitMode::Millimetre, texts, test::Dot, test::OneThread());
    if (run.status != ConditionsStatus::Solved) return std::nullopt;
    return FiguresOf(state);
}

// --- Pmax and the load against the closed form, on the geometries of the
// note's first table (H0 = 0.02 mm).

struct Geometry {
    double L, theta, ht;  // mm, degrees, mm
    double hpRelative;    // the first table's column, not checked here
};
const Geometry Geometries[] = {
#include "../model/ClosedFormFilmTable.inc"
};

// A bead on the land alone has no pressure anywhere: its run ends with the
// invalid operation of P / Pmax = 0 / 0, and its row stays empty.
struct PressureRow {
    double L, theta, ht;
    bool solved;
    double pmaxRelative, loadRelative;
};
const PressureRow PressureRows[] = {
#include "ValidationPressureTable.inc"
};

TEST(ValidationNote, PmaxAndLoadAgreeWithTheTable) {
    ASSERT_EQ(std::size(PressureRows), std::size(Geometries));
    auto state = std::make_unique<RunState>();
    double worstPmax[2] = {0, 0}, worstLoad[2] = {0, 0};  // without, with a land
    for (std::size_t i = 0; i < std::size(Geometries); ++i) {
        const Geometry& g = Geometries[i];
        const std::optional<RunFigures> f = RunOf(*state, g.L, 0.02, g.ht, g.theta);
        EXPECT_EQ(f.has_value(), PressureRows[i].solved);
        if (!f) {
            if (Printing()) {
                std::printf("| %g | %g | %g | - | - | - | - | - | - | - | - |\n", g.L, g.theta, g.ht);
                std::fprintf(stderr, "    {%g, %g, %g, false, 0, 0},\n", g.L, g.theta, g.ht);
            }
            continue;
        }
        const double pmax = RelativeDifference(f->Pmax, f->PmaxContinuous);
        const double load = RelativeDifference(f->Load, f->LoadContinuous);
        const PressureRow& row = PressureRows[i];
        EXPECT_EQ(row.L, g.L);
        EXPECT_EQ(Printed(pmax), Printed(row.pmaxRelative)) << g.L << " mm, " << g.theta << " deg, " << g.ht;
        EXPECT_EQ(Printed(load), Printed(row.loadRelative)) << g.L << " mm, " << g.theta << " deg, " << g.ht;
        const int land = g.ht > 0;
        worstPmax[land] = std::fmax(worstPmax[land], std::fabs(pmax));
        worstLoad[land] = std::fmax(worstLoad[land], std::fabs(load));
        if (Printing()) {
            std::printf("| %g | %g | %g | %.2f | %.2f | %s | %.4f | %.4f | %.5g | %.5g | %s |\n", g.L, g.theta, g.ht,
                        f->Pmax, f->PmaxContinuous, Printed(pmax).c_str(), f->xPmax, f->xPmaxContinuous, f->Load,
                        f->LoadContinuous, Printed(load).c_str());
            std::fprintf(stderr, "    {%g, %g, %g, true, %s, %s},\n", g.L, g.theta, g.ht, Printed(pmax).c_str(),
                         Printed(load).c_str());
        }
    }
    if (Printing()) {
        std::printf("worst Pmax %.3g / %.3g, load %.3g / %.3g (without / with land)\n", worstPmax[0], worstPmax[1],
                    worstLoad[0], worstLoad[1]);
    }
    // The bounds the note states.
    EXPECT_LT(worstPmax[1], 0.58);
    EXPECT_LT(worstLoad[1], 0.47);
    EXPECT_LT(worstPmax[0], 0.47);
    EXPECT_LT(worstLoad[0], 0.15);
}

// --- Accuracy at a glance: for each land length and angle, from which gap
// on (among 5, 10, 20, 50, 100 micrometres, every larger one included) the
// grid's Hp and Pmax lie within 1 % and within 5 % of the continuous
// solution. L = 5 mm; U and mu scale the grid's and the closed form's
// pressures alike and change no relative difference.

const double GlanceLands[] = {0, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5};  // mm
const double GlanceAngles[] = {5, 10, 15, 20, 30, 45, 60, 75, 85};
const double GlanceGaps[] = {0.005, 0.01, 0.02, 0.05, 0.1};  // mm

const char* const GlanceRows[] = {
#include "ValidationGlanceTable.inc"
};

// "20" (micrometres): the smallest gap from which on every gap of the set is
// within the bound; "-" when not even the widest is.
std::string FromGap(const std::vector<double>& relative, double bound) {
    std::string from = "-";
    for (int k = static_cast<int>(relative.size()) - 1; k >= 0 && std::fabs(relative[k]) <= bound; --k) {
        from = Text(static_cast<double>(GlanceGaps[k] * 1000.0L));
    }
    return from;
}

TEST(ValidationNote, AccuracyAtAGlance) {
    auto state = std::make_unique<RunState>();
    std::vector<std::string> rows;
    for (const char* quantity : {"Hp", "Pmax"}) {
        for (double land : GlanceLands) {
            std::string row = std::string("| ") + quantity + " | " + Text(static_cast<double>(land * 1000.0L)) + " |";
            for (double theta : GlanceAngles) {
                std::vector<double> relative;
                for (double gap : GlanceGaps) {
                    const long double a = (static_cast<long double>(theta) / 180) * Pi;
                    const double ht = static_cast<double>(land * std::sin(a));
                    const std::optional<RunFigures> f = RunOf(*state, 5, gap, ht, theta);
                    ASSERT_TRUE(f);
                    relative.push_back(quantity[0] == 'H' ? RelativeDifference(f->Hp, f->HpContinuous)
                                                          : RelativeDifference(f->Pmax, f->PmaxContinuous));
                }
                row += ' ';
                row += FromGap(relative, 0.01);
                row += " / ";
                row += FromGap(relative, 0.05);
                row += " |";
            }
            rows.push_back(row);
        }
    }
    ASSERT_EQ(rows.size(), std::size(GlanceRows));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], GlanceRows[i]);
        if (Printing()) {
            std::printf("%s\n", rows[i].c_str());
            std::fprintf(stderr, "    \"%s\",\n", rows[i].c_str());
        }
    }
}

// --- The load against the gap: it falls as the gap opens, which the
// load-controlled run relies on to bracket the gap between the ends of the
// model's range. Every build checks the ends on every geometry and a scan
// of the default one; the printing run scans every geometry at 2000 gaps.

TEST(ValidationNote, LoadFallsAsTheGapOpens) {
    auto state = std::make_unique<RunState>();
    const int steps = Printing() ? 2000 : 40;
    int nonMonotone = 0;
    for (const Geometry& g : Geometries) {
        const bool scan = Printing() || (g.L == 5 && g.theta == 60 && g.ht > 0);
        const double smallest = SmallestGapCm * 10, largest = g.L;
        double previous = 0, largestRise = 0, riseAt = 0;
        int rises = 0;
        for (int k = 0; k <= steps; k += scan ? 1 : steps) {
            const long double ratio = static_cast<long double>(largest) / smallest;
            const double gap =
                k == steps ? largest : static_cast<double>(smallest * std::pow(ratio, static_cast<long double>(k) / steps));
            const std::optional<RunFigures> f = RunOf(*state, g.L, gap, g.ht, g.theta);
            if (!f) break;  // a bead on the land alone: no pressure, no load
            if (k > 0 && f->Load >= previous) {
                ++rises;
                const double rise = (f->Load - previous) / previous;
                if (rise > largestRise) {
                    largestRise = rise;
                    riseAt = gap;
                }
            }
            if (k > 0 && !scan) {
                EXPECT_LT(f->Load, previous) << g.L << " mm, " << g.theta << " deg, " << g.ht;
            }
            previous = f->Load;
        }
        if (scan && !Printing()) {
            EXPECT_EQ(rises, 0);
        }
        if (rises > 0) {
            ++nonMonotone;
            if (Printing()) {
                std::printf("| %g | %g | %g | %d | %.2e | %.4g |\n", g.L, g.theta, g.ht, rises, largestRise, riseAt);
            }
        }
    }
    if (Printing()) std::printf("%d of %zu geometries not monotone\n", nonMonotone, std::size(Geometries));
}

// --- Hp against the speed at a constant load: the default blade pressed
// with 0.15 N/m. At a fixed gap Hp does not depend on the speed; under a
// load the gap opens with the speed, and Hp with it.

struct SpeedRow {
    double U;
    const char* row;
};
const SpeedRow SpeedRows[] = {
    {500, "| 500 | 0.0014911 | 0.0007473 | 0.00074834 | 0.5012 | 1879.1 |"},
    {1000, "| 1000 | 0.0060065 | 0.0030489 | 0.0030476 | 0.5076 | 1518 |"},
    {1500, "| 1500 | 0.011292 | 0.0058071 | 0.0058006 | 0.5143 | 1208.1 |"},
    {2000, "| 2000 | 0.018289 | 0.0095482 | 0.0095424 | 0.5221 | 950.78 |"},
    {3000, "| 3000 | 0.040407 | 0.022003 | 0.02204 | 0.5445 | 588.9 |"},
    {4000, "| 4000 | 0.075424 | 0.043419 | 0.043589 | 0.5757 | 390.5 |"},
    {6000, "| 6000 | 0.1755 | 0.11272 | 0.11343 | 0.6423 | 218.7 |"},
};

std::string Fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

TEST(ValidationNote, HpFollowsTheSpeedUnderAConstantLoad) {
    auto state = std::make_unique<RunState>();
    double previousHp = 0;
    for (const SpeedRow& s : SpeedRows) {
        GapForLoadRequest request;
        request.texts = {"5.0", "", "0.1", "60.0", Text(s.U), "0.005"};
        request.load = 0.15;
        const GapForLoadOutcome found = FindGapForLoad(*state, request, test::OneThread());
        ASSERT_EQ(found.status, GapForLoadStatus::Found) << s.U;
        const RunFigures& f = found.figures;
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.4f", f.HpRatio);
        const std::string row = "| " + Text(s.U) + " | " + Fixed(found.gap, 5) + " | " + Fixed(f.Hp, 5) + " | " +
                                Fixed(f.HpContinuous, 5) + " | " + ratio + " | " + Fixed(f.Pmax, 5) + " |";
        EXPECT_EQ(row, s.row);
        EXPECT_GT(f.Hp, previousHp);
        previousHp = f.Hp;
        if (Printing()) std::printf("%s\n", row.c_str());
    }
}

// --- The design on the continuous solution: the roots of a few designs at
// the command's 1024 steps and at 8, what the scan cost, and the grid's
// scan of the same design beside them. Every build checks the rows.

const char* const ContinuousDesignRows[] = {
#include "ValidationContinuousDesignTable.inc"
};

std::string RootList(const DesignOutcome& outcome) {
    std::string list;
    for (const DesignSolution& s : outcome.solutions) list += (list.empty() ? "" : ", ") + Fixed(s.varied, 5);
    return list.empty() ? "-" : list;
}

TEST(ValidationNote, ContinuousDesignFindsEveryRootOfTheTrend) {
    DesignRequest base;
    base.texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    base.style = test::Dot;
    base.vary = DesignInput::BladeAngle;
    base.from = 5;
    base.to = 45;
    base.target = Figure::Hp;
    // The largest Hp over the angle: the reach of a target above it.
    DesignRequest above = base;
    above.targetValue = 1;
    const double largest = SolveContinuousDesign(above).reachedMax;

    struct Case {
        const char* name;
        DesignInput vary;
        double from, to;
        double value;  // Hp, mm
    };
    const Case cases[] = {
        {"Hp 10.82 um over the angle", DesignInput::BladeAngle, 5, 45, 0.01082},
        {"Hp 10.5 um over the blade thickness", DesignInput::BladeThickness, 0, 0.5, 0.0105},
        {"Hp a part in 1e9 below its largest over the angle", DesignInput::BladeAngle, 5, 45, largest * (1 - 1e-9)},
    };
    std::vector<std::string> rows;
    for (const Case& c : cases) {
        DesignRequest request = base;
        request.vary = c.vary;
        request.from = c.from;
        request.to = c.to;
        request.targetValue = c.value;
        const DesignOutcome fine = SolveContinuousDesign(request);
        request.continuousScanSteps = 8;
        const DesignOutcome coarse = SolveContinuousDesign(request);
        request.on = SolveOn::Grid;
        const DesignOutcome grid = SolveDesign(request);
        rows.push_back(std::string("| ") + c.name + " | " + RootList(fine) + " | " + RootList(coarse) + " | " +
                       std::to_string(fine.scanPoints) + " / " + std::to_string(fine.evaluations) + " | " +
                       RootList(grid) + " |");
        // Each root meets the target to 1e-12 on the continuous solution.
        for (const DesignOutcome* outcome : {&fine, &coarse}) {
            for (const DesignSolution& s : outcome->solutions) {
                EXPECT_TRUE(s.withinTolerance) << c.name;
                EXPECT_NEAR(s.achieved, c.value, ContinuousTargetRelativeTolerance * c.value) << c.name;
            }
        }
    }
    ASSERT_EQ(rows.size(), std::size(ContinuousDesignRows));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], ContinuousDesignRows[i]);
        if (Printing()) {
            std::printf("%s\n", rows[i].c_str());
            std::fprintf(stderr, "    \"%s\",\n", rows[i].c_str());
        }
    }
}

// --- How fine the design scan must be: the solutions of a few designs at
// the command's 256 steps and at 4096 and 16384. Printing runs only.

struct DesignCase {
    const char* name;
    DesignInput vary;
    double from, to;
    Figure target;
    double value;
    double load;  // N/m; 0: the gap as typed
};

TEST(ValidationNote, DesignScanFindsTheSolutionsOfAFinerScan) {
    if (!Printing()) GTEST_SKIP() << "a printing run only";
    const DesignCase cases[] = {
        {"Hp over the angle", DesignInput::BladeAngle, 5, 85, Figure::Hp, 0.01082, 0},
        {"Hp over the angle, no land", DesignInput::BladeAngle, 5, 85, Figure::Hp, 0.015, 0},
        {"Pmax over the angle", DesignInput::BladeAngle, 5, 85, Figure::Pmax, 2000, 0},
        {"Hp over the blade thickness", DesignInput::BladeThickness, 0, 0.5, Figure::Hp, 0.0105, 0},
        {"load over the gap", DesignInput::MinimumGap, 0.005, 0.2, Figure::Load, 0.1, 0},
        {"Hp over the speed at 0.15 N/m", DesignInput::SurfaceSpeed, 500, 6000, Figure::Hp, 0.006, 0.15},
    };
    for (const DesignCase& c : cases) {
        DesignRequest request;
        request.texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
        if (std::string(c.name).find("no land") != std::string::npos) request.texts[2].assign(1, '0');
        request.vary = c.vary;
        request.from = c.from;
        request.to = c.to;
        request.target = c.target;
        request.targetValue = c.value;
        request.loadControlled = c.load > 0;
        request.load = c.load;
        std::printf("| %s |", c.name);
        for (int steps : {DesignScanSteps, 4096, 16384}) {
            request.scanSteps = steps;
            const DesignOutcome outcome = SolveDesign(request);
            std::string list;
            for (const DesignSolution& s : outcome.solutions) list += (list.empty() ? "" : ", ") + Fixed(s.varied, 5);
            std::printf(" %s |", list.c_str());
        }
        std::printf("\n");
    }
}

}  // namespace
}  // namespace vantrel
