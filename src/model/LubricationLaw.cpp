/*
 * Turns a trial exit gradient into Q, Hp and HpRatio, and gives a pressure pass its slope from
 * that Hp.
 */
#include "model/LubricationLaw.h"

#include "model/FloatFault.h"

namespace vantrel {

void PressureGradient(const RunState& state, double* dydx, const double* /*y*/, double /*x*/) {
    dydx[0] = LubricationGradient(state.Parameters.mu, state.Parameters.U, state.Results.Hp,
                                  state.CurrentGap);
}

void ApplyFluxRelation(RunState& state, double D) {
    const RunParameters& p = state.Parameters;
    RunResults& r = state.Results;
    r.Q = FlowRate(p, D);
    CheckFloatFaults(r.Q);
    // With U = 0 this raises division by zero, or an invalid operation when Q is 0 too.
    r.Hp = ProductThickness(p, r.Q);
    CheckFloatFaults(r.Hp);
    r.HpRatio = static_cast<double>(static_cast<long double>(r.Hp) / p.H0);
    CheckFloatFaults(r.HpRatio);
}

}  // namespace vantrel
