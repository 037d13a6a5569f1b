// The command line's work in the plain forms, for the whole-program
// benchmark (bench/whole_program.py): a run and its report, and a sweep
// into a CSV, each point a plain run. Started and timed as a process beside
// vantrel-cli doing the same, so that the ratio covers everything a user
// waits for.
//
//   vantrel_plain run L H0 ht theta U mu REPORT         millimetre texts
//   vantrel_plain sweep WORKERS CSV L H0 ht theta U mu  each a value, list or range
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/FloatFault.h"
#include "reference/PlainProfiles.h"
#include "reference/PlainReport.h"
#include "reference/PlainSolver.h"
#include "report/CsvFields.h"
#include "run/CalculationRun.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

constexpr NumberStyle Dot{'.'};

InputTexts TextsFrom(char** argv) { return {argv[0], argv[1], argv[2], argv[3], argv[4], argv[5]}; }

int PlainRun(char** texts, const std::string& report) {
    auto state = std::make_unique<RunState>();
    FloatEnvironmentScope environment;
    if (!ReadInputs(*state, UnitMode::Millimetre, TextsFrom(texts), Dot)) return 1;
    if (!reference::WriteConditionsPlain(*state, report, Dot)) return 2;
    reference::WriteResultsHeaderPlain(*state, report);
    try {
        reference::SolvePressurePlain(*state);
        reference::ComputeProfilesPlain(*state);
    } catch (const RunError&) {
        return 3;
    }
    reference::WriteResultsPlain(*state, report, Dot);
    return 0;
}

// One point as SolveConditions computes it, in the plain forms.
ConditionsOutcome PlainPoint(RunState& state, const InputTexts& texts) {
    FloatEnvironmentScope environment;
    if (!ReadInputs(state, UnitMode::Millimetre, texts, Dot)) {
        ConditionsOutcome refused;
        refused.status = ConditionsStatus::InputRefused;
        refused.message = InputNotProperMessage;
        return refused;
    }
    try {
        reference::SolvePressurePlain(state);
        reference::ComputeProfilesPlain(state);
    } catch (const RunError& e) {
        ConditionsOutcome failed;
        failed.status = ConditionsStatus::Failed;
        failed.message = e.what();
        return failed;
    }
    return {};
}

int PlainSweep(unsigned workers, const char* csv, char** axes) {
    const char* names[] = {"bead width", "gap", "thickness", "angle", "speed", "viscosity"};
    std::array<SweepAxis, InputFieldCount> parsed;
    for (int k = 0; k < InputFieldCount; ++k) parsed[k] = SweepAxis::Parse(names[k], axes[k], Dot);
    const SweepGrid grid(parsed);
    const std::uint64_t points = grid.PointCount();
    // Point k goes to worker k % workers; the rows are written in order at
    // the end.
    std::vector<std::string> rows(points);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            auto state = std::make_unique<RunState>();
            for (std::uint64_t point = w; point < points; point += workers) {
                const InputTexts texts = grid.PointTexts(point);
                const ConditionsOutcome outcome = PlainPoint(*state, texts);
                AppendSweepRow(*state, UnitMode::Millimetre, texts, Dot, outcome, rows[point]);
                rows[point] += CsvLineEnd;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    std::FILE* out = std::fopen(csv, "wb");
    if (out == nullptr) return 2;
    std::string header = SweepCsvHeader(UnitMode::Millimetre);
    header += CsvLineEnd;
    std::fwrite(header.data(), 1, header.size(), out);
    for (const std::string& row : rows) std::fwrite(row.data(), 1, row.size(), out);
    return std::fclose(out) == 0 ? 0 : 2;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    if (argc == 9 && std::strcmp(argv[1], "run") == 0) return vantrel::PlainRun(argv + 2, argv[8]);
    if (argc == 10 && std::strcmp(argv[1], "sweep") == 0) {
        return vantrel::PlainSweep(static_cast<unsigned>(std::stoul(argv[2])), argv[3], argv + 4);
    }
    std::fputs("usage: vantrel_plain run L H0 ht theta U mu REPORT\n"
               "       vantrel_plain sweep WORKERS CSV L H0 ht theta U mu\n",
               stderr);
    return 64;
}
