#pragma once
// The data of one calculation run, owned by whoever runs it: the window
// keeps the program's one instance, the command line, the plot program and
// each worker of a parameter sweep hold their own. Every stored value is a
// double; the arrays exist at full capacity so a run allocates nothing.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vantrel {

inline constexpr int MaxNodes = 6001;
inline constexpr int VelocityPoints = 11;

// 10 micrometres, held at working precision: the extended value nearest to
// 0.001, which differs in its last bits from the double nearest to 0.001.
inline constexpr long double NodeSpacing = 0.001L;

enum class UnitMode { Millimetre, Centimetre };

// Operating conditions in the model's units: cm, cm, cm, Pa.s, cm/s, degrees.
struct RunParameters {
    double L = 0;      // bead width
    double H0 = 0;     // minimum gap
    double ht = 0;     // blade thickness
    double mu = 0;     // viscosity
    double U = 0;      // surface speed of the web
    double theta = 0;  // blade angle
};

// The arrays start as zeros, from the zeroed memory every instance comes
// from (RunState's own allocation, or static storage), not from a
// constructor: writing 800 KB of zeros would make a small run touch every
// page of them, which costs more than the run.
struct NodeProfiles {
    NodeProfiles() noexcept {}  // leaves the arrays to the zeroed memory

    int N = 0;  // index of the exit node; the nodes are 0..N
    double x[MaxNodes];
    double H[MaxNodes];
    double P[MaxNodes];
    double dPdx[MaxNodes];
    double PRatio[MaxNodes];
    double V[MaxNodes][VelocityPoints];
};

struct RunResults {
    double Q = 0;
    double Hp = 0;
    double HpRatio = 0;
    double Pmax = 0;
    double xPmax = 0;
    double xPmaxMm = 0;
};

struct RunState {
    RunState() noexcept {}  // so that value-initialising one writes no zeros

    // Zeroed memory: fresh pages from the system for an instance this
    // large, which are touched only where a run writes.
    static void* operator new(std::size_t size) {
        if (void* memory = std::calloc(1, size)) return memory;
        throw std::bad_alloc();
    }
    static void operator delete(void* memory) noexcept { std::free(memory); }

    RunParameters Parameters;
    UnitMode Unit = UnitMode::Millimetre;
    NodeProfiles Nodes;
    RunResults Results;
    double CurrentGap = 0;  // the gap at which the lubrication law is evaluated
};

}  // namespace vantrel
