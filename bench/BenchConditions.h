#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/RunContext.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel::bench {

// The window's default conditions in the model's units.
inline RunParameters DefaultConditions() {
    RunParameters p;
    p.L = 0.5;
    p.H0 = 0.002;
    p.ht = 0.01;
    p.theta = 60;
    p.U = 200;
    p.mu = 0.005;
    return p;
}

// The largest grid: 6 cm of bead, 6001 nodes.
inline RunParameters LargestGrid(double theta) {
    RunParameters p = DefaultConditions();
    p.L = 6.0;
    p.theta = theta;
    return p;
}

struct NamedConditions {
    std::string name;
    RunParameters parameters;
};

// The cases of the solver benchmarks: the default run, and the largest
// grid at a small, a middle and a steep blade angle (the small angle needs
// the most sweeps).
inline std::vector<NamedConditions> SolverCases() {
    return {{"default", DefaultConditions()},
            {"largest-5deg", LargestGrid(5)},
            {"largest-30deg", LargestGrid(30)},
            {"largest-85deg", LargestGrid(85)}};
}

inline std::unique_ptr<RunState> NewState(const RunParameters& p) {
    auto state = std::make_unique<RunState>();
    state->Parameters = p;
    return state;
}

// A context without a worker: the pieces measured on one thread.
inline RunContext& OneThread() {
    static RunContext context;
    return context;
}

inline constexpr NumberStyle Dot{'.'};

inline bool SameBits(const RunState& a, const RunState& b) {
    return std::memcmp(&a, &b, sizeof(RunState)) == 0;
}

}  // namespace vantrel::bench
