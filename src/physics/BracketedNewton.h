#pragma once
#include <cmath>
#include <optional>

namespace vantrel::physics {

// When a bracketed Newton search ends: at a step below `tolerance` of the
// iterate, or at one below `noise` of it that is no longer half the one
// before (the rounding of the function has taken over from its slope),
// and it gives up after `maxSteps` evaluations.
struct NewtonStop {
    long double tolerance;
    long double noise;
    int maxSteps;
};

// The root of an increasing f between low and high (either may be
// infinite), by Newton's method from x. f(x) returns {value, slope}; every
// evaluation narrows the bracket, and a step that would leave it, or one
// no shorter than half the step before while the bracket is finite (a
// slope that changes fast near the root, as the Carreau law's does where
// a wall's shear passes 1/lambda), bisects instead (the rule of "rtsafe"
// in Numerical Recipes); towards an infinite end it halves the distance
// to the finite one. Empty when the steps do not settle in time: the
// caller then has its plain, slower search.
//
// Boost.Math's Newton judges its end by the step alone, which next to a
// root whose function has lost digits to a difference never falls below
// the tolerance it is given: this one also ends where the steps stop
// shrinking.
template <class F>
std::optional<long double> BracketedNewton(F f, long double x, long double low, long double high,
                                           const NewtonStop& stop) {
    long double previous = HUGE_VALL;
    for (int k = 0; k < stop.maxSteps; ++k) {
        const auto [value, slope] = f(x);
        if (value == 0) return x;
        if (value < 0)
            low = x;
        else
            high = x;
        const bool bounded = std::isfinite(low) && std::isfinite(high);
        long double next = x - value / slope;
        long double step = std::fabs(next - x);
        const long double size = std::fabs(next);
        // A step within the tolerance ends the search even when rounding
        // leaves it on the bracket's end, at the point just evaluated.
        if (step <= stop.tolerance * size) return next;
        const bool inside = slope > 0 && next > low && next < high;
        if (inside && step <= stop.noise * size && step > previous / 2) return next;
        if (!inside || (bounded && step > previous / 2)) {
            next = bounded ? low + (high - low) / 2 : std::isfinite(low) ? x + (low - x) / 2 : x + (high - x) / 2;
            step = std::fabs(next - x);
            if (bounded && high - low <= stop.tolerance * std::fabs(next)) return next;
        }
        previous = step;
        x = next;
    }
    return std::nullopt;
}

}  // namespace vantrel::physics
