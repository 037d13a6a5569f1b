#include "study/DesignOn.h"

#include <cfenv>

#include "model/FloatFault.h"
#include "quantities/CoatWeight.h"
#include "study/ContinuousDesign.h"
#include "run/ReadParameters.h"

namespace vantrel {

namespace {

// A grid solution's continuous figures, of the texts its run read (Q among
// them, which the grid's run does not carry). Texts the grid solved are
// read and fit the closed form; one that faulted there keeps zeros.
void AddContinuousFigures(const DesignRequest& request, DesignSolution& solution) {
    FloatEnvironmentScope environment;
    RunParameters parameters;
    if (!ReadParameters(parameters, request.unit, solution.texts, request.style)) return;
    const ContinuousSolution continuous = ClosedFormSolution(parameters);
    Settle(continuous);
    if (RaisedFaultFlags() != 0) return;
    solution.continuous =
        WithCoatWeights(ContinuousFiguresOf(parameters, continuous, request.unit), request.unit, request.colour);
}

}  // namespace

DesignOutcome SolveDesignOn(const DesignRequest& request) {
    switch (request.on) {
        case SolveOn::Continuous: return SolveContinuousDesign(request);
        case SolveOn::Grid: break;
    }
    DesignOutcome outcome = SolveDesign(request);
    for (DesignSolution& solution : outcome.solutions) AddContinuousFigures(request, solution);
    return outcome;
}

}  // namespace vantrel
