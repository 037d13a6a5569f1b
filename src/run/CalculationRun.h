#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/InputValidation.h"
#include "model/RunContext.h"
#include "model/RunError.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "quantities/RunFigures.h"
#include "run/InputRefusal.h"
#include "run/ReportTarget.h"

namespace vantrel {

inline constexpr const char* FileCannotOpenMessage = "File can not open!";

// What a calculation run is asked to do: the unit selection, the six input
// texts, where the report goes, and the decimal separator of the texts and
// of the report.
struct RunRequest {
    UnitMode unit = UnitMode::Millimetre;
    InputTexts texts;
    ReportTarget report;
    NumberStyle style;
};

enum class RunStatus {
    Completed,       // the run reached its end: the completion dialog is due
    InputRefused,    // "Input data is not proper, try again!"
    FileNotCreated,  // "File can not open!" in the first writing phase
    Failed,          // an error that ends the run: the error box is due
};

struct RunOutcome {
    RunStatus status = RunStatus::Completed;
    // The program's own messages ("Input data is not proper, try again!",
    // "File can not open!"), in the order they arose.
    std::vector<std::string> messages;
    // For InputRefused: which input was refused, its text and why.
    InputRefusal refusal;
    // For Failed: the error box's message, without the full stop it adds.
    std::string errorMessage;
    // For Failed by the calculation: the fault as a value, and the English
    // line on its likely cause in the run's conditions; None and empty for
    // an error of the report.
    CalculationFault fault = CalculationFault::None;
    std::string likelyCause;
    // A later writing phase could not open the report; the run went on.
    bool laterPhaseOpenFailed = false;
    // For FileNotCreated: why the report could not be created, in the
    // system's words ("No such file or directory").
    std::string fileProblem;
    // The operating system's error code behind a report that could not be
    // created or reopened (FileNotCreated, laterPhaseOpenFailed) or an
    // error box for its writing or closing; 0 when the system gave none.
    int systemError = 0;
    // With laterPhaseOpenFailed: why the first phase that could not reopen
    // the report failed, in the system's words.
    std::string laterPhaseProblem;
    // For Failed by a write or close error of the report: the system's
    // reason ("No space left on device"); empty for any other error.
    std::string writeProblem;

    // For Completed: the report's four summary lines, without line ends, and
    // the run's figures with the continuous solution beside them.
    std::array<std::string, 4> summary;
    RunFigures figures;

    // The completion dialog, and then the refresh of the file list, follow
    // a run that reached its end.
    bool CompletionDue() const { return status == RunStatus::Completed; }
};

// Called with each of the program's own messages at the moment it arises,
// before the run goes on: the window shows its modal box there, so that a
// later phase's "File can not open!" comes before the solving it precedes.
// The run's floating-point flags are set aside while it runs.
using MessageShown = std::function<void(const std::string& message)>;

// Called after each writing phase has closed the report (1: the
// conditions, 2: the headings, 3: the rows and the summary), while the run
// still holds it against other writers: where a caller (a test) can hold a
// run between its phases.
using PhaseWritten = std::function<void(int phase)>;

// Sets state.Unit and reads the six texts into state.Parameters (scaling
// millimetre input by 0.1), checking that the model can take them. False
// at the first failure, having shown nothing; `refusal`, when given, then
// says which input and why.
bool ReadInputs(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                InputRefusal* refusal = nullptr);

// The middle that every run shares, the headless ones included:
// SolvePressure, then ComputeProfiles. Throws RunError.
void SolveAndDeriveProfiles(RunState& state, RunContext& context);

// One calculation run, from the input texts to the finished report, in a
// floating-point environment of its own: reading the inputs, the three
// writing phases around the solving, and the outcome. Shows nothing
// itself: what the user sees is in the outcome and in the messages handed
// to `shown`. The run state is the caller's; any number of runs with
// states of their own may go at once on any threads. The report is held
// against other writers from before the first phase to after the last, so
// that a second run on the same file gets "File can not open!" and leaves
// it whole.
RunOutcome RunCalculation(RunState& state, const RunRequest& request, RunContext& context,
                          const MessageShown& shown = {}, const PhaseWritten& phaseWritten = {});

}  // namespace vantrel
