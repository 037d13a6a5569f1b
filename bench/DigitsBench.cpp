// The 18-digit generator beside the C library's printf("%.17Le") that it
// replaced, on the numbers of a report and on random extended values of the
// whole range. Both sets are compared digit for digit before timing.
#include <benchmark/benchmark.h>

#include <random>

#include "DigitProof.h"
#include "ReportValues.h"
#include "numbertext/detail/ExactDecimalDigits.h"
#include "reference/PrintfDigits.h"

namespace vantrel::bench {
namespace {

using detail::Digits18;
using detail::ExactDecimalDigits18;
using reference::ExactDecimalDigits18Printf;

// The fixed seed gives the same 4096 values on every start, so timings of separate runs compare
// like with like.
std::vector<long double> RandomValues() {
    std::mt19937_64 random(11);
    std::vector<long double> values(4096);
    for (long double& v : values) v = test::RandomExtended(random);
    return values;
}

using DigitWriter = Digits18 (*)(long double magnitude);

// The check always sets the program's generator against the C library's, whichever one is passed
// in as generator, so neither timing is reported when the two disagree on a value. It stands
// outside the timed loop and adds nothing to the figures.
void DigitsBenchmark(benchmark::State& bench, const std::vector<long double>* values, DigitWriter generator) {
    for (long double v : *values) {
        if (!test::SameDigits(ExactDecimalDigits18(v), ExactDecimalDigits18Printf(v))) {
            bench.SkipWithError("the generator differs from the C library");
            return;
        }
    }
    for (auto _ : bench) {
        for (long double v : *values) {
            const Digits18 d = generator(v);
            // Keeps the otherwise unused digits alive, so the optimizer cannot drop the conversion
            // being timed.
            benchmark::DoNotOptimize(d);
        }
    }
    // One iteration converts the whole set, so the rate comes out per number and sets of different
    // sizes can be compared.
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * values->size()));
}

// Registration happens while this constant is initialized, before main runs the benchmarks. The
// vectors are static because the registered calls keep only their addresses and use them after the
// lambda has returned.
const bool registered = [] {
    static const std::vector<long double> report = ReportMagnitudes();
    static const std::vector<long double> random = RandomValues();
    benchmark::RegisterBenchmark("Digits/report-values/fast", DigitsBenchmark, &report, ExactDecimalDigits18);
    benchmark::RegisterBenchmark("Digits/report-values/plain", DigitsBenchmark, &report, ExactDecimalDigits18Printf);
    benchmark::RegisterBenchmark("Digits/random-extended/fast", DigitsBenchmark, &random, ExactDecimalDigits18);
    benchmark::RegisterBenchmark("Digits/random-extended/plain", DigitsBenchmark, &random,
                                 ExactDecimalDigits18Printf);
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
