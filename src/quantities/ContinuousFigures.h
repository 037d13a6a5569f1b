#pragma once
#include <optional>

#include "model/ClosedFormPressure.h"
#include "model/RunState.h"
#include "quantities/Figures.h"

namespace vantrel {

// The figures of the model's continuous solution of a run's conditions in
// the run's unit (mm or cm, mm3/s.mm or cm3/s.cm, Pa, N/m): what a design on
// the continuous solution solves for. Hp, Pmax, xPmax and the load are the
// continuous twins that RunFigures carries beside a grid run, to the last
// bit; Q is U * Hp, as a run's Hp is Q / U.
struct ContinuousFigures {
    double Q = 0;
    double Hp = 0;
    double Pmax = 0;   // Pa
    double xPmax = 0;
    double Load = 0;   // N/m
    // The coat weights of the colour (quantities/CoatWeight.h) from this
    // Hp, the continuous twins of a grid run's, to the last bit: known as
    // far as the colour's density and solids are given (WithCoatWeights).
    double CoatWeight = 0;  // g/m2
    double DryCoatWeight = 0;
    bool densityGiven = false;
    bool solidsGiven = false;
};

// Each stored as a double: Q = U * Hp in cm2/s, then every value scaled
// as DisplayValue scales a run's.
ContinuousFigures ContinuousFiguresOf(const RunParameters& parameters, const ContinuousSolution& solution,
                                      UnitMode unit);

// Which result figure each continuous figure stands for.
struct ContinuousFigureRow {
    Figure figure;
    double ContinuousFigures::*value;
};
inline constexpr ContinuousFigureRow ContinuousFigureRows[] = {
    {Figure::Q, &ContinuousFigures::Q},
    {Figure::Hp, &ContinuousFigures::Hp},
    {Figure::Pmax, &ContinuousFigures::Pmax},
    {Figure::xPmax, &ContinuousFigures::xPmax},
    {Figure::Load, &ContinuousFigures::Load},
    {Figure::CoatWeight, &ContinuousFigures::CoatWeight},
    {Figure::DryCoatWeight, &ContinuousFigures::DryCoatWeight},
};

constexpr bool HasContinuousFigure(Figure figure) {
    for (const ContinuousFigureRow& row : ContinuousFigureRows) {
        if (row.figure == figure) return true;
    }
    return false;
}

// Every design target can be solved for on the continuous solution.
constexpr bool EveryDesignTargetIsContinuous() {
    for (const FigureDescription& d : Figures) {
        if (IsDesignTarget(d.figure) && !HasContinuousFigure(d.figure)) return false;
    }
    return true;
}
static_assert(EveryDesignTargetIsContinuous());

// The continuous value of `figure`; nothing for a figure without one
// (HpRatio, the continuous twins themselves), or for a coat weight whose
// colour properties were not given.
std::optional<double> ContinuousValueOf(const ContinuousFigures& figures, Figure figure);

}  // namespace vantrel
