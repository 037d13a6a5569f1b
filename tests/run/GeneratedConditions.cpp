/*
 * Turns one seed into a list of texts for millimetre runs. A single generator feeds the draws in
 * turn, and each value is rounded to its typed digits before another is computed from it, so the
 * blade thickness of the fourth kind fits the texts. Adding, dropping or reordering a draw changes
 * the conditions after it.
 */
#include "GeneratedConditions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "Styles.h"
#include "model/GapHeight.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel::test {

namespace {

// std::mt19937_64's sequence is fixed by the standard; its distributions
// are not, so the draws are formed here.
struct Draws {
    std::mt19937_64 bits;
    // The top 53 bits times 2^-53 give a fraction from 0 up to, but not including, 1, exact in a
    // double.
    double Uniform(double a, double b) { return a + (b - a) * (static_cast<double>(bits() >> 11) * 0x1p-53); }
    // Both ends must be above zero; the middle of 0.5 to 60 is about 5.48.
    double LogUniform(double a, double b) { return a * std::pow(b / a, Uniform(0, 1)); }
};

// Three significant digits: the text a user would type.
double ThreeDigits(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return std::strtod(text, nullptr);
}

}  // namespace

std::vector<InputTexts> GeneratedConditions(long count, std::uint64_t seed) {
    Draws draw{std::mt19937_64(seed)};
    std::vector<InputTexts> conditions;
    const double spacingMm = static_cast<double>(NodeSpacing * 10);
    for (long i = 0; i < count; ++i) {
        double L = 0, H0 = 0, theta = 0, ht = 0;
        const long kind = i % 4;
        for (bool drawn = false; !drawn;) {
            L = ThreeDigits(draw.LogUniform(0.5, 60));
            H0 = ThreeDigits(draw.LogUniform(0.005, 0.2));
            theta = ThreeDigits(draw.Uniform(3, 85));
            const long double a = (static_cast<long double>(theta) / 180) * Pi;
            drawn = true;
            if (kind == 0) {
                ht = 0;
            } else if (kind == 3) {
                const double land = L - draw.LogUniform(1, 300) * spacingMm;
                ht = ThreeDigits(static_cast<double>(land * std::sin(a)));
                // A wedge wider than the bead makes the land negative; then L, H0 and theta are
                // drawn anew too.
                drawn = ht > 0 && ht <= 1;
            } else {
                ht = ThreeDigits(draw.LogUniform(0.001, 0.6));
            }
        }
        const double U = ThreeDigits(draw.LogUniform(100, 6000));
        const double mu = ThreeDigits(draw.LogUniform(0.001, 1));
        conditions.push_back({ShortestText(L, Dot), ShortestText(H0, Dot), ShortestText(ht, Dot),
                              ShortestText(theta, Dot), ShortestText(U, Dot), ShortestText(mu, Dot)});
    }
    return conditions;
}

}  // namespace vantrel::test
