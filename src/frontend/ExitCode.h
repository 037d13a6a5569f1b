#pragma once
#include "run/CalculationRun.h"

namespace vantrel {

// The exit codes of the programs, one table for all of them.
enum ExitCode {
    ExitOk = 0,
    ExitInputRefused = 1,
    ExitFileCannotOpen = 2,
    ExitRunFailed = 3,
    // No gap carries the load, or no value of a design's range reaches its
    // target.
    ExitNoSolution = 4,
    ExitUsage = 64,
    // A sweep stopped by Ctrl+C (or SIGTERM, SIGHUP): 128 + SIGINT.
    ExitInterrupted = 130,
};

// The exit codes as the programs' help lists them.
inline constexpr const char* ExitCodesHelp =
    "Exit codes: 0 done; 1 an input refused; 2 the report cannot be created, or a later phase cannot reopen\n"
    "it, or the node table or CSV cannot be written; 3 a floating-point fault, an error writing the report, a\n"
    "search that does not end, or a sweep out of memory; 4 no gap carries the load, or no value of a design's\n"
    "range reaches its target; 64 a usage error; 130 a sweep stopped by Ctrl+C (or SIGTERM, SIGHUP).\n";

// The exit code of a run that wrote a report: a completed run whose later
// phase could not reopen the report ends with ExitFileCannotOpen.
inline ExitCode ExitCodeOf(const RunOutcome& outcome) {
    switch (outcome.status) {
        case RunStatus::InputRefused: return ExitInputRefused;
        case RunStatus::FileNotCreated: return ExitFileCannotOpen;
        case RunStatus::Failed: return ExitRunFailed;
        case RunStatus::Completed: break;
    }
    return outcome.laterPhaseOpenFailed ? ExitFileCannotOpen : ExitOk;
}

}  // namespace vantrel
