#pragma once
#include <memory>

#include "model/RunContext.h"
#include "model/RunState.h"

namespace vantrel::test {

// Conditions in the model's units (cm, cm/s, degrees, Pa.s).
inline RunParameters Conditions(double L, double H0, double ht, double theta, double U, double mu) {
    RunParameters p;
    p.L = L;
    p.H0 = H0;
    p.ht = ht;
    p.theta = theta;
    p.U = U;
    p.mu = mu;
    return p;
}

// The window's default conditions in the model's units.
inline RunParameters DefaultParameters() { return Conditions(0.5, 0.002, 0.01, 60, 200, 0.005); }

// A run state of its own: too large for the stack.
inline std::unique_ptr<RunState> NewRunState(const RunParameters& p = DefaultParameters()) {
    auto state = std::make_unique<RunState>();
    state->Parameters = p;
    return state;
}

// A context without a worker: the run does all its work on the calling
// thread. It holds nothing, so every test may share it.
inline RunContext& OneThread() {
    static RunContext context;
    return context;
}

}  // namespace vantrel::test
