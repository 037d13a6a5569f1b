#include "model/DerivedProfiles.h"

#include <cmath>
#include <cstring>

#include "model/CheckedBlocks.h"
#include "model/FloatFault.h"
#include "model/LubricationLaw.h"
#include "model/WorkerSplit.h"

namespace vantrel {

// The position comes from the node index, not from x, which is shifted by
// x[0] when L is not a whole number of spacings.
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

namespace {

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

// What a node's profile overwrites.
constexpr std::size_t ValuesPerNode = 2 + VelocityPoints;

void CopyNodeValues(NodeProfiles& nodes, int first, int count, double* kept, bool restore) {
    const std::size_t n = static_cast<std::size_t>(count);
    double* ratio = kept;
    double* gradient = ratio + n;
    double* V = gradient + n;
    auto move = [restore](double* keptValues, double* live, std::size_t bytes) {
        if (restore) {
            std::memcpy(live, keptValues, bytes);
        } else {
            std::memcpy(keptValues, live, bytes);
        }
    };
    move(ratio, nodes.PRatio + first, n * sizeof(double));
    move(gradient, nodes.dPdx + first, n * sizeof(double));
    move(V, nodes.V[first], n * VelocityPoints * sizeof(double));
}

// Nodes per test of the flags.
constexpr int ProfileBlock = 64;

struct ProfileBlocks {
    RunState& state;
    double kept[ProfileBlock * ValuesPerNode];

