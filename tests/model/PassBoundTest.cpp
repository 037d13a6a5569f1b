// Every pass of the plain search lies within the model's bound of the
// model, at every node: the bound that the certified search relies on,
// checked against the real passes of many conditions before anything is
// left undone on its word.
#include "model/PassModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "model/ShootingSearch.h"
#include "reference/PlainSolver.h"

namespace vantrel {
namespace {

// Holds each plain pass to the model of its Hp at every node, and keeps
// the largest share of the bound that a pass used.
struct BoundChecker final : PassWatcher {
    std::unique_ptr<PassModel> model;
    std::vector<long double> T = std::vector<long double>(MaxNodes);
    std::vector<long double> bound = std::vector<long double>(MaxNodes);
    double passedHp = -1;
    int checkedPasses = 0;
    long double largestShare = 0;

    void PassDone(const RunState& state) override {
        const NodeProfiles& nodes = state.Nodes;
        const double Hp = state.Results.Hp;
        if (Hp == passedHp) return;  // no pass was done for this trial
        passedHp = Hp;
        if (!model) model = std::make_unique<PassModel>(state.Parameters, nodes.N);
        if (!model->Usable() || !model->CannotOverflow(Hp)) return;
        model->Profile(Hp, T.data(), bound.data());
        ++checkedPasses;
        for (int i = 0; i <= nodes.N; ++i) {
            const long double error = std::fabs(nodes.P[i] - T[i]);
            ASSERT_LE(error, bound[i]) << "node " << i << " of " << nodes.N << " Hp " << Hp;
            if (error / bound[i] > largestShare) largestShare = error / bound[i];
        }
    }
};

// The plain search of p, each pass held to the model; false when the run
// faulted or did not converge (its passes up to then are still checked).
bool CheckPlainSearch(const RunParameters& p, BoundChecker& checker) {
    auto state = test::NewRunState(p);
    try {
        FloatEnvironmentScope environment;
        ShootingSearch(*state, MaxBracketingSteps, &checker,
                       [](RunState& s, bool, const SearchOutlook&) { reference::PlainPass(s); });
        return true;
    } catch (const RunError&) {
        return false;
    }
}

TEST(PassBound, EveryPlainPassLiesWithinTheBoundOfItsModel) {
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Widths up to the largest grid, gaps and speeds over decades, angles
    // from nearly flat to nearly upright.
    auto decades = [&](double low, double high) { return low * std::pow(high / low, unit(random)); };
    int checkedPasses = 0;
    long double largestShare = 0;
    for (int n = 0; n < 1200; ++n) {
        RunParameters p;
        p.L = n % 40 == 0 ? 5 + unit(random) : decades(0.002, 1.5);
        p.H0 = decades(0.0002, 0.05);
        p.ht = n % 5 == 0 ? 0 : unit(random) * 0.05;
        p.theta = 0.5 + unit(random) * 89;
        p.U = decades(1e-3, 1e5);
        p.mu = decades(1e-4, 10);
        BoundChecker checker;
        CheckPlainSearch(p, checker);
        if (HasFatalFailure()) return;
        checkedPasses += checker.checkedPasses;
        if (checker.largestShare > largestShare) largestShare = checker.largestShare;
    }
    EXPECT_GT(checkedPasses, 0);
    std::printf("%d passes held to their model; the closest used %.3Lg of its bound\n", checkedPasses, largestShare);
}

TEST(PassBound, PassesOfTheSlowestRunLieWithinTheBound) {
    // 60 mm of bead, no land, a 5 degree blade: about a hundred passes of
    // 6000 steps each, the longest accumulation of rounding there is.
    RunParameters p = test::DefaultParameters();
    p.L = 6;
    p.ht = 0;
    p.theta = 5;
    BoundChecker checker;
    EXPECT_TRUE(CheckPlainSearch(p, checker));
    EXPECT_GT(checker.checkedPasses, 90);
}

TEST(PassBound, AStepGainsTheShareOfTheElevenDigitCoefficients) {
    // With the closed forms of Gill's coefficients a step of a constant
    // derivative would gain exactly h f; the program's 11-digit decimals
    // make it 1 + 3.3e-12 of that. A wrong gain would move the model by
    // far more than its bound on any long bead.
    EXPECT_NEAR(static_cast<double>(PassModel::StepGain() - 1), 3.33333335e-12, 1e-18);
}

}  // namespace
}  // namespace vantrel
