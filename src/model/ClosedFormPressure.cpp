#include "model/ClosedFormPressure.h"

#include <algorithm>
#include <cmath>

#include "model/ClosedFormFilm.h"
#include "model/GapHeight.h"

namespace vantrel {

namespace {

// Below this relative opening of the wedge, eps = tan(theta) * w / H0, the
// load of the wedge is summed as a power series in eps: the closed form's
// terms are of order eps and cancel to order eps^3.
constexpr long double SeriesOpening = 1.0L / 16;
// (1/16)^24 is 1.3e-29: far below the extended precision.
constexpr int SeriesTerms = 26;

// The continuous bead: the gap's pieces, Hp, and the pressure where the
// land begins, in cm, Pa and Pa.cm.
struct ContinuousBead {
    long double L, H0, land, wedge, tangent, Hp, K, landPressure;

    explicit ContinuousBead(const RunParameters& p) {
        L = p.L;
        H0 = p.H0;
        const long double a = (static_cast<long double>(p.theta) / 180) * Pi;
        land = std::fmin(static_cast<long double>(p.ht) / std::sin(a), L);
        wedge = L - land;
        tangent = std::tan(a);
        Hp = ClosedFormFilmThickness(p);
        K = (6 * static_cast<long double>(p.mu)) * p.U;
        // On the land dP/dx = K (H0 - 2 Hp) / H0^3 is constant.
        landPressure = K * (2 * Hp - H0) * land / ((H0 * H0) * H0);
    }

    long double Pressure(long double x) const {
        if (x >= wedge) return K * (2 * Hp - H0) * (L - x) / ((H0 * H0) * H0);
        // Upstream of the land, s = w - x: P = P(w) - integral of dP/dx from
        // x to w, which with h from H0 to H and dx = dh / tan(theta) is
        //   (1/H0 - 1/H) / tan - Hp (1/H0^2 - 1/H^2) / tan,
        // written without the division by tan(theta) (H - H0 = tan * s).
        const long double s = wedge - x;
        const long double H = tangent * s + H0;
        return landPressure - K * s / (H0 * H) * (1 - Hp * (H + H0) / (H0 * H));
    }

    // The integral of P over the wedge, Pa.cm. With P(0) = 0, integrating by
    // parts gives the integral of s dP/dx, which in u = H / H0 (from 1 to
    // r = 1 + eps) and beta = Hp / H0 is
    //   K / tan^2 * [ln r - (1 + 2 beta)(1 - 1/r) + beta (1 - 1/r^2)]
    //   = K (w / H0)^2 * sum over n >= 2 of (-1)^(n+1) (n - 1)(beta - 1/n) eps^(n-2).
    long double WedgeLoad() const {
        const long double eps = tangent * wedge / H0;
        const long double beta = Hp / H0;
        const long double scale = K * (wedge / H0) * (wedge / H0);
        if (eps < SeriesOpening) {
            long double sum = 0;
            long double power = 1;  // eps^(n-2)
            for (int n = 2; n < 2 + SeriesTerms; ++n) {
                const long double term = (n - 1) * (beta - 1.0L / n) * power;
                sum += (n % 2 == 1) ? term : -term;
                power *= eps;
            }
            return scale * sum;
        }
        const long double r = 1 + eps;
        const long double bracket = std::log1p(eps) - (1 + 2 * beta) * (eps / r) + beta * (eps * (1 + r) / (r * r));
        return scale * bracket / (eps * eps);
    }
};

}  // namespace

long double ClosedFormPressure(const RunParameters& parameters, long double x) {
    return ContinuousBead(parameters).Pressure(x);
}

ContinuousSolution ClosedFormSolution(const RunParameters& parameters) {
    const ContinuousBead bead(parameters);
    ContinuousSolution solution;
    solution.Hp = static_cast<double>(bead.Hp);
    // dP/dx changes sign where H = 2 Hp, on the wedge; a bead on the land
    // alone (Hp = H0 / 2, P = 0) has its maximum at the upstream end.
    const long double opening = (2 * bead.Hp - bead.H0) / bead.tangent;
    const long double xPmax = std::clamp(bead.wedge - opening, 0.0L, bead.wedge);
    solution.xPmax = static_cast<double>(xPmax);
    solution.Pmax = static_cast<double>(bead.Pressure(xPmax));
    // The land's pressure is a triangle. Pa.cm to N/m: divided by 100.
    const long double load = bead.WedgeLoad() + bead.landPressure * bead.land / 2;
    solution.Load = static_cast<double>(load / 100);
    return solution;
}

}  // namespace vantrel
