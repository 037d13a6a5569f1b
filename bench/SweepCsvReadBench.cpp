// Reading a sweep's CSV back for `vantrel-plot --sweep`: 10k, 100k and 1M
// rows of one varied input, each row a distinct value, as
// `vantrel-cli sweep --angle 1:89:0.0001` writes them. The time per row
// stays the same from 10k to 1M rows when reading is linear; the fitted
// complexity is printed as well.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <string>

#include "plot/StudyData.h"
#include "study/SweepRow.h"

namespace vantrel::bench {
namespace {

QByteArray SweepOfDistinctAngles(std::int64_t rows) {
    std::string csv = SweepCsvHeader(UnitMode::Millimetre) + "\r\n";
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::string angle = std::to_string(1 + r) + "e-4";
        csv += "5,0.02,0.1,";
        csv += angle;
        csv += ",2000,0.005,21.39,0.01069,0.5347,1669.62,4.84,0.4577,0.010704,1652.5,4.8427,0.4512,";
        csv += SweepSolvedStatus;
        csv += "\r\n";
    }
    return QByteArray::fromStdString(csv);
}

void ReadSweepCsv(benchmark::State& bench) {
    const QByteArray csv = SweepOfDistinctAngles(bench.range(0));
    for (auto _ : bench) {
        QString error;
        const std::optional<StudyData> data = StudyData::FromSweepCsv(csv, error);
        if (!data || data->values[0].size() != static_cast<std::size_t>(bench.range(0))) {
            bench.SkipWithError("the sweep was not read");
        }
        benchmark::DoNotOptimize(data);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
    bench.SetComplexityN(bench.range(0));
}
BENCHMARK(ReadSweepCsv)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace vantrel::bench
