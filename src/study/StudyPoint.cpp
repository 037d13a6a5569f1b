/*
 * Turns one run's outcome into the record a study keeps: the inputs as numbers, a status, and
 * either the figures with coat weights or the run's message. The inputs are filled in whatever the
 * outcome, so a refused point still shows where it lies.
 */
#include "study/StudyPoint.h"

#include <cmath>
#include <limits>
#include <optional>

#include "quantities/CoatWeight.h"

namespace vantrel {

StudyPoint StudyPointOf(const InputTexts& texts, NumberStyle style, const RunState& state,
                        const ConditionsOutcome& outcome, const ColourProperties& colour) {
    StudyPoint point;
    for (int i = 0; i < InputFieldCount; ++i) {
        const std::optional<long double> value = ParseNumber(texts[i], style);
        const double stored = value ? static_cast<double>(*value) : std::numeric_limits<double>::quiet_NaN();
        // Text that is no number and a value beyond double's range both become NaN, so a stored
        // input is either finite or NaN.
        point.inputs[i] = std::isfinite(stored) ? stored : std::numeric_limits<double>::quiet_NaN();
    }
    switch (outcome.status) {
        case ConditionsStatus::Solved:
            point.status = StudyStatus::Solved;
            point.figures = WithCoatWeights(FiguresOf(state), state.Unit, colour);
            return point;
        case ConditionsStatus::InputRefused: point.status = StudyStatus::Refused; break;
        case ConditionsStatus::Failed:
            // Such a run counts as solved: its figures are kept and its message is dropped.
            if (outcome.failedOnlyInPressureRatio) {
                point.status = StudyStatus::Solved;
                point.figures = WithCoatWeights(FiguresOf(state), state.Unit, colour);
                return point;
            }
            point.status = StudyStatus::Failed;
            break;
    }
    point.message = outcome.message;
    return point;
}

}  // namespace vantrel
