/*
 * Scales the continuous solution into the run's unit and looks the results up by figure; coat
 * weights stay zero, with their flags false, until WithCoatWeights fills them.
 */
#include "quantities/ContinuousFigures.h"

#include "quantities/DisplayUnits.h"

namespace vantrel {

ContinuousFigures ContinuousFiguresOf(const RunParameters& p, const ContinuousSolution& solution, UnitMode unit) {
    const DisplayUnits& units = UnitsOf(unit);
    const double flow = static_cast<double>(static_cast<long double>(p.U) * solution.Hp);  // cm2/s
    ContinuousFigures f;
    // In millimetre mode a flow of 0.5 cm2/s becomes 50 mm3/s.mm.
    f.Q = DisplayValue(flow, units.flowFactor);
    f.Hp = DisplayValue(solution.Hp, units.lengthFactor);
    f.Pmax = solution.Pmax;
    f.xPmax = DisplayValue(solution.xPmax, units.lengthFactor);
    f.Load = solution.Load;
    return f;
}

std::optional<double> ContinuousValueOf(const ContinuousFigures& figures, Figure figure) {
    for (const ContinuousFigureRow& row : ContinuousFigureRows) {
        if (row.figure != figure) continue;
        // Without this check a coat weight that was never computed would come back as 0.
        if (!NeedMet(figure, figures.densityGiven, figures.solidsGiven)) return std::nullopt;
        return figures.*(row.value);
    }
    return std::nullopt;
}

}  // namespace vantrel
