#pragma once
#include "model/BackgroundWorker.h"
#include "model/RunState.h"

namespace vantrel {

// From the solved pressure: Pmax and its position, P / Pmax, dP/dx by the
// lubrication law at every node, and the velocity across the gap at eleven
// heights. Throws FloatFaultError at the first floating-point fault.
// Tests the fault flags once per block of nodes; a block that raised one is
// worked again with a test after each value, so that the fault and what the
// profiles hold then are those of ComputeProfilesPlain.
//
// WithBackgroundWorker: on a large grid the later nodes are worked on the
// background worker, when it is free, beside the earlier ones; the fault
// reported, and what the profiles hold then, are still those of the plain
// form.
void ComputeProfiles(RunState& state, WorkerUse worker = WorkerUse::OneThread);

// The same as the calculation is written: every value of a velocity formed
// for each height, a test after each node's ratio, gradient and
// velocities. Kept to test and measure against.
void ComputeProfilesPlain(RunState& state);

}  // namespace vantrel
