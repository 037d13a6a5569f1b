#pragma once
#include "model/RunState.h"

namespace vantrel {

// The lubrication problem of a run solved on the continuous gap instead of
// the 10 micrometre grid: with P = 0 at both ends of the bead, the integral
// of dP/dx over the bead vanishes, which gives
//   Hp = (integral of H^-2 dx) / (2 * integral of H^-3 dx)   over 0 <= x <= L.
// The gap is the wedge H = tan(theta) * ((L - c) - x) + H0 upstream of the
// land and H0 on the land of length c = ht / sin(theta) (the whole bead when
// c >= L), so both integrals have closed forms. A check of the solver, not
// part of a run: it depends on L, H0, ht and theta only.
// The default conditions (L 0.5, H0 0.002, ht 0.01 cm, 60 degrees) give 0.00104739 cm.
long double ClosedFormFilmThickness(const RunParameters& parameters);

}  // namespace vantrel