    static int Count(const NodeBlock& b) { return b.last - b.first + 1; }
    void Save(const NodeBlock& b) { CopyNodeValues(state.Nodes, b.first, Count(b), kept, false); }
    void Restore(const NodeBlock& b) { CopyNodeValues(state.Nodes, b.first, Count(b), kept, true); }
    void Fast(const NodeBlock& b) {
        for (int i = b.first; i <= b.last; ++i) ProfileNode(state, i);
    }
    void Plain(const NodeBlock& b) {
        for (int i = b.first; i <= b.last; ++i) ProfileNodePlain(state, i);
    }
};

// Nodes first .. end - 1.
void ProfileNodes(RunState& state, int first, int end) {
    if (first >= end) return;
    ProfileBlocks blocks{state, {}};
    RunInCheckedBlocks(first, end - 1, ProfileBlock, blocks);
}

constexpr int SharedNodesFrom = SharedWorkFrom;

}  // namespace

namespace {

// Whether the profiles of every node certainly raise no fault, from bounds
// formed at extended precision (which no value here can overflow): every
// stored value stays below 2^1000, far under the largest double.
//   P / Pmax: Pmax is not 0, and |P| / |Pmax| is bounded;
//   dP/dx = C6 (H - 2 Hp) / H^3: every gap is positive, and
//       |dP/dx| <= |C6| (H^-2 + 2 |Hp| H^-3), largest at the smallest gap;
//   V = (1 - y/H) U - (H^2 / (2 mu)) dP/dx (y/H - y^2/H^2), with
//       0 <= y/H - y^2/H^2 <= 1/4 and C6 = 6 mu U, so that
//       |V| <= |U| + (3/4) |U| (1 + 2 |Hp| / H), with room for rounding.
// Every operand is then finite and no division is by zero, so no invalid
// operation or division by zero can arise either.
bool ProfilesCannotFault(const RunState& state) {
    constexpr long double Ceiling = 0x1p1000L;
    const RunParameters& p = state.Parameters;
    const NodeProfiles& nodes = state.Nodes;
    const long double Pmax = state.Results.Pmax;
    if (!(Pmax != 0) || !(p.mu != 0)) return false;
    // Scanned in doubles, whose magnitudes and comparisons are exact: the
    // same largest |P| and smallest gap as at extended precision, without
    // loading every value into an x87 register (a sweep's row does this
    // scan for every point).
    double largestMagnitude = 0;
    double smallestGap = nodes.H[0];
    for (int i = 0; i <= nodes.N; ++i) {
        const double magnitude = std::fabs(nodes.P[i]);
        largestMagnitude = magnitude > largestMagnitude ? magnitude : largestMagnitude;
        smallestGap = nodes.H[i] < smallestGap ? nodes.H[i] : smallestGap;
    }
    const long double largestP = largestMagnitude;
    if (!(smallestGap > 0)) return false;
    const long double inverseGap = 1 / static_cast<long double>(smallestGap);
    const long double Hp = std::fabs(static_cast<long double>(state.Results.Hp));
    const long double C6 = std::fabs((6 * static_cast<long double>(p.mu)) * p.U);
    const long double U = std::fabs(static_cast<long double>(p.U));
    const long double ratio = largestP / std::fabs(Pmax);
    const long double gradient = 1.001L * C6 * (inverseGap * inverseGap + 2 * Hp * (inverseGap * inverseGap * inverseGap));
    const long double velocity = 1.01L * U * (2 + 2 * Hp * inverseGap);
    return ratio <= Ceiling && gradient <= Ceiling && velocity <= Ceiling;
}

}  // namespace

namespace {

// Nodes first .. end - 1 when no node can fault: as the checked blocks'
// fast form works them, with nothing kept and no flag tested. A block keeps
// what it overwrites only to put it back after a fault, and on a fresh
// state its copy would read every page of the profiles before they are
// written, each page then faulting twice.
void ProfileNodesCertified(RunState& state, int first, int end) {
    for (int i = first; i < end; ++i) ProfileNode(state, i);
}

// Every node when ProfilesCannotFault holds; on a large grid the later
// half on the context's worker, which then needs no copy to undo.
void CertifiedProfiles(RunState& state, RunContext& context) {
    const int nodes = state.Nodes.N + 1;
    if (nodes >= SharedNodesFrom) {
        const int middle = nodes / 2;
        auto later = [&](BackgroundWorker&) { ProfileNodesCertified(state, middle, nodes); };
        auto here = [&] { ProfileNodesCertified(state, 0, middle); };
        if (SplitAcrossWorker(context, here, later, [] {})) return;
    }
    ProfileNodesCertified(state, 0, nodes);
}

// The profiles when a node may fault: in checked blocks, the fault and
// what the profiles hold then being the plain form's.
void CheckedProfiles(RunState& state, RunContext& context) {
    const int nodes = state.Nodes.N + 1;
    if (nodes >= SharedNodesFrom) {
        const int middle = nodes / 2;
        const int laterCount = nodes - middle;
        // The later nodes first keep what they held: when the earlier ones
        // fault, the later ones must hold that again, as the plain form
        // never reaches them.
        double* kept = nullptr;
        auto later = [&](BackgroundWorker& worker) {
            kept = static_cast<double*>(worker.Scratch(laterCount * ValuesPerNode * sizeof(double)));
            if (kept == nullptr) return;  // the caller works these nodes itself
            CopyNodeValues(state.Nodes, middle, laterCount, kept, false);
            ProfileNodes(state, middle, nodes);
        };
        auto here = [&] { ProfileNodes(state, 0, middle); };
        auto undoLater = [&] {
            if (kept != nullptr) CopyNodeValues(state.Nodes, middle, laterCount, kept, true);
        };
        if (SplitAcrossWorker(context, here, later, undoLater)) {
            if (kept == nullptr) ProfileNodes(state, middle, nodes);
            return;
        }
    }
    ProfileNodes(state, 0, nodes);
}

}  // namespace

void ComputeProfilesForFigures(RunState& state, RunContext& context) {
    FindMaximumPressure(state);
    if (ProfilesCannotFault(state)) return;
    CheckedProfiles(state, context);
}

void ComputeProfiles(RunState& state, RunContext& context) {
    FindMaximumPressure(state);
    if (ProfilesCannotFault(state)) {
        CertifiedProfiles(state, context);
    } else {
        CheckedProfiles(state, context);
    }
}

}  // namespace vantrel
