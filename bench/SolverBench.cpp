// SolvePressure + ComputeProfiles beside their plain forms (GapHeight with
// its trigonometry per node and sweep, four law evaluations and a flag test
// per step, a flag test per profile value), and the gap alone in both forms.
#include <benchmark/benchmark.h>

#include "BenchConditions.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/NodeGrid.h"
#include "model/PressureSolver.h"
#include "reference/PlainProfiles.h"
#include "reference/PlainSolver.h"

namespace vantrel::bench {
namespace {

struct Forms {
    void (*solve)(RunState&, int);
    void (*profiles)(RunState&);
};

// On one thread: a whole run (RunBench) also hands work to a worker.
void SolveOnOneThread(RunState& state, int maxBracketingSteps) {
    detail::SolvePressure(state, OneThread(), maxBracketingSteps);
}
void ProfilesOnOneThread(RunState& state) { ComputeProfiles(state, OneThread()); }

constexpr Forms Fast{SolveOnOneThread, ProfilesOnOneThread};
constexpr Forms Plain{reference::SolvePressurePlain, reference::ComputeProfilesPlain};

void Solve(RunState& state, Forms forms) {
    FloatEnvironmentScope environment;
    forms.solve(state, MaxBracketingSteps);
    forms.profiles(state);
}

void SolveBenchmark(benchmark::State& bench, RunParameters p, Forms forms) {
    // Both forms must leave the same bits before either is timed.
    auto fast = NewState(p);
    auto plain = NewState(p);
    Solve(*fast, Fast);
    Solve(*plain, Plain);
    if (!SameBits(*fast, *plain)) {
        bench.SkipWithError("the two forms of the solver differ");
        return;
    }
    auto state = NewState(p);
    for (auto _ : bench) {
        Solve(*state, forms);
        benchmark::DoNotOptimize(state->Nodes.P[0]);
    }
    bench.counters["nodes"] = state->Nodes.N + 1;
}

// Every node's gap of the largest grid at 30 degrees, once.
void GapBenchmark(benchmark::State& bench, bool perRun) {
    const RunParameters p = LargestGrid(30);
    const int N = NodeCount(p.L);
    std::vector<double> x(static_cast<std::size_t>(N) + 1);
    for (int i = 0; i <= N; ++i) x[static_cast<std::size_t>(i)] = NodePosition(p.L, N, i);
    FloatEnvironmentScope environment;
    for (auto _ : bench) {
        double sum = 0;
        if (perRun) {
            const BladeGap gap(p.L, p.H0, p.ht, p.theta);
            for (double xi : x) sum += gap.At(xi);
        } else {
            for (double xi : x) sum += GapHeight(p.L, p.H0, p.ht, p.theta, xi);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * (N + 1));
}

const bool registered = [] {
    for (const NamedConditions& c : SolverCases()) {
        benchmark::RegisterBenchmark(("Solve/" + c.name + "/fast").c_str(), SolveBenchmark, c.parameters, Fast)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Solve/" + c.name + "/plain").c_str(), SolveBenchmark, c.parameters, Plain)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("GapAllNodes/largest-30deg/fast", GapBenchmark, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GapAllNodes/largest-30deg/plain", GapBenchmark, false)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
