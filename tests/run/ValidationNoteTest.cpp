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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "model/ClosedFormPressure.h"
#include "model/GapHeight.h"
#include "numbertext/NumberText.h"
#include "study/ContinuousDesign.h"
#include "study/ContinuousGapForLoad.h"
#include "study/DesignSolver.h"
#include "run/FaultCause.h"
#include "study/LoadControlledGap.h"
#include "quantities/RunFigures.h"
#include "run/ReadParameters.h"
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

// The search's figures the note quotes: loads searched, and the fewest and
// most closed-form solutions one took.
constexpr int LoadSearchLoads = 205, LoadSearchFewest = 7, LoadSearchMost = 20;

// --- The load on the continuous solution against the gap: it falls
// strictly as the gap opens on every geometry (a bead on the land alone
// carries none at any gap), so that a load between the range's ends has
// one gap. Closed-form evaluations are cheap: every build scans them all.

// The texts of a millimetre run of L, H0, ht, theta at U = 2000 mm/s and
// mu = 0.005 Pa.s, as RunOf reads them.
InputTexts TextsOf(double L, double H0, double ht, double theta) {
    return {Text(L), Text(H0), Text(ht), Text(theta), "2000", "0.005"};
}

TEST(ValidationNote, ContinuousLoadFallsAsTheGapOpens) {
    const int steps = 2000;
    for (const Geometry& g : Geometries) {
        const double smallest = SmallestGapCm * 10, largest = g.L;
        double previous = 0;
        bool carries = true;
        for (int k = 0; k <= steps && carries; ++k) {
            const long double ratio = static_cast<long double>(largest) / smallest;
            const double gap =
                k == steps ? largest : static_cast<double>(smallest * std::pow(ratio, static_cast<long double>(k) / steps));
            RunParameters parameters;
            ASSERT_TRUE(ReadParameters(parameters, UnitMode::Millimetre, TextsOf(g.L, gap, g.ht, g.theta), test::Dot));
            const double load = ClosedFormSolution(parameters).Load;
            if (k == 0 && load == 0) {
                carries = false;
                EXPECT_TRUE(BeadLiesOnLand(parameters)) << g.L << " mm, " << g.theta << " deg, " << g.ht;
            }
            if (k > 0) {
                EXPECT_LT(load, previous) << g.L << " mm, " << g.theta << " deg, " << g.ht << ", " << gap;
            }
            previous = load;
        }
    }
}

// The search on the continuous load over the same geometries, at five loads
// spread by ratio between what the range's ends carry: every one within
// 1e-12, in the numbers of closed-form solutions that the note quotes (the
// range's ends and the found text's reading included).
TEST(ValidationNote, ContinuousLoadSearchReachesItsTolerance) {
    int fewest = 1 << 30, most = 0, loads = 0;
    for (const Geometry& g : Geometries) {
        GapForLoadRequest request;
        request.texts = TextsOf(g.L, 0.02, g.ht, g.theta);
        request.load = 1;
        const ContinuousGapForLoadOutcome range = FindContinuousGapForLoad(request);
        if (range.loadAtSmallestGap == 0) continue;  // a bead on the land alone
        for (int k = 1; k <= 5; ++k) {
            const long double ratio = static_cast<long double>(range.loadAtSmallestGap) / range.loadAtLargestGap;
            request.load = static_cast<double>(range.loadAtLargestGap * std::pow(ratio, k / 6.0L));
            const ContinuousGapForLoadOutcome found = FindContinuousGapForLoad(request);
            ASSERT_EQ(found.status, GapForLoadStatus::Found) << g.L << " mm, " << g.theta << " deg, " << g.ht;
            EXPECT_TRUE(found.withinTolerance) << g.L << " mm, " << g.theta << " deg, " << g.ht;
            EXPECT_LE(std::fabs(found.solution.Load - request.load), 1e-12 * request.load);
            fewest = std::min(fewest, found.evaluations);
            most = std::max(most, found.evaluations);
            ++loads;
        }
    }
    if (Printing()) std::printf("%d loads: %d to %d closed-form solutions\n", loads, fewest, most);
    EXPECT_EQ(loads, LoadSearchLoads);
    EXPECT_EQ(fewest, LoadSearchFewest);
    EXPECT_EQ(most, LoadSearchMost);
}

// --- Hp against the speed at a constant load: the default blade pressed
// with 0.15 N/m. At a fixed gap Hp does not depend on the speed; under a
// load the gap opens with the speed, and Hp with it. Each row: the gap on
// the continuous solution with its Hp, Hp/H0 and Pmax; the grid's Hp and
// load at that gap; and the Hp of the grid's own search (--on grid) with
// its difference from the continuous solution's.

struct SpeedRow {
    double U;
    const char* row;
};
const SpeedRow SpeedRows[] = {
#include "ValidationSpeedTable.inc"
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
        const ContinuousGapForLoadOutcome continuous = FindContinuousGapForLoad(request);
        ASSERT_EQ(continuous.status, GapForLoadStatus::Found) << s.U;
        const ConditionsOutcome run =
            SolveConditions(*state, UnitMode::Millimetre, continuous.texts, test::Dot, test::OneThread());
        ASSERT_EQ(run.status, ConditionsStatus::Solved) << s.U;
        const RunFigures f = FiguresOf(*state);
        // The run's continuous figures are those the search found.
        EXPECT_EQ(f.LoadContinuous, continuous.solution.Load);
        const GapForLoadOutcome grid = FindGapForLoad(*state, request, test::OneThread());
        ASSERT_EQ(grid.status, GapForLoadStatus::Found) << s.U;

        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.4f", f.HpContinuous / continuous.gap);
        const std::string row = "| " + Text(s.U) + " | " + Fixed(continuous.gap, 5) + " | " +
                                Fixed(f.HpContinuous, 5) + " | " + ratio + " | " + Fixed(f.PmaxContinuous, 5) +
                                " | " + Fixed(f.Hp, 5) + " | " + Fixed(f.Load, 4) + " | " + Fixed(grid.figures.Hp, 5) +
                                " | " + PercentText(RelativeDifference(grid.figures.Hp, f.HpContinuous), test::Dot) +
                                " |";
        EXPECT_EQ(row, s.row);
        EXPECT_GT(f.HpContinuous, previousHp);
        previousHp = f.HpContinuous;
        if (Printing()) {
            std::printf("%s\n", row.c_str());
            std::fprintf(stderr, "    {%s, \"%s\"},\n", Text(s.U).c_str(), row.c_str());
        }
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
