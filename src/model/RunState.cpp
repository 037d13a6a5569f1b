#include "model/RunState.h"

namespace vantrel {

RunState& ProgramRunState() {
    // Static storage: about 800 KB, too large for a stack, allocated once.
    static RunState state;
    return state;
}

}  // namespace vantrel
