#pragma once

namespace vantrel {

// Gill's coefficients as the program has always held them: 11-digit
// decimals at working precision, not the closed forms 1 -/+ 1/sqrt(2) etc.
// The step is therefore h*f*(1 + 3.3e-12) for a constant derivative.
inline constexpr long double GillW1 = 0.29289321881L;       // 1 - 1/sqrt 2
inline constexpr long double GillQ2Keep = 0.12132034356L;   // 1 - 3 w1
inline constexpr long double GillQ2Take = 0.58578643763L;   // 2 w1
inline constexpr long double GillW2 = 1.7071067812L;        // 1 + 1/sqrt 2
inline constexpr long double GillQ3Keep = -4.1213203436L;   // 1 - 3 w2
inline constexpr long double GillQ3Take = 3.4142135624L;    // 2 w2

inline constexpr int MaxEquations = 10;

// One Runge-Kutta-Gill step of h for dy/dx = f(x, y) with n <= 10 equations;
// y is updated in place. `derivative(f, y, x)` fills f[0..n-1]. Every value
// assigned to k, y, q or an abscissa is stored as a double.
template <class Derivative>
void RungeKuttaGill(int n, double* y, double x, double h, Derivative&& derivative) {
    double f[MaxEquations];
    double k[MaxEquations];
    double q[MaxEquations];
    const long double H = h;

    derivative(f, y, x);
    for (int j = 0; j < n; ++j) {
        k[j] = static_cast<double>(H * f[j]);
        y[j] = static_cast<double>(0.5L * k[j] + y[j]);
        q[j] = k[j];
    }

    const double middle = static_cast<double>(0.5L * H + x);
    derivative(f, y, middle);
    for (int j = 0; j < n; ++j) {
        k[j] = static_cast<double>(H * f[j]);
        y[j] = static_cast<double>((static_cast<long double>(k[j]) - q[j]) * GillW1 + y[j]);
        q[j] = static_cast<double>(GillQ2Keep * q[j] + GillQ2Take * k[j]);
    }

    derivative(f, y, middle);
    for (int j = 0; j < n; ++j) {
        k[j] = static_cast<double>(H * f[j]);
        y[j] = static_cast<double>((static_cast<long double>(k[j]) - q[j]) * GillW2 + y[j]);
        q[j] = static_cast<double>(GillQ3Keep * q[j] + GillQ3Take * k[j]);
    }

    const double end = static_cast<double>(H + x);
    derivative(f, y, end);
    for (int j = 0; j < n; ++j) {
        k[j] = static_cast<double>(H * f[j]);
        y[j] = static_cast<double>((static_cast<long double>(k[j]) / 6 + y[j]) -
                                   static_cast<long double>(q[j]) / 3);
    }
}

// K independent steps of one equation each, whose derivatives are
// constants, given as each stage's k = h f (every stage forms the same k,
// with the same flags): the stages' products, sums and roundings of
// RungeKuttaGill with n = 1, in its order (q1 = k), taken a stage at a time
// across the K so that their chains overlap. The abscissae are left out:
// only the derivative reads them. Inline, with nothing through memory but
// the roundings. The one place the constant-derivative step is written.
template <int K>
[[gnu::always_inline]] inline void RungeKuttaGillConstantSteps(const double (&k)[K], double (&y)[K]) {
    double s[K];
    double q[K];
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) s[j] = static_cast<double>(0.5L * k[j] + y[j]);  // y1
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) s[j] = static_cast<double>((static_cast<long double>(k[j]) - k[j]) * GillW1 + s[j]);  // y2
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) q[j] = static_cast<double>(GillQ2Keep * k[j] + GillQ2Take * k[j]);  // q2
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) s[j] = static_cast<double>((static_cast<long double>(k[j]) - q[j]) * GillW2 + s[j]);  // y3
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) q[j] = static_cast<double>(GillQ3Keep * q[j] + GillQ3Take * k[j]);  // q3
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) {
        y[j] = static_cast<double>((static_cast<long double>(k[j]) / 6 + s[j]) - static_cast<long double>(q[j]) / 3);
    }
}

// One such step for the constant derivative f.
[[gnu::always_inline]] inline double RungeKuttaGillConstantStep(double y, double h, double f) {
    const long double H = h;
    const double k[1] = {static_cast<double>(H * f)};
    double state[1] = {y};
    RungeKuttaGillConstantSteps<1>(k, state);
    return state[0];
}

}  // namespace vantrel
