#include "model/PassModel.h"

#include <cfenv>
#include <cmath>

#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/NodeGrid.h"
#include "model/PressurePass.h"
#include "model/RungeKuttaGill.h"

namespace vantrel {

namespace {

// The constants of the bound (docs/pass-bound.md): unit roundoffs of the
// double and extended formats, and the smallest subnormal double.
constexpr long double u = 0x1p-53L;
constexpr long double v = 0x1p-64L;
constexpr long double lambda = 0x1p-1074L;

// Every stored value of a pass that may be skipped stays below this, far
// under the largest double (about 2^1024).
constexpr long double StoreCeiling = 0x1p1000L;

// C6 = (6 mu) U beyond these makes every value of a pass subnormal or near
// overflow; such runs do their passes.
constexpr long double SmallestFactor = 0x1p-900L;
constexpr long double LargestFactor = 0x1p900L;

// Lays out the gaps of nodes N..0 as the first pass does (into xOut and
// HOut when given) and calls
// visit(i, S2_i, S3_i) for i = N - 1 down to 0, the prefix sums of H^-2
// and H^-3 over the nodes m > i, summed in that order. Returns the
// reciprocal of the smallest gap of nodes 1..N, or 0 when a gap is not
// positive (the sums then stop) or a fault flag was raised.
template <class Visit>
long double SumGaps(const RunParameters& p, int N, double* xOut, double* HOut, Visit&& visit) {
    try {
        const BladeGap gap(p.L, p.H0, p.ht, p.theta);
        long double S2 = 0;
        long double S3 = 0;
        double minGap = 0;
        for (int m = N; m >= 0; --m) {
            const double x = NodePosition(p.L, N, m);
            const double H = gap.AtUntested(x);
            Settle(H);
            if (xOut != nullptr) {
                xOut[m] = x;
                HOut[m] = H;
            }
            if (m == 0) break;  // node 0's gap is laid out but steps nowhere
            if (!(H > 0)) {
                minGap = 0;
                break;
            }
            const long double h = H;
            const long double inverse3 = 1 / ((h * h) * h);
            S2 += inverse3 * h;
            S3 += inverse3;
            if (m == N || H < minGap) minGap = H;
            visit(m - 1, S2, S3);
        }
        asm volatile("" : : : "memory");
        if (RaisedFaultFlags() != 0 || !(minGap > 0)) {
            std::feclearexcept(FaultFlags);
            return 0;
        }
        return 1 / static_cast<long double>(minGap);
    } catch (const FloatFaultError&) {
        // The land length faulted; the run's first pass meets that fault.
        std::feclearexcept(FaultFlags);
        return 0;
    }
}

}  // namespace

long double PassModel::StepGain() {
    const long double c2 = GillQ2Keep + GillQ2Take;
    const long double c3 = GillQ3Keep * c2 + GillQ3Take;
    return 2.0L / 3 + (1 - c2) * GillW2 - c3 / 3;
}

PassModel::PassModel(const RunParameters& p, int N, double* x, double* H) : p_(p), N_(N) {
    C6_ = (6 * static_cast<long double>(p.mu)) * p.U;
    const long double magnitude = std::fabs(C6_);
    if (N < 2 || !(magnitude >= SmallestFactor && magnitude <= LargestFactor)) return;
    gain_ = (StepGain() * static_cast<long double>(PassStep)) * C6_;
    scale_ = std::fabs(gain_);
    inverseMinGap_ = SumGaps(p, N, x, H, [this](int i, long double S2, long double S3) {
        R2_ += S2;
        R3_ += S3;
        if (i <= 1) {
            S2_[i] = S2;
            S3_[i] = S3;
        }
    });
    usable_ = inverseMinGap_ > 0;
}

long double PassModel::At(int i, double Hp) const { return gain_ * (S2_[i] - 2 * static_cast<long double>(Hp) * S3_[i]); }

long double PassModel::Beta(double Hp) const {
    const long double a = std::fabs(static_cast<long double>(Hp));
    const long double stepFactor = std::fabs(static_cast<long double>(PassStep) * C6_);
    const long double sumK = stepFactor * (S2_[0] + 2 * a * S3_[0]);
    const long double sumT = scale_ * (R2_ + 2 * a * R3_);
    return (3.01L * u * sumT + 4.6L * u * sumK + 3 * N_ * lambda) / (1 - 3.01L * (N_ + 1) * u);
}

long double PassModel::Bound(int i, double Hp) const {
    const long double a = std::fabs(static_cast<long double>(Hp));
    const long double modelError = (N_ + 13) * v * scale_ * (S2_[i] + 2 * a * S3_[i]);
    return Beta(Hp) + modelError;
}

bool PassModel::CannotOverflow(double Hp) const {
    const long double a = std::fabs(static_cast<long double>(Hp));
    const long double g = inverseMinGap_;
    const long double largestGradient = std::fabs(C6_) * (g * g + 2 * a * (g * g * g));
    const long double largestPressure = scale_ * (S2_[0] + 2 * a * S3_[0]) + Beta(Hp);
    return largestGradient <= StoreCeiling && largestPressure <= StoreCeiling;
}

PassSign PassModel::SignOf(double Hp) const {
    if (!usable_ || !CannotOverflow(Hp)) return PassSign::Unknown;
    const long double T0 = At(0, Hp);
    if (T0 > Margin(0, Hp)) return PassSign::Positive;
    if (T0 < -Margin(0, Hp) && At(1, Hp) < -Margin(1, Hp)) return PassSign::Negative;
    return PassSign::Unknown;
}

void PassModel::Profile(double Hp, long double* T, long double* bound) const {
    const long double a = std::fabs(static_cast<long double>(Hp));
    const long double beta = Beta(Hp);
    T[N_] = 0;
    bound[N_] = beta;
    SumGaps(p_, N_, nullptr, nullptr, [&](int i, long double S2, long double S3) {
        T[i] = gain_ * (S2 - 2 * static_cast<long double>(Hp) * S3);
        bound[i] = beta + (N_ + 13) * v * scale_ * (S2 + 2 * a * S3);
    });
}

PassModel::PassEnvelope PassModel::Envelope(const double* H, double a, double b) const {
    // Every P[i] of a pass with Hp in [a, b] lies within `slack` of T_i(a):
    // T_i moves by 2 |G h C6| (Hp - a) S3_i <= 2 |G h C6| (b - a) S3_0, and
    // twice the bound of node i at Hp is at most twice the largest bound,
    // that of node 0 at b (beta and every S2_i, S3_i grow towards them).
    const long double top = b;
    const long double move = 2 * scale_ * (top - a) * S3_[0];
    const long double largestBound = Beta(b) + (N_ + 13) * v * scale_ * (S2_[0] + 2 * top * S3_[0]);
    const long double slack = 1.001L * (move + 2 * marginScale_ * largestBound);
    const long double low = a;
    long double largest = 0;    // T_N = 0
    long double magnitude = 0;
    double smallestGap = H[0];
    // The sums are those of SumGaps, in its order.
    long double S2 = 0;
    long double S3 = 0;
    for (int m = N_; m >= 1; --m) {
        if (H[m] < smallestGap) smallestGap = H[m];
        const long double h = H[m];
        const long double inverse3 = 1 / ((h * h) * h);
        S2 += inverse3 * h;
        S3 += inverse3;
        const long double T = gain_ * (S2 - 2 * low * S3);
        if (T > largest) largest = T;
        if (std::fabs(T) > magnitude) magnitude = std::fabs(T);
    }
    PassEnvelope envelope;
    envelope.peakFloor = largest - slack;
    envelope.peakCeiling = largest + slack;
    envelope.pressureCeiling = magnitude + slack;
    envelope.smallestGap = smallestGap;
    return envelope;
}

}  // namespace vantrel
