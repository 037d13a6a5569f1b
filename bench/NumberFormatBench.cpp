// FormatNumber in each form and FormatFixedRight over the numbers of a
// report, with the program's digit generator and with the C library's
// printf digits; and ParseNumber over the texts of the input fields.
#include <benchmark/benchmark.h>

#include <string>

#include "ReportValues.h"
#include "numbertext/NumberText.h"
#include "numbertext/detail/NumberWriters.h"
#include "reference/PrintfDigits.h"

namespace vantrel::bench {
namespace {

using detail::DigitRoute;
// The two digit routes compared here: both go through the same formatting code, so a difference in
// time comes from producing the digits.
constexpr DigitRoute Program = detail::ProgramDigits;
constexpr DigitRoute Printf = reference::PrintfDigits;

// One form with the arguments it is formatted with. The numbers are pointed to, not owned, so they
// must outlive the registered benchmark that holds a copy of this struct.
struct FormCase {
    const char* name;
    NumberForm form;
    int precision;
    int digits;
    const std::vector<long double>* values;
};

// Formats every value by both routes first and gives up on the first differing text; only then is
// the chosen route timed. The check ignores route, so the fast and the plain benchmark each prove
// the same equality.
void FormatBenchmark(benchmark::State& bench, FormCase c, DigitRoute route) {
    for (long double v : *c.values) {
        if (detail::FormatNumber(v, c.form, c.precision, c.digits, Dot, Program) !=
            detail::FormatNumber(v, c.form, c.precision, c.digits, Dot, Printf)) {
            bench.SkipWithError("the texts differ");
            return;
        }
    }
    for (auto _ : bench) {
        for (long double v : *c.values) {
            // The string is built anew for each value, so its construction and any allocation are
            // part of the measured time in both routes.
            std::string text = detail::FormatNumber(v, c.form, c.precision, c.digits, Dot, route);
            benchmark::DoNotOptimize(text.data());
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * c.values->size()));
}

// The field of a millimetre velocity (one decimal in five) over the x, H
// and velocity values of the rows.
void FixedRightBenchmark(benchmark::State& bench, DigitRoute route) {
    // Refers to the values solved once and kept for the whole process, so no copy is made and the
    // solver's time stays out of the measurement.
    const std::vector<double>& values = SolvedReportValues().fixedRight;
    for (double v : values) {
        // Width 5 and one decimal must stay the same here and in the timed loop, or the check
        // would cover other texts than those timed.
        if (detail::FormatFixedRight(5, 1, v, Dot, Program) != detail::FormatFixedRight(5, 1, v, Dot, Printf)) {
            bench.SkipWithError("the texts differ");
            return;
        }
    }
    for (auto _ : bench) {
        for (double v : values) {
            std::string text = detail::FormatFixedRight(5, 1, v, Dot, route);
            benchmark::DoNotOptimize(text.data());
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * values.size()));
}

// The texts are made before the timed loop, so only parsing is measured. To the report's
// general-form numbers come nine typed-looking fields, among them an integer, an exponent and one
// with spaces on both sides. With 6001 nodes, every fourth gives three numbers: 1501 x 3 + 9 =
// 4512 texts per iteration.
void ParseBenchmark(benchmark::State& bench) {
    std::vector<std::string> texts;
    for (long double v : SolvedReportValues().generalForm) texts.push_back(NumberToText(v, Dot));
    for (const char* field : {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005", "60", "1e-3", "  12.5  "}) {
        texts.emplace_back(field);
    }
    for (auto _ : bench) {
        for (const std::string& text : texts) {
            const std::optional<long double> value = ParseNumber(text, Dot);
            benchmark::DoNotOptimize(value);
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * texts.size()));
}

// The first call of SolvedReportValues solves the largest grid, so that cost falls at start-up and
// not in a benchmark.
const bool registered = [] {
    const ReportValues& v = SolvedReportValues();
    // The array ends with the lambda, but each case is copied into its registration, and the
    // vectors it points to are static.
    const FormCase cases[] = {
        {"General", NumberForm::General, 15, 0, &v.generalForm},
        {"Exponent", NumberForm::Exponent, 3, 2, &v.exponentForm},
        {"Fixed", NumberForm::Fixed, 6, 3, &v.fixedForm},
    };
    for (const FormCase& c : cases) {
        benchmark::RegisterBenchmark((std::string("FormatNumber/") + c.name + "/fast").c_str(), FormatBenchmark, c,
                                     Program);
        benchmark::RegisterBenchmark((std::string("FormatNumber/") + c.name + "/plain").c_str(), FormatBenchmark,
                                     c, Printf);
    }
    benchmark::RegisterBenchmark("FormatFixedRight/velocity/fast", FixedRightBenchmark, Program);
    benchmark::RegisterBenchmark("FormatFixedRight/velocity/plain", FixedRightBenchmark, Printf);
    benchmark::RegisterBenchmark("ParseNumber/fields", ParseBenchmark);
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
