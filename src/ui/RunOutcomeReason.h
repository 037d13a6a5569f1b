#pragma once
#include <optional>
#include <string>

#include "model/RunState.h"
#include "run/CalculationRun.h"
#include "quantities/InputTexts.h"

namespace vantrel {

struct ConvertedText;

// What the window says after a run's own box has closed: the reason in
// English, the same the command line prints on the line after the box's
// message, and the control it concerns. The window's only use of the run's
// explanations is here.
struct OutcomeReason {
    std::string text;                   // empty: nothing to say
    std::optional<InputField> field;    // the input field to mark
    bool saveName = false;              // the "Save File Name" field is at fault
};

// After RunCalculation with `request` on `state`.
OutcomeReason ReasonForRun(const RunOutcome& outcome, const RunRequest& request);

// After a unit switch that converted nothing because `field` failed;
// `kept` is the unit that stays.
OutcomeReason ReasonForUnitSwitch(InputField field, const ConvertedText& failure, UnitMode kept);

}  // namespace vantrel
