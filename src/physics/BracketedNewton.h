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
// evaluation narrows the bracket, and a step that would leave it halves
// the distance to its finite end instead, so that a poor slope costs a
// step, never the root. Empty when the steps do not settle in time: the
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
        long double next = x - value / slope;
        const bool newton = slope > 0 && next > low && next < high;
        if (!newton) {
            if (std::isfinite(low) && std::isfinite(high))
                next = low + (high - low) / 2;
            else
                next = std::isfinite(low) ? x + (low - x) / 2 : x + (high - x) / 2;
        }
        const long double step = std::fabs(next - x);
        const long double size = std::fabs(next);
        if (newton) {
            if (step <= stop.tolerance * size || (step <= stop.noise * size && step > previous / 2)) return next;
            previous = step;
        } else if (std::isfinite(high - low) && high - low <= stop.tolerance * size) {
            return next;
        }
        x = next;
    }
    return std::nullopt;
}

}  // namespace vantrel::physics
