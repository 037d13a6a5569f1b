#pragma once
#include <memory>

#include "model/RunContext.h"
#include "model/RunState.h"

namespace vantrel::test {

// The window's default conditions in the model's units.
inline RunParameters DefaultParameters() {
    RunParameters p;
    p.L = 0.5;
    p.H0 = 0.002;
    p.ht = 0.01;
    p.theta = 60;
    p.U = 200;
    p.mu = 0.005;
    return p;
}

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
