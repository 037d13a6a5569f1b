#pragma once
#include "model/RunContext.h"
#include "model/RunState.h"

namespace vantrel {

// The window's run state: the program's one instance, zero at start with
// UnitMode Millimetre, overwritten by every run of the OK button.
RunState& ProgramRunState();

// The context of the window's runs, with a worker for a large run's second
// core.
RunContext& ProgramRunContext();

}  // namespace vantrel
