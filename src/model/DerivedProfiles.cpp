#include "model/DerivedProfiles.h"

#include <cstring>

#include "model/FloatFault.h"
#include "model/LubricationLaw.h"

namespace vantrel {

namespace {

// The first of equal maxima wins; its position comes from the node index,
// not from x, which is shifted by x[0] when L is not a whole number of
// spacings.
void FindMaximumPressure(RunState& state) {
    const NodeProfiles& nodes = state.Nodes;
    RunResults& r = state.Results;
    r.Pmax = nodes.P[0];
    r.xPmax = 0;
    for (int i = 1; i <= nodes.N; ++i) {
        if (nodes.P[i] > r.Pmax) {
            r.Pmax = nodes.P[i];
            r.xPmax = static_cast<double>(i * NodeSpacing);
        }
    }
}

// Node i's ratio, gradient and velocities, each stored as it is formed.
// What does not change with k is formed once: the same values, and the same
// flags, as ProfileNodePlain forms for every k.
void ProfileNode(RunState& state, int i) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    const RunResults& r = state.Results;

    nodes.PRatio[i] = static_cast<double>(static_cast<long double>(nodes.P[i]) / r.Pmax);
    nodes.dPdx[i] = LubricationGradient(p.mu, p.U, r.Hp, nodes.H[i]);

    const long double U = p.U;
    const long double H = nodes.H[i];
    const long double tenth = H / 10;
    const long double squared = H * H;
    const long double B = (squared / (2 * static_cast<long double>(p.mu))) * nodes.dPdx[i];
    double* V = nodes.V[i];
    V[0] = p.U;
    V[VelocityPoints - 1] = 0;
    for (int k = 1; k <= 9; ++k) {
        const long double y = static_cast<double>(tenth * k);
        const long double share = y / H;
        const long double A = (1 - share) * U;
        const long double C = share - (y * y) / squared;
        V[k] = static_cast<double>(A - B * C);
    }
}

// The same as the calculation is written, with the flags tested after the
// ratio, the gradient and the velocities.
void ProfileNodePlain(RunState& state, int i) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    const RunResults& r = state.Results;

    nodes.PRatio[i] = static_cast<double>(static_cast<long double>(nodes.P[i]) / r.Pmax);
    CheckFloatFaults(nodes.PRatio[i]);
    nodes.dPdx[i] = LubricationGradient(p.mu, p.U, r.Hp, nodes.H[i]);
    CheckFloatFaults(nodes.dPdx[i]);

    const long double U = p.U;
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

bool FaultRaised() {
    asm volatile("" : : : "memory");
    return RaisedFaultFlags() != 0;
}

// The flags are tested once per block of nodes; what a block overwrites is
// kept, so that a block that raised a fault can be worked again with the
// tests of the plain form, leaving what that form leaves.
constexpr int FlagTestBlock = 64;

struct BlockValues {
    double PRatio[FlagTestBlock];
    double dPdx[FlagTestBlock];
    double V[FlagTestBlock][VelocityPoints];
};

}  // namespace

void ComputeProfiles(RunState& state) {
    FindMaximumPressure(state);
    NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    BlockValues earlier;
    for (int first = 0; first <= N; first += FlagTestBlock) {
        const int count = N - first + 1 < FlagTestBlock ? N - first + 1 : FlagTestBlock;
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(double);
        std::memcpy(earlier.PRatio, nodes.PRatio + first, bytes);
        std::memcpy(earlier.dPdx, nodes.dPdx + first, bytes);
        std::memcpy(earlier.V, nodes.V + first, bytes * VelocityPoints);
        for (int i = first; i < first + count; ++i) ProfileNode(state, i);
        if (FaultRaised()) [[unlikely]] {
            std::memcpy(nodes.PRatio + first, earlier.PRatio, bytes);
            std::memcpy(nodes.dPdx + first, earlier.dPdx, bytes);
            std::memcpy(nodes.V + first, earlier.V, bytes * VelocityPoints);
            std::feclearexcept(FaultFlags);
            for (int i = first; i < first + count; ++i) ProfileNodePlain(state, i);
        }
    }
}

void ComputeProfilesPlain(RunState& state) {
    FindMaximumPressure(state);
    for (int i = 0; i <= state.Nodes.N; ++i) ProfileNodePlain(state, i);
}

}  // namespace vantrel
