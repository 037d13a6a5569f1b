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
    const long double H0 = p.H0;
    r.Q = static_cast<double>((H0 * p.U) / 2 - ((H0 * H0 * H0) * D) / (12 * static_cast<long double>(p.mu)));
    CheckFloatFaults(r.Q);
    r.Hp = static_cast<double>(static_cast<long double>(r.Q) / p.U);
    CheckFloatFaults(r.Hp);
    r.HpRatio = static_cast<double>(static_cast<long double>(r.Hp) / p.H0);
    CheckFloatFaults(r.HpRatio);
}

}  // namespace vantrel
