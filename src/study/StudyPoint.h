#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "numbertext/NumberText.h"
#include "quantities/ColourInputs.h"
#include "quantities/InputTexts.h"
#include "quantities/RunFigures.h"
#include "run/SolveConditions.h"

namespace vantrel {

// What a run of one point of a parameter study ended with.
enum class StudyStatus { Pending, Solved, Refused, Failed };

// One point of a study: its six inputs in the study's unit (NaN for a text
// that is no number) and, once run, what the run gave.
struct StudyPoint {
    std::array<double, InputFieldCount> inputs{};
    StudyStatus status = StudyStatus::Pending;
    std::string message;  // the refusal or error; empty when solved
    RunFigures figures;   // when solved
    // A continuous model's part of the point (empty without one): the
    // values of its inputs that the study varies, in the sweep's order, and
    // its quantities' values (none where it was refused or failed), in the
    // order of SweepModels::quantities.
    std::vector<double> modelInputs;
    std::vector<std::optional<double>> modelValues;
    std::string modelStatus;  // "ok" or why not
};

// The point of the texts (read in `style`) whose headless run left `state`
// and `outcome`, with the coat weights of `colour`. A bead wholly on the land
// counts as solved: P/Pmax has no value there, but its figures are exact
// (Hp = H0 / 2, no pressure, no load).
StudyPoint StudyPointOf(const InputTexts& texts, NumberStyle style, const RunState& state,
                        const ConditionsOutcome& outcome, const ColourProperties& colour = {});

}  // namespace vantrel
