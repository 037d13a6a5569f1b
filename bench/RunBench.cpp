// A whole run without a window, from the input texts to the closed report
// file in a temporary folder: the program's run beside the same steps in
// their plain forms (the reference library: the plain search and
// profiles, and the report with a string per number and printf digits).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AllocationCount.h"
#include "BenchConditions.h"
#include "model/FloatFault.h"
#include "reference/PlainProfiles.h"
#include "reference/PlainReport.h"
#include "reference/PlainSolver.h"
#include "run/CalculationRun.h"

namespace vantrel::bench {
namespace {

// The run's steps in the order of RunCalculation, each in its plain form.
void PlainRun(RunState& state, const RunRequest& request, std::string& failure) {
    FloatEnvironmentScope environment;
    if (!ReadInputs(state, request.unit, request.texts, request.style)) {
        failure = InputNotProperMessage;
        return;
    }
    const std::string& path = request.report.path;
    reference::WriteConditionsPlain(state, path, request.style);
    reference::WriteResultsHeaderPlain(state, path);
    reference::SolvePressurePlain(state);
    reference::ComputeProfilesPlain(state);
    reference::WriteResultsPlain(state, path, request.style);
}

// The program's run, with a second core when the machine has one.
void FastRun(RunState& state, const RunRequest& request, std::string& failure) {
    static const std::unique_ptr<RunContext> context = RunContext::WithWorker();
    const RunOutcome outcome = RunCalculation(state, request, *context);
    if (outcome.status != RunStatus::Completed) failure = outcome.errorMessage;
}

std::string ReadReport(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each benchmark writes into a fresh folder of its own.
class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/vantrel-bench-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

using Run = void (*)(RunState&, const RunRequest&, std::string&);

void RunBenchmark(benchmark::State& bench, InputTexts texts, Run run) {
    const Folder folder;
    RunRequest request;
    request.texts = texts;
    request.report = ReportTarget::Named(folder.File("r.txt"));
    request.style = Dot;
    auto state = std::make_unique<RunState>();
    std::string failure;
    // Both forms must write the same bytes before either is timed.
    PlainRun(*state, request, failure);
    const std::string plainReport = ReadReport(request.report.path);
    FastRun(*state, request, failure);
    if (!failure.empty() || ReadReport(request.report.path) != plainReport) {
        bench.SkipWithError(("the two forms of the run differ " + failure).c_str());
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        test::AllocationCount count;
        run(*state, request, failure);
        allocations = count.Count();
    }
    bench.counters["allocations"] = static_cast<double>(allocations);
    bench.counters["report_bytes"] = static_cast<double>(plainReport.size());
}

InputTexts MillimetreTexts(const char* beadWidth, const char* angle) {
    return {beadWidth, "0.02", "0.1", angle, "2000.0", "0.005"};
}

const bool registered = [] {
    struct Case {
        const char* name;
        const char* beadWidth;
        const char* angle;
    };
    for (const Case& c : {Case{"default", "5.0", "60.0"}, Case{"largest", "60.0", "60.0"},
                          Case{"largest-5deg", "60.0", "5.0"}}) {
        for (const bool fast : {true, false}) {
            benchmark::RegisterBenchmark(
                (std::string("Run/") + c.name + (fast ? "/fast" : "/plain")).c_str(), RunBenchmark,
                MillimetreTexts(c.beadWidth, c.angle), fast ? FastRun : PlainRun)
                ->Unit(benchmark::kMillisecond)
                // A large report's later rows are formatted on a second
                // thread: the time that counts is the wall's.
                ->UseRealTime();
        }
    }
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
