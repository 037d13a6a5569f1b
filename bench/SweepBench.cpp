// A sweep of 1000 points, on one worker and on two: runs per second.
#include <benchmark/benchmark.h>

#include <atomic>

#include "BenchConditions.h"
#include "run/SweepGrid.h"
#include "run/SweepRunner.h"

namespace vantrel::bench {
namespace {

// 10 bead widths x 10 angles x 10 speeds around the default conditions.
SweepGrid ThousandPoints() {
    return SweepGrid({SweepAxis::Parse("bead width", "2:11:1", Dot), SweepAxis::Parse("gap", "0.02", Dot),
                      SweepAxis::Parse("thickness", "0.1", Dot), SweepAxis::Parse("angle", "30:75:5", Dot),
                      SweepAxis::Parse("speed", "1000:5500:500", Dot), SweepAxis::Parse("viscosity", "0.005", Dot)});
}

void SweepBenchmark(benchmark::State& bench, unsigned workers) {
    const SweepGrid grid = ThousandPoints();
    const std::atomic<bool> stop{false};
    std::uint64_t bytes = 0;
    const SweepRowSink sink = [&bytes](std::string_view rows, std::uint64_t) { bytes += rows.size(); };
    for (auto _ : bench) {
        const SweepResult result = RunSweep(grid, UnitMode::Millimetre, Dot, stop, sink, workers);
        if (!result.complete) bench.SkipWithError("the sweep did not complete");
    }
    benchmark::DoNotOptimize(bytes);
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * grid.PointCount()));
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Sweep1000/workers:1", SweepBenchmark, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Sweep1000/workers:2", SweepBenchmark, 2u)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
