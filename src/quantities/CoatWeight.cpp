#include "quantities/CoatWeight.h"

#include "model/FloatFault.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

double WetCoatWeight(double hp, UnitMode unit, double density) {
    // The run's unit holds 1/100 m (cm) or 1/1000 m (mm): an exact divisor,
    // so that Hp in metres is one rounding at extended precision.
    const long double unitsPerMetre = 100 * UnitsOf(unit).lengthFactor;
    const long double metres = hp / unitsPerMetre;
    return static_cast<double>(density * metres * 1000);
}

double DryCoatWeight(double wet, double solids) { return static_cast<double>(static_cast<long double>(solids) * wet); }

RunFigures WithCoatWeights(RunFigures f, UnitMode unit, const ColourProperties& colour) {
    // An absurd density may overflow a double: the caller's flags and
    // control words come back as they were, whatever thread asks.
    const FloatEnvironmentScope environment;
    f.densityGiven = colour.density.has_value();
    f.solidsGiven = colour.solids.has_value();
    f.CoatWeight = f.CoatWeightContinuous = f.DryCoatWeight = f.DryCoatWeightContinuous = 0;
    if (!colour.density) return f;
    f.CoatWeight = WetCoatWeight(f.Hp, unit, *colour.density);
    f.CoatWeightContinuous = WetCoatWeight(f.HpContinuous, unit, *colour.density);
    if (!colour.solids) return f;
    f.DryCoatWeight = DryCoatWeight(f.CoatWeight, *colour.solids);
    f.DryCoatWeightContinuous = DryCoatWeight(f.CoatWeightContinuous, *colour.solids);
    return f;
}

ContinuousFigures WithCoatWeights(ContinuousFigures f, UnitMode unit, const ColourProperties& colour) {
    const FloatEnvironmentScope environment;
    f.densityGiven = colour.density.has_value();
    f.solidsGiven = colour.solids.has_value();
    f.CoatWeight = f.DryCoatWeight = 0;
    if (!colour.density) return f;
    f.CoatWeight = WetCoatWeight(f.Hp, unit, *colour.density);
    if (colour.solids) f.DryCoatWeight = DryCoatWeight(f.CoatWeight, *colour.solids);
    return f;
}

}  // namespace vantrel
