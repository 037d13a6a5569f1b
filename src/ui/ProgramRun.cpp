#include "ProgramRun.h"

#include <memory>

namespace vantrel {

RunState& ProgramRunState() {
    // Static storage: about 800 KB, too large for a stack, allocated once.
    static RunState state;
    return state;
}

RunContext& ProgramRunContext() {
    static const std::unique_ptr<RunContext> context = RunContext::WithWorker();
    return *context;
}

}  // namespace vantrel
