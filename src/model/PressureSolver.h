#pragma once
#include "model/BackgroundWorker.h"
#include "model/RunState.h"

namespace vantrel {

// The step of the pressure sweep: upstream from the exit, 10 micrometres,
// as the double nearest to -0.001 (the node positions use NodeSpacing).
inline constexpr double SweepStep = -0.001;

// The bracketing phase moves the exit gradient by one ShootingStep per
// sweep, 0.005 of HpRatio. A solution has HpRatio between 0.5 and 1, so a
// valid input needs about a hundred steps, at most 150 when the step is a
// subnormal number rounded far from its value. The bound stands far above
// that, so that no input can keep the search going for ever.
inline constexpr int MaxBracketingSteps = 10000;

inline constexpr const char* SearchDidNotEndMessage =
    "Pressure solution does not converge!";

// Told of each pass of the search once it has its P[0], before the search
// decides on it: dPdx[N] then holds the trial gradient that the pass used.
// Lets a test follow the course the search takes; a run watches nothing.
class PassWatcher {
public:
    virtual void PassDone(const RunState& state) = 0;

protected:
    ~PassWatcher() = default;
};

// Lays out the grid and gaps, and shoots on the exit pressure gradient
// dPdx[N] until P vanishes at both ends of the bead. Writes N, x, H, P,
// dPdx[N], Q, Hp, HpRatio and CurrentGap. Throws FloatFaultError at the
// first floating-point fault and RunError when the search cannot end.
//
// x and H are the same in every sweep, so only the first sweep lays them
// out, with the blade's trigonometry worked out once; each step evaluates
// the lubrication law once, since it reads neither x nor P; the fault flags
// are tested once per block of nodes. Every stored value, and the first
// fault, are those of SolvePressurePlain.
//
// WithBackgroundWorker: while the search brackets, the sweep of its next
// step is done on the background worker beside the current one, when the
// worker is free.
void SolvePressure(RunState& state, int maxBracketingSteps = MaxBracketingSteps,
                   WorkerUse worker = WorkerUse::OneThread, PassWatcher* watcher = nullptr);

// The same search with every sweep done by SweepPressure: the form in
// which the calculation is written, kept to test and measure against.
void SolvePressurePlain(RunState& state, int maxBracketingSteps = MaxBracketingSteps);

// One backward sweep with the current Hp, as written: x, H (GapHeight per
// node) and P at nodes 0..N, four evaluations of the law per step.
void SweepPressure(RunState& state);

}  // namespace vantrel
