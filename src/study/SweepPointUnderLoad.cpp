#include "study/SweepPointUnderLoad.h"

#include <cmath>
#include <optional>

#include "model/InputValidation.h"
#include "study/ContinuousGapForLoad.h"
#include "study/LoadControlledGap.h"

namespace vantrel {

namespace {

constexpr int GapField = static_cast<int>(InputField::MinimumGap);

// What the search found, whichever it solved on.
struct FoundGap {
    GapForLoadStatus status = GapForLoadStatus::Found;
    InputTexts texts;
    std::string message;
    InputRefusal refusal;
    CalculationFault fault = CalculationFault::None;
    std::string likelyCause;
    std::string notCarried;  // NotCarried: the loads the range carries
};

template <typename Outcome>
FoundGap FoundOf(const Outcome& outcome, const GapForLoadRequest& request) {
    FoundGap found;
    found.status = outcome.status;
    found.texts = outcome.texts;
    found.message = outcome.message;
    found.refusal = outcome.refusal;
    found.fault = outcome.fault;
    found.likelyCause = outcome.likelyCause;
    if (outcome.status == GapForLoadStatus::NotCarried) {
        found.notCarried = NotCarriedText(outcome, request.unit, request.load, request.style);
    }
    return found;
}

}  // namespace

SweepPointUnderLoad SolveUnderLoad(RunState& state, UnitMode unit, const InputTexts& pointTexts, NumberStyle style,
                                   SolveOn on, RunContext& context) {
    SweepPointUnderLoad point;
    point.texts = pointTexts;
    point.texts[GapField].clear();
    // A load that is no number is refused as `run --load` refuses it.
    const std::string& loadText = pointTexts[GapField];
    const std::optional<long double> parsed = ParseNumber(loadText, style);
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        point.outcome.status = ConditionsStatus::InputRefused;
        point.outcome.message = InputNotProperMessage;
        return point;
    }
    const GapForLoadRequest request{unit, pointTexts, load, style};
    const FoundGap found = on == SolveOn::Grid ? FoundOf(FindGapForLoad(state, request, context), request)
                                               : FoundOf(FindContinuousGapForLoad(request), request);
    switch (found.status) {
        case GapForLoadStatus::Found: break;
        case GapForLoadStatus::NotCarried:
            point.notCarried = true;
            point.outcome.status = ConditionsStatus::InputRefused;
            point.outcome.message = found.notCarried;
            return point;
        case GapForLoadStatus::InputRefused:
            point.outcome.status = ConditionsStatus::InputRefused;
            point.outcome.message = found.message;
            point.outcome.refusal = found.refusal;
            return point;
        case GapForLoadStatus::Failed:
            point.outcome.status = ConditionsStatus::Failed;
            point.outcome.message = found.message;
            point.outcome.fault = found.fault;
            point.outcome.likelyCause = found.likelyCause;
            return point;
    }
    // The grid run of the found text, on either road: the search on the grid
    // ended with it already, but one road for both keeps the row the run of
    // its texts whatever a search leaves in the state.
    point.texts = found.texts;
    point.outcome = SolveConditions(state, unit, point.texts, style, context, ProfileUse::FiguresOnly);
    return point;
}

}  // namespace vantrel
