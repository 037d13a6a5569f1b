#pragma once
// The straight-line model of a pressure pass and the bound of how far a
// pass as the program computes it can stray from it (docs/pass-bound.md
// derives both). With them the search knows the sign of most of its passes
// without doing them.
//
// A pass with exit gap Hp gives P[i] = T_i(Hp) + E_i, where
//     T_i(Hp) = G h C6 (S2_i - 2 Hp S3_i),  S2_i = sum_{m>i} H_m^-2,  S3_i = sum_{m>i} H_m^-3,
// G is the gain of a Gill step for a constant derivative with the
// program's 11-digit coefficients, h the step and C6 = (6 mu) U as the law
// forms it; |E_i| stays below beta(Hp), and the model as formed here is
// within eps_i(Hp) of T_i. Everything the model needs is summed once per
// run, so each question about a pass costs O(1).
#include "model/RunState.h"

namespace vantrel {

// What the model can say about the pass of one Hp.
enum class PassSign {
    Unknown,   // no certain decision: the pass must be done
    Positive,  // P[0] > 0 for certain
    Negative,  // P[0] < 0 and P[1] <= 0 for certain
};

class PassModel {
public:
    // Lays out the gaps of nodes 0..N as the run's first pass would (the
    // same BladeGap, the same positions), into x and H when given, and sums
    // what the model needs. Raises no fault and throws nothing: a gap that
    // is not finite and positive, a flag raised on the way, N < 2 or a
    // factor C6 at the edges of the double range leave the model unusable
    // (Usable() false), and such a run does every pass. Expects the fault
    // flags clear, and leaves them so.
    PassModel(const RunParameters& p, int N, double* x = nullptr, double* H = nullptr);

    bool Usable() const { return usable_; }

    // The model's value T_i(Hp) of node i = 0 or 1, as formed here.
    long double At(int i, double Hp) const;

    // How far the pass of Hp can lie from At(i, Hp): beta + eps_i, the
    // rigorous bound; and the margin a decision needs, twice that.
    long double Bound(int i, double Hp) const;
    long double Margin(int i, double Hp) const { return 2 * marginScale_ * Bound(i, Hp); }

    // Whether every stored value of the pass of Hp stays far below the
    // largest double, so that the pass cannot fault.
    bool CannotOverflow(double Hp) const;

    // The decision the search would take on the pass of Hp, when it is
    // certain: the sign of P[0] beyond the margin, and for a negative one
    // also P[1] <= 0 (so that the pass cannot end the search).
    PassSign SignOf(double Hp) const;

    // A test seam: a factor > 1 widens the margin, so that passes near the
    // crossing become uncertain and are done.
    void ScaleMargin(long double factor) { marginScale_ = factor; }

    // The model at every node i = 0..N, for a test that holds each pass to
    // it: T_i into T[i] and beta + eps_i into bound[i]. Lays the grid out
    // again; the arrays hold N + 1 values.
    void Profile(double Hp, long double* T, long double* bound) const;

    // The gain of one Gill step for a constant derivative.
    static long double StepGain();

    // The zero Hp* = S2_0 / (2 S3_0) of the model's P[0], and how fast
    // T_0 moves with Hp there (|dT_0/dHp| = 2 |G h C6| S3_0).
    long double ZeroHp() const { return S2_[0] / (2 * S3_[0]); }
    long double SlopeMagnitude() const { return 2 * scale_ * S3_[0]; }

    // What the model says of a whole solved pass whose Hp lies between a
    // and b (0 < a <= b), from the gaps H[0..N] the constructor laid out:
    // a floor and a ceiling of the largest P[i] (the floor positive when
    // some node is certainly above zero), a ceiling over every |P[i]|, and
    // the smallest gap.
    struct PassEnvelope {
        long double peakFloor = 0;
        long double peakCeiling = 0;
        long double pressureCeiling = 0;
        double smallestGap = 0;
    };
    PassEnvelope Envelope(const double* H, double a, double b) const;

private:
    long double Beta(double Hp) const;

    RunParameters p_;
    int N_ = 0;
    bool usable_ = false;
    long double gain_ = 0;   // G h C6
    long double scale_ = 0;  // |G h C6|
    long double C6_ = 0;
    long double S2_[2] = {0, 0};
    long double S3_[2] = {0, 0};
    long double R2_ = 0;  // sum over i of S2_i
    long double R3_ = 0;  // sum over i of S3_i
    long double inverseMinGap_ = 0;
    long double marginScale_ = 1;
};

}  // namespace vantrel
