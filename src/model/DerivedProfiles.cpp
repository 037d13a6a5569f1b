#include "model/DerivedProfiles.h"

#include <cstring>
#include <exception>
#include <memory>
#include <new>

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

namespace {

// Nodes first .. end - 1, a block at a time.
void ProfileNodes(RunState& state, int first, int end) {
    NodeProfiles& nodes = state.Nodes;
    BlockValues earlier;
    for (int block = first; block < end; block += FlagTestBlock) {
        const int count = end - block < FlagTestBlock ? end - block : FlagTestBlock;
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(double);
        std::memcpy(earlier.PRatio, nodes.PRatio + block, bytes);
        std::memcpy(earlier.dPdx, nodes.dPdx + block, bytes);
        std::memcpy(earlier.V, nodes.V + block, bytes * VelocityPoints);
        for (int i = block; i < block + count; ++i) ProfileNode(state, i);
        if (FaultRaised()) [[unlikely]] {
            std::memcpy(nodes.PRatio + block, earlier.PRatio, bytes);
            std::memcpy(nodes.dPdx + block, earlier.dPdx, bytes);
            std::memcpy(nodes.V + block, earlier.V, bytes * VelocityPoints);
            std::feclearexcept(FaultFlags);
            for (int i = block; i < block + count; ++i) ProfileNodePlain(state, i);
        }
    }
}

// The later nodes of a large grid, worked on the background worker. It
// first keeps what they held: when the caller's nodes fault, the later ones
// must hold that again, as the plain form never reaches them. Its own fault
// leaves what the plain form leaves in its nodes, and is reported if the
// caller's nodes are clean.
struct LaterNodes {
    RunState* state = nullptr;
    int first = 0;
    int end = 0;
    double* kept = nullptr;  // PRatio, dPdx, V of each node; null when no room could be had
    std::exception_ptr fault;
};

constexpr std::size_t KeptPerNode = 2 + VelocityPoints;

double* KeptValues(std::size_t count) {
    static std::unique_ptr<double[]> kept;  // grown to the largest grid seen, then kept
    static std::size_t capacity = 0;
    if (count > capacity) {
        kept.reset(new double[count]);
        capacity = count;
    }
    return kept.get();
}

void KeepOrRestore(LaterNodes& later, bool restore) {
    NodeProfiles& nodes = later.state->Nodes;
    const std::size_t n = static_cast<std::size_t>(later.end - later.first);
    double* ratio = later.kept;
    double* gradient = ratio + n;
    double* V = gradient + n;
    auto move = [restore](double* kept, double* live, std::size_t bytes) {
        if (restore) {
            std::memcpy(live, kept, bytes);
        } else {
            std::memcpy(kept, live, bytes);
        }
    };
    move(ratio, nodes.PRatio + later.first, n * sizeof(double));
    move(gradient, nodes.dPdx + later.first, n * sizeof(double));
    move(V, nodes.V[later.first], n * VelocityPoints * sizeof(double));
}

void ProfileLaterNodes(void* context) {
    LaterNodes& later = *static_cast<LaterNodes*>(context);
    FloatEnvironmentScope environment;  // the worker's own flags, as a run's
    try {
        later.kept = KeptValues(static_cast<std::size_t>(later.end - later.first) * KeptPerNode);
    } catch (const std::bad_alloc&) {
        return;  // the caller works these nodes itself
    }
    KeepOrRestore(later, false);
    try {
        ProfileNodes(*later.state, later.first, later.end);
    } catch (...) {
        later.fault = std::current_exception();
    }
}

// Below this many nodes a second thread costs more than it saves.
constexpr int SharedNodesFrom = 1000;

}  // namespace

void ComputeProfiles(RunState& state, WorkerUse worker) {
    FindMaximumPressure(state);
    const int nodes = state.Nodes.N + 1;
    LaterNodes later;
    BackgroundJob job;
    if (worker == WorkerUse::WithBackgroundWorker && nodes >= SharedNodesFrom) {
        later.state = &state;
        later.first = nodes / 2;
        later.end = nodes;
        if (job.Start(ProfileLaterNodes, &later)) {
            try {
                ProfileNodes(state, 0, later.first);
            } catch (...) {
                job.Wait();
                if (later.kept != nullptr) KeepOrRestore(later, true);
                throw;
            }
            job.Wait();
            if (later.kept == nullptr) {
                ProfileNodes(state, later.first, later.end);
            } else if (later.fault) {
                std::rethrow_exception(later.fault);
            }
            return;
        }
    }
    ProfileNodes(state, 0, nodes);
}

void ComputeProfilesPlain(RunState& state) {
    FindMaximumPressure(state);
    for (int i = 0; i <= state.Nodes.N; ++i) ProfileNodePlain(state, i);
}

}  // namespace vantrel
