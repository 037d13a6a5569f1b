#include "model/ClosedFormFilm.h"

#include <cmath>

#include "model/GapHeight.h"

namespace vantrel {

long double ClosedFormFilmThickness(const RunParameters& p) {
    const long double L = p.L;
    const long double H0 = p.H0;
    const long double a = (static_cast<long double>(p.theta) / 180) * Pi;
    const long double land = std::fmin(static_cast<long double>(p.ht) / std::sin(a), L);
    const long double wedge = L - land;
    // A bead wholly on the land: the gap is H0 throughout and Hp = H0 / 2
    // exactly, with no pressure anywhere (the quotient below would round).
    if (wedge == 0) return H0 / 2;
    // Gap at the upstream end of the bead, where the wedge is widest.
    const long double H1 = std::tan(a) * wedge + H0;

    // Wedge integrals with h = H from H0 to H1 and dx = dh / tan(theta):
    //   int h^-2 = (1/H0 - 1/H1) / tan = wedge / (H0 H1),
    //   int h^-3 = (1/H0^2 - 1/H1^2) / (2 tan) = wedge (H0 + H1) / (2 H0^2 H1^2),
    // written without the division by tan(theta) so that they hold their
    // precision at small angles. The land adds its length over H0^2, H0^3.
    const long double inverseSquare = wedge / (H0 * H1) + land / (H0 * H0);
    const long double inverseCube =
        wedge * (H0 + H1) / (2 * (H0 * H0) * (H1 * H1)) + land / ((H0 * H0) * H0);
    return inverseSquare / (2 * inverseCube);
}

}  // namespace vantrel
