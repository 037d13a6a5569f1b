#pragma once
#include <string>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// Where the thin-film (lubrication) model of a run is stretched, so that
// an engineer reads its figures with the right doubt. The model assumes a
// gently sloping blade face, a gap small against the lengths over which it
// changes (the bead, the land) and a liquid whose inertia does not count.

// The notes start where the slope tan(theta) passes this value.
inline constexpr double SteepSlope = 0.3;
// ... where a gap passes this part of the length it spans.
inline constexpr double ThickFilmRatio = 0.1;
// ... where the reduced Reynolds number rho U H0^2 / (mu L) passes this.
inline constexpr double InertiaReynolds = 0.1;
// The density taken when none is given (kg/m3): water's.
inline constexpr double AssumedDensity = 1000;

// G. I. Taylor's scraper: the exact Stokes flow in a corner of angle theta
// (degrees) against a moving wall carries the pressure
//   p = 2 mu U sin^2(theta) / [r (theta^2 - sin^2(theta))]
// at a distance r from the corner, where the lubrication model gives
// 6 mu U / (r tan^2(theta)): their ratio, which tends to 1 as the corner
// closes. 1.15 at 30 degrees, 1.43 at 45, 2.16 at 60.
double CornerFlowFactor(double thetaDegrees);

// The reduced Reynolds number of the run's conditions (model units: cm,
// cm/s, Pa.s) for a liquid of `density` kg/m3.
double ReducedReynoldsNumber(const RunParameters& parameters, double density);

// One sentence for each way the model is stretched at these conditions,
// with lengths in the run's unit and numbers in `style`; none when it
// holds. A density of 0 means none was given: AssumedDensity is taken, and
// the note on inertia says so.
// The texts are ASCII, as the command line's other lines:
//   "Steep wedge: tan(theta) = 1.73 is above 0.3, where the thin-film model
//    stretches; the exact flow in a 60 deg corner carries 2.16 times the
//    wedge pressure the model gives (Taylor's scraper flow)."
std::vector<std::string> ValidityNotes(const RunParameters& parameters, UnitMode unit, NumberStyle style,
                                       double density = 0);

}  // namespace vantrel
