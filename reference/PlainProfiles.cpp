/*
 * Finds the maximum pressure first, then fills the profiles of nodes 0 through N.
 */
#include "reference/PlainProfiles.h"

#include "model/DerivedProfiles.h"

namespace vantrel::reference {

void ComputeProfilesPlain(RunState& state) {
    FindMaximumPressure(state);
    for (int i = 0; i <= state.Nodes.N; ++i) ProfileNodePlain(state, i);
}

}  // namespace vantrel::reference
