#pragma once
#include <string>

#include "model/InputValidation.h"
#include "model/RunState.h"
#include "run/RunHost.h"

namespace vantrel {

inline constexpr const char* FileCannotOpenMessage = "File can not open!";

// The flags and file name of the run, beside the run state of the model.
struct RunControl {
    bool InputsOk = false;
    bool FileOk = false;
    std::string ReportFileName;
};

RunControl& ProgramRunControl();

enum class RunStatus {
    Completed,       // the completion dialog was shown
    InputRefused,    // "Input data is not proper, try again!"
    FileNotCreated,  // "File can not open!" in the first writing phase
    Failed,          // an error box ended the run
};

struct RunOutcome {
    RunStatus status = RunStatus::Completed;
    std::string errorMessage;            // for Failed: the error box's message
    bool laterPhaseOpenFailed = false;   // phase 2 or 3 showed "File can not open!"
};

// Reads the six fields of the host into state.Parameters (scaling millimetre
// input by 0.1) and checks that the model can take them. Shows the input
// message and returns false at the first failure.
bool ReadInputs(RunState& state, RunHost& host);

// One calculation run, from the input texts to the finished report.
RunOutcome RunCalculation(RunState& state, RunControl& control, RunHost& host);

}  // namespace vantrel
