#include "model/DerivedProfiles.h"

#include "model/FloatFault.h"
#include "model/LubricationLaw.h"

namespace vantrel {

void ComputeProfiles(RunState& state) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    RunResults& r = state.Results;
    const int N = nodes.N;

    // The first of equal maxima wins; its position comes from the node
    // index, not from x, which is shifted by x[0] when L is not a whole
    // number of spacings.
    r.Pmax = nodes.P[0];
    r.xPmax = 0;
    for (int i = 1; i <= N; ++i) {
        if (nodes.P[i] > r.Pmax) {
            r.Pmax = nodes.P[i];
            r.xPmax = static_cast<double>(i * NodeSpacing);
        }
    }

    const long double U = p.U;
    for (int i = 0; i <= N; ++i) {
        nodes.PRatio[i] = static_cast<double>(static_cast<long double>(nodes.P[i]) / r.Pmax);
        CheckFloatFaults(nodes.PRatio[i]);
        nodes.dPdx[i] = LubricationGradient(p.mu, p.U, r.Hp, nodes.H[i]);
        CheckFloatFaults(nodes.dPdx[i]);

        const long double H = nodes.H[i];
        double* V = nodes.V[i];
        V[0] = p.U;
        V[VelocityPoints - 1] = 0;
        for (int k = 1; k <= 9; ++k) {
            const long double y = static_cast<double>((H / 10) * k);
            const long double A = (1 - y / H) * U;
            const long double B = ((H * H) / (2 * static_cast<long double>(p.mu))) * nodes.dPdx[i];
            const long double C = y / H - (y * y) / (H * H);
            V[k] = static_cast<double>(A - B * C);
        }
        CheckFloatFaults(nodes.V[i]);
    }
}

}  // namespace vantrel
