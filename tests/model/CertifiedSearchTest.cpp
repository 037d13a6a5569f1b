// The search that leaves certain passes undone against the plain search:
// the same decision on every trial gradient, in the same order, the same
// bits everywhere in the run state and the same first fault; passes are
// left undone only where the model's margin allows.
#include "model/CertifiedSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "reference/PlainSolver.h"

namespace vantrel {
namespace {

struct Step {
    double D;
    double Hp;
    shooting::Decision decision;
    bool operator==(const Step& o) const {
        return std::memcmp(&D, &o.D, sizeof D) == 0 && std::memcmp(&Hp, &o.Hp, sizeof Hp) == 0 &&
               decision == o.decision;
    }
};

// The decisions of the search as the plain one makes them.
struct PlainCourse final : PassWatcher {
    std::vector<Step> steps;
    void PassDone(const RunState& state) override {
        const NodeProfiles& nodes = state.Nodes;
        steps.push_back({nodes.dPdx[nodes.N], state.Results.Hp, shooting::Classify(nodes.P[0], nodes.P[1])});
    }
};

// The decisions of the program's search, and what it integrated.
struct ProgramCourse final : SearchLog {
    std::vector<Step> steps;
    int fromModel = 0;
    int integrated = 0;
    bool startedAgain = false;
    void Decided(double D, double Hp, shooting::Decision decision, bool known) override {
        steps.push_back({D, Hp, decision});
        if (!known) ++fromModel;
    }
    void Integrated(double) override { ++integrated; }
    void StartedAgain() override {
        startedAgain = true;
        steps.clear();
    }
};

std::string Outcome(const std::function<void()>& solve) {
    try {
        FloatEnvironmentScope environment;
        solve();
        return "";
    } catch (const FloatFaultError& e) {
        return e.what();
    } catch (const RunError& e) {
        return std::string(e.what()) + " (not a floating-point fault)";
    }
}

// Both states start from the leftovers of an earlier run, so that an entry
// one search writes and the other does not shows.
std::unique_ptr<RunState> StateWithLeftovers(const RunParameters& p) {
    auto state = test::NewRunState(p);
    for (int i = 0; i < MaxNodes; ++i) {
        state->Nodes.x[i] = i * 0.25;
        state->Nodes.H[i] = -i;
        state->Nodes.P[i] = 1000.0 + i;
        state->Nodes.dPdx[i] = 2.0 * i;
    }
    state->CurrentGap = -7;
    return state;
}

struct Comparison {
    std::string outcome;
    int plainPasses = 0;  // passes the plain search did
    ProgramCourse program;
};

std::string Describe(const RunParameters& p) {
    char text[200];
    std::snprintf(text, sizeof text, "L=%.17g H0=%.17g ht=%.17g theta=%.17g U=%.17g mu=%.17g", p.L, p.H0, p.ht,
                  p.theta, p.U, p.mu);
    return text;
}

// Runs both searches of p and expects the same course, bits and outcome.
Comparison Compare(const RunParameters& p, long double marginScale = 1, int maxSteps = MaxBracketingSteps) {
    Comparison c;
    auto plain = StateWithLeftovers(p);
    PlainCourse plainCourse;
    double passedHp = 0;
    const std::string plainOutcome = Outcome([&] {
        ShootingSearch(*plain, maxSteps, &plainCourse, [&](RunState& s, bool, const SearchOutlook&) {
            reference::PlainPass(s);
            passedHp = s.Results.Hp;
            ++c.plainPasses;
        });
    });
    auto program = StateWithLeftovers(p);
    SearchSeams seams;
    seams.marginScale = marginScale;
    seams.log = &c.program;
    c.outcome = Outcome([&] { detail::SolvePressure(*program, test::OneThread(), maxSteps, nullptr, seams); });
    EXPECT_EQ(c.outcome, plainOutcome) << Describe(p);
    EXPECT_TRUE(std::memcmp(program.get(), plain.get(), sizeof(RunState)) == 0) << Describe(p);
    EXPECT_TRUE(c.program.steps == plainCourse.steps)
        << Describe(p) << ": " << c.program.steps.size() << " decisions against " << plainCourse.steps.size();
    return c;
}

using test::Conditions;

TEST(CertifiedSearch, DefaultRunDoesTheLastFallingPassTheCrossingAndTheRegulaFalsi) {
    // Five falling passes and the crossing, then one regula-falsi pass that
    // ends the search: the first four are certain and left undone, the
    // fifth (whose P[0] the regula falsi reads) and the crossing are done
    // side by side.
    const Comparison c = Compare(test::DefaultParameters());
    EXPECT_EQ(c.outcome, "");
    EXPECT_EQ(c.plainPasses, 7);
    EXPECT_FALSE(c.program.startedAgain);
    EXPECT_EQ(c.program.fromModel, 4);
    EXPECT_EQ(c.program.integrated, 3);
}

TEST(CertifiedSearch, SlowestRunDoesAHandfulOfItsHundredPasses) {
    const Comparison c = Compare(Conditions(6, 0.002, 0, 5, 200, 0.005));
    EXPECT_EQ(c.outcome, "");
    EXPECT_GT(c.plainPasses, 90);
    EXPECT_FALSE(c.program.startedAgain);
    EXPECT_LE(c.program.integrated, 4);
}

// Conditions that take each way through the search, and what the program
// must do on them.
struct CourseCase {
    const char* name;
    RunParameters p;
    long double marginScale;
    int maxSteps;
    bool leavesPassesUndone;  // some decision comes from the model
    bool startsAgain;         // the certified search gives up
    const char* outcome;
};

const CourseCase Courses[] = {
    // The first bracketing step crosses: its pass and the first are done.
    {"CrossingAtTheFirstStep", Conditions(0.221, 0.002, 0.04, 83.3, 987, 0.005), 1, MaxBracketingSteps, false, false,
     ""},
    // A falling pass with P[0] <= 0 < P[1] ends the search before any
    // regula falsi: the pass before it must not be left undone for P[1].
    {"EndInTheFirstIntervalWhileFalling", Conditions(0.123, 0.002, 0.014, 13.5, 200, 0.005), 1, MaxBracketingSteps,
     true, false, ""},
    {"EndInTheFirstIntervalOnTheThirdPass", Conditions(0.07, 0.002, 0.027, 29.9, 200, 0.005), 1, MaxBracketingSteps,
     true, false, ""},
    // A margin a billion times wider makes the passes next to the crossing
    // uncertain: they are done, the far ones still left undone.
    {"UncertainPassesNearTheCrossing", Conditions(6, 0.002, 0, 5, 200, 0.005), 1e9L, MaxBracketingSteps, true, false,
     ""},
    // A margin wider than any pressure leaves nothing undone.
    {"EveryPassUncertain", test::DefaultParameters(), 1e300L, MaxBracketingSteps, false, false, ""},
    // Speeds whose pressures are subnormal: such runs do every pass.
    {"SubnormalSpeed", Conditions(0.5, 0.002, 0.01, 60, 1e-310, 0.005), 1, MaxBracketingSteps, false, true, ""},
    {"SmallestSpeed", Conditions(0.5, 0.002, 0.01, 60, 4.9406564584124654e-324, 0.005), 1, MaxBracketingSteps, false,
     true, ""},
    // Pressures near the top of the double range: the shooting step
    // overflows before any pass; a first pass that may overflow is not left
    // to the model; a later one overflows in the flux relation.
    {"OverflowOfTheShootingStep", Conditions(0.5, 0.002, 0.01, 60, 1e308, 0.005), 1, MaxBracketingSteps, false, false,
     OverflowMessage},
    {"OverflowInTheFirstPass", Conditions(6, 0.002, 0.01, 3, 8.1370616291623202e+305, 0.001), 1, MaxBracketingSteps,
     false, true, OverflowMessage},
    {"LateOverflowShortBead", Conditions(0.18, 0.03125, 0.01, 60, 7.0222388080559215e+305, 0.25), 1,
     MaxBracketingSteps, false, true, OverflowMessage},
    // A negative viscosity (which the input step refuses) drives every
    // bracketing step away from the crossing: with C6 near the double
    // range nothing is left undone and the passes overflow; with a plain
    // one the certified search gives up after its look-ahead, or at the
    // caller's bound of steps, and the search with every pass done ends
    // where the plain one does.
    {"NegativeViscosityOverflows", Conditions(2.47, 0.5, 0.01, 4, 1.111199068986769e+307, -0.125), 1,
     MaxBracketingSteps, false, true, OverflowMessage},
    {"NoCrossingWithinTheLookAhead", Conditions(0.5, 0.002, 0.01, 60, 200, -0.005), 1, CertifiedLookAhead + 50, true,
     true, "Pressure solution does not converge! (not a floating-point fault)"},
    {"NoCrossingWithinTheCallersBound", Conditions(0.5, 0.002, 0.01, 60, 200, -0.005), 1, 40, true, true,
     "Pressure solution does not converge! (not a floating-point fault)"},
    // Faults before any pass and in the first pass's layout.
    {"ZeroGap", Conditions(0.5, 0, 0.01, 60, 200, 0.005), 1, MaxBracketingSteps, false, false, DivisionByZeroMessage},
    {"ZeroViscosity", Conditions(0.5, 0.002, 0.01, 60, 200, 0), 1, MaxBracketingSteps, false, false,
     InvalidOperationMessage},
    {"ZeroSpeed", Conditions(0.5, 0.002, 0.01, 60, 0, 0.005), 1, MaxBracketingSteps, false, false,
     InvalidOperationMessage},
    {"ZeroAngle", Conditions(0.5, 0.002, 0.01, 0, 200, 0.005), 1, MaxBracketingSteps, false, true,
     DivisionByZeroMessage},
    // A blade whose land covers the bead: P[0] is exactly 0.
    {"AllLand", Conditions(0.5, 0.002, 1, 60, 200, 0.005), 1, MaxBracketingSteps, false, false, ""},
    // One interval: P[1] is the exit's 0, nothing is left undone.
    {"OneInterval", Conditions(0.001, 0.002, 0.01, 60, 200, 0.005), 1, MaxBracketingSteps, false, true, ""},
};

class CertifiedCourseTest : public ::testing::TestWithParam<CourseCase> {};

TEST_P(CertifiedCourseTest, SameCourseBitsAndFaultAsThePlainSearch) {
    const CourseCase& c = GetParam();
    const Comparison result = Compare(c.p, c.marginScale, c.maxSteps);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.program.fromModel > 0, c.leavesPassesUndone) << result.program.fromModel;
    EXPECT_EQ(result.program.startedAgain, c.startsAgain);
}

INSTANTIATE_TEST_SUITE_P(Courses, CertifiedCourseTest, ::testing::ValuesIn(Courses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CertifiedSearch, WiderMarginDoesMorePassesAndTheSameCourse) {
    const RunParameters p = Conditions(6, 0.002, 0, 5, 200, 0.005);
    const Comparison narrow = Compare(p);
    const Comparison wide = Compare(p, 1e9L);
    EXPECT_GT(wide.program.integrated, narrow.program.integrated);
}

TEST(CertifiedSearch, GeneratedConditionsTakeThePlainCourse) {
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto decades = [&](double low, double high) { return low * std::pow(high / low, unit(random)); };
    long plainPasses = 0;
    long integrated = 0;
    for (int n = 0; n < 2500; ++n) {
        RunParameters p;
        p.L = n % 50 == 0 ? 5 + unit(random) : decades(0.0015, 1.2);
        p.H0 = decades(0.0002, 0.05);
        p.ht = n % 4 == 0 ? 0 : unit(random) * 0.05;
        p.theta = 0.5 + unit(random) * 89;
        p.U = n % 97 == 0 ? decades(1e-320, 1e-300) : n % 89 == 0 ? decades(1e300, 1e308) : decades(1e-2, 1e5);
        p.mu = n % 83 == 0 ? 0 : decades(1e-4, 10);
        const Comparison c = Compare(p);
        if (HasFailure()) return;
        plainPasses += c.plainPasses;
        integrated += c.program.integrated;
    }
    std::printf("passes: %ld integrated of the plain search's %ld\n", integrated, plainPasses);
    EXPECT_LT(integrated * 4, plainPasses);
}

}  // namespace
}  // namespace vantrel
