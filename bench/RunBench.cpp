// A whole run without a window, from the input texts to the closed report
// file in a temporary folder: the program's run beside the same steps in
// their plain forms: the plain search and profiles, and the report written
// as it was before (PlainReport.cpp: a string per number, printf digits).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AllocationCount.h"
#include "PlainReport.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"

namespace vantrel::bench {
namespace {

class BenchHost : public RunHost {
public:
    explicit BenchHost(std::array<std::string, InputFieldCount> texts) : texts_(std::move(texts)) {}
    int UnitSelection() const override { return 0; }
    std::string InputText(InputField field) const override { return texts_[static_cast<int>(field)]; }
    std::string FileNameText() const override { return "r.txt"; }
    void ShowMessage(const std::string& text) override { failure = text; }
    void ShowError(const std::string& message) override { failure = message; }
    void ShowCompletion() override {}
    void RefreshFileList() override {}

    std::string failure;

private:
    std::array<std::string, InputFieldCount> texts_;
};

// The run's steps in the order of RunCalculation, each in its plain form.
void PlainRun(RunState& state, RunControl& control, RunHost& host) {
    FloatEnvironmentScope environment;
    state.Unit = host.UnitSelection() == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;
    if (!ReadInputs(state, host)) return;
    control.ReportFileName = host.FileNameText();
    plain::WriteConditionsPlain(state, control.ReportFileName);
    plain::WriteResultsHeaderPlain(state, control.ReportFileName);
    SolvePressurePlain(state);
    ComputeProfilesPlain(state);
    plain::WriteResultsPlain(state, control.ReportFileName);
}

void FastRun(RunState& state, RunControl& control, RunHost& host) { RunCalculation(state, control, host); }

std::string ReadReport() {
    std::ifstream in("r.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each benchmark works in a fresh folder of its own.
class FolderScope {
public:
    FolderScope() {
        char pattern[] = "/tmp/vantrel-bench-XXXXXX";
        path_ = ::mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~FolderScope() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

using Run = void (*)(RunState&, RunControl&, RunHost&);

void RunBenchmark(benchmark::State& bench, std::array<std::string, InputFieldCount> texts, Run run) {
    FolderScope folder;
    BenchHost host(texts);
    auto state = std::make_unique<RunState>();
    RunControl control;
    // Both forms must write the same bytes before either is timed.
    PlainRun(*state, control, host);
    const std::string plainReport = ReadReport();
    FastRun(*state, control, host);
    if (!host.failure.empty() || ReadReport() != plainReport) {
        bench.SkipWithError(("the two forms of the run differ " + host.failure).c_str());
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : bench) {
        test::AllocationCount count;
        run(*state, control, host);
        allocations = count.Count();
    }
    bench.counters["allocations"] = static_cast<double>(allocations);
    bench.counters["report_bytes"] = static_cast<double>(plainReport.size());
}

std::array<std::string, InputFieldCount> MillimetreTexts(const char* beadWidth, const char* angle) {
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
