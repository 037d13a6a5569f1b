#pragma once
#include "model/RunState.h"
#include "quantities/ColourInputs.h"
#include "quantities/ContinuousFigures.h"
#include "quantities/RunFigures.h"

namespace vantrel {

// The coat weight a film of the wet colour leaves on the web: its mass per
// area, wet = density x Hp, and of its solids, dry = solids x wet. With Hp
// in metres and the density in kg/m3 the product is in kg/m2, so
//   wet [g/m2] = density [kg/m3] x Hp [m] x 1000
// (Hp 10.4783 um of a colour of 1600 kg/m3 and 65 % solids: 16.765 g/m2
// wet, 10.897 g/m2 dry).

// The wet coat weight of a film `hp` thick, in the run's unit of length
// (mm or cm, as RunFigures holds it): the product at extended precision,
// in the order written above, stored as a double.
double WetCoatWeight(double hp, UnitMode unit, double density);

// The dry coat weight of the stored wet one.
double DryCoatWeight(double wet, double solids);

// The figures with the coat weights that the colour's properties give: the
// wet ones (grid and continuous) when the density is given, the dry ones
// when the solids are too; the flags of RunFigures say which.
RunFigures WithCoatWeights(RunFigures figures, UnitMode unit, const ColourProperties& colour);
// The same of the continuous solution's figures alone, from its Hp.
ContinuousFigures WithCoatWeights(ContinuousFigures figures, UnitMode unit, const ColourProperties& colour);

}  // namespace vantrel
