#pragma once
#include <optional>
#include <string>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// Why a run's texts were refused, for the line that follows "Input data is
// not proper, try again!": the input, its text and the reason, e.g.
// {SurfaceSpeed, "fast", "not a number"} or {BladeAngle, "90", "the blade
// angle must be at least 0 and below 90"}.
struct InputRefusal {
    InputField field = InputField::BeadWidth;
    std::string text;
    std::string why;
};

// Reads the texts as a run does and names the first one it refuses;
// nothing when the run would take them all.
std::optional<InputRefusal> ExplainInputRefusal(UnitMode unit, const InputTexts& texts, NumberStyle style);

}  // namespace vantrel
