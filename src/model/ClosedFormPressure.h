#pragma once
#include "model/RunState.h"

namespace vantrel {

// The pressure of the continuous problem on the same piecewise-linear gap as
// the grid (the wedge H = tan(theta) * ((L - c) - x) + H0 upstream of the
// land, H0 on the land of length c = ht / sin(theta), the whole bead when
// c >= L), with the Hp of ClosedFormFilmThickness: dP/dx = 6 mu U (H - 2 Hp) / H^3
// integrated from P(L) = 0. Like the film thickness, a check of the grid,
// not part of a run; it needs a blade angle in (0, 90) degrees and a
// positive gap, as every solved run has.

// What the continuous solution gives for the quantities a run reports.
struct ContinuousSolution {
    double Hp = 0;     // cm
    double Pmax = 0;   // Pa
    double xPmax = 0;  // cm from the upstream end of the bead, where H = 2 Hp
    double Load = 0;   // N/m: the integral of P over the bead
};

// P(x) in Pa at 0 <= x <= L (cm); P(0) = P(L) = 0.
long double ClosedFormPressure(const RunParameters& parameters, long double x);

// Hp, the maximum of P and its position, and the load, each evaluated at
// extended precision and stored as a double.
// The default conditions give Hp 0.00104739 cm, Pmax 822.758 Pa at 0.488398 cm
// and a load of 0.138013 N/m (the grid: 0.00104783 cm, 860.993 Pa at 0.488 cm,
// 0.142728 N/m).
ContinuousSolution ClosedFormSolution(const RunParameters& parameters);

}  // namespace vantrel
