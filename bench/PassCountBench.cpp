// How many passes a search integrates: the program's search, which leaves
// certain passes undone, beside the search with every pass done, over sets
// of conditions (the slowest run, the default, the whole-program
// benchmark's 1,000-point mixed sweep, generated conditions). Counts, not
// times: scripts/bench.sh prints their mean and maximum per run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "BenchConditions.h"
#include "model/CertifiedSearch.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"

namespace vantrel::bench {
namespace {

struct Integrations final : SearchLog {
    int count = 0;
    void Decided(double, double, shooting::Decision, bool) override {}
    void Integrated(double) override { ++count; }
    void StartedAgain() override {}
};

// The passes of the search with every pass done: one per trial whose Hp
// differs from the last one's.
struct EveryPass final : PassWatcher {
    int count = 0;
    bool first = true;
    double passedHp = 0;
    void PassDone(const RunState& state) override {
        if (first || std::memcmp(&passedHp, &state.Results.Hp, sizeof passedHp) != 0) ++count;
        first = false;
        passedHp = state.Results.Hp;
    }
};

std::vector<RunParameters> Slowest() {
    RunParameters p = LargestGrid(5);
    p.ht = 0;
    return {p};
}

std::vector<RunParameters> Default() { return {DefaultConditions()}; }

// bench/whole_program.py's sweep in the model's units: widths 1..19 mm,
// blade thickness 0..0.18 mm, ten angles, a 0.02 mm gap, 2000 mm/s.
std::vector<RunParameters> MixedSweep() {
    std::vector<RunParameters> set;
    const double angles[] = {20, 26, 32, 38, 44, 50, 56, 62, 68, 80};
    for (int w = 1; w <= 19; w += 2) {
        for (int t = 0; t <= 9; ++t) {
            for (double angle : angles) {
                RunParameters p = DefaultConditions();
                p.L = w * 0.1;
                p.H0 = 0.002;
                p.ht = t * 0.002;
                p.theta = angle;
                p.U = 200;
                set.push_back(p);
            }
        }
    }
    return set;
}

// Valid inputs over decades of each condition.
std::vector<RunParameters> Generated() {
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto decades = [&](double low, double high) { return low * std::pow(high / low, unit(random)); };
    std::vector<RunParameters> set;
    for (int n = 0; n < 2000; ++n) {
        RunParameters p;
        p.L = n % 50 == 0 ? 5 + unit(random) : decades(0.0015, 1.2);
        p.H0 = decades(0.0002, 0.05);
        p.ht = n % 4 == 0 ? 0 : unit(random) * 0.05;
        p.theta = 0.5 + unit(random) * 89;
        p.U = decades(1e-2, 1e5);
        p.mu = decades(1e-4, 10);
        set.push_back(p);
    }
    return set;
}

void PassCountBenchmark(benchmark::State& bench, std::vector<RunParameters> (*conditions)()) {
    const std::vector<RunParameters> set = conditions();
    auto state = NewState(set.front());
    long exactSum = 0;
    long everySum = 0;
    int exactMax = 0;
    int everyMax = 0;
    for (auto _ : bench) {
        exactSum = everySum = exactMax = everyMax = 0;
        for (const RunParameters& p : set) {
            Integrations exact;
            EveryPass every;
            state->Parameters = p;
            try {
                FloatEnvironmentScope environment;
                SearchSeams seams;
                seams.log = &exact;
                detail::SolvePressure(*state, OneThread(), MaxBracketingSteps, nullptr, seams);
            } catch (const RunError&) {
            }
            try {
                FloatEnvironmentScope environment;
                detail::SolvePressure(*state, OneThread(), MaxBracketingSteps, &every);
            } catch (const RunError&) {
            }
            exactSum += exact.count;
            everySum += every.count;
            exactMax = std::max(exactMax, exact.count);
            everyMax = std::max(everyMax, every.count);
        }
    }
    const double runs = static_cast<double>(set.size());
    bench.counters["runs"] = runs;
    bench.counters["exact_mean"] = static_cast<double>(exactSum) / runs;
    bench.counters["exact_max"] = exactMax;
    bench.counters["every_mean"] = static_cast<double>(everySum) / runs;
    bench.counters["every_max"] = everyMax;
}

const bool registered = [] {
    const struct {
        const char* name;
        std::vector<RunParameters> (*conditions)();
    } sets[] = {{"slowest", Slowest}, {"default", Default}, {"sweep-mixed-1000", MixedSweep}, {"generated-2000", Generated}};
    for (const auto& s : sets) {
        benchmark::RegisterBenchmark((std::string("PassCounts/") + s.name).c_str(), PassCountBenchmark, s.conditions)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
