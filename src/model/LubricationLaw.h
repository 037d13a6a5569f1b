#pragma once
#include "model/RunState.h"

namespace vantrel {

// dP/dx = 6 mu U (H - 2 Hp) / H^3, in the order ((6 mu) U)(H - 2 Hp) over
// (H H) H, rounded to double. The derived profiles evaluate the same law at
// every node, so both share this one expression; it is inline because the
// passes evaluate it at every step.
inline double LubricationGradient(double mu, double U, double Hp, double H) {
    const long double h = H;
    const long double numerator = ((6 * static_cast<long double>(mu)) * U) * (h - 2 * static_cast<long double>(Hp));
    return static_cast<double>(numerator / ((h * h) * h));
}

// The derivative routine of a pressure pass: fills dydx[0] with the law
// at state.CurrentGap. It reads neither y nor x.
void PressureGradient(const RunState& state, double* dydx, const double* y, double x);

// Q from a trial exit gradient D, and Hp from Q, each as stored: the search
// also forms them ahead of time for the pass it expects to need next.
inline double FlowRate(const RunParameters& p, double D) {
    const long double H0 = p.H0;
    return static_cast<double>((H0 * p.U) / 2 - ((H0 * H0 * H0) * D) / (12 * static_cast<long double>(p.mu)));
}

inline double ProductThickness(const RunParameters& p, double Q) {
    return static_cast<double>(static_cast<long double>(Q) / p.U);
}

// Q, Hp and HpRatio from a trial exit gradient D, each stored before the
// next is formed from it.
void ApplyFluxRelation(RunState& state, double D);

}  // namespace vantrel
