// A sweep of 1000 points, on one worker and on two: runs per second; and a
// mixed grid on one worker beside the same points in the plain forms.
#include <benchmark/benchmark.h>

#include <atomic>

#include "BenchConditions.h"
#include "model/FloatFault.h"
#include "reference/PlainProfiles.h"
#include "reference/PlainSolver.h"
#include "report/CsvFields.h"
#include "run/CalculationRun.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"
#include "study/SweepRunner.h"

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

// The mixed grid of the whole-program benchmark: bead widths 1-19 mm, blade
// angles 20-80 degrees, blade thickness 0-0.18 mm, defaults otherwise.
SweepGrid MixedPoints() {
    return SweepGrid({SweepAxis::Parse("bead width", "1:19:2", Dot), SweepAxis::Parse("gap", "0.02", Dot),
                      SweepAxis::Parse("thickness", "0:0.18:0.02", Dot),
                      SweepAxis::Parse("angle", "20,26,32,38,44,50,56,62,68,80", Dot),
                      SweepAxis::Parse("speed", "2000.0", Dot), SweepAxis::Parse("viscosity", "0.005", Dot)});
}

// Every point's row, as one worker of the sweep makes it.
std::string MixedRowsFast(const SweepGrid& grid) {
    std::string rows;
    const std::atomic<bool> stop{false};
    RunSweep(grid, UnitMode::Millimetre, Dot, stop, [&rows](std::string_view r, std::uint64_t) { rows += r; }, 1);
    return rows;
}

// Every point's row with the point solved in the plain forms.
std::string MixedRowsPlain(const SweepGrid& grid) {
    std::string rows;
    auto state = std::make_unique<RunState>();
    for (std::uint64_t point = 0; point < grid.PointCount(); ++point) {
        const InputTexts texts = grid.PointTexts(point);
        ConditionsOutcome outcome;
        {
            FloatEnvironmentScope environment;
            if (!ReadInputs(*state, UnitMode::Millimetre, texts, Dot)) {
                outcome.status = ConditionsStatus::InputRefused;
                outcome.message = InputNotProperMessage;
            } else {
                try {
                    reference::SolvePressurePlain(*state);
                    reference::ComputeProfilesPlain(*state);
                } catch (const RunError& e) {
                    outcome.status = ConditionsStatus::Failed;
                    outcome.message = e.what();
                }
            }
        }
        AppendSweepRow(*state, UnitMode::Millimetre, texts, Dot, outcome, rows);
        rows += CsvLineEnd;
    }
    return rows;
}

void MixedSweepBenchmark(benchmark::State& bench, bool fast) {
    const SweepGrid grid = MixedPoints();
    // Both forms must make the same rows before either is timed.
    if (MixedRowsFast(grid) != MixedRowsPlain(grid)) {
        bench.SkipWithError("the two forms of the sweep differ");
        return;
    }
    for (auto _ : bench) {
        const std::string rows = fast ? MixedRowsFast(grid) : MixedRowsPlain(grid);
        benchmark::DoNotOptimize(rows.data());
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * grid.PointCount()));
}

const bool registered = [] {
    benchmark::RegisterBenchmark("SweepMixed1000/fast", MixedSweepBenchmark, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("SweepMixed1000/plain", MixedSweepBenchmark, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Sweep1000/workers:1", SweepBenchmark, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Sweep1000/workers:2", SweepBenchmark, 2u)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
