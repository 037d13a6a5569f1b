#pragma once
#include <string>

#include "model/InputValidation.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// Why a run's texts were refused, for the line that follows "Input data is
// not proper, try again!": the input, its text and the reason, e.g.
// {SurfaceSpeed, "fast", "not a number"} or {BladeAngle, "90", "the blade
// angle must be at least 0 and below 90"}. ReadParameters gives it where
// it refuses.
struct InputRefusal {
    InputField field = InputField::BeadWidth;
    std::string text;
    std::string why;

    bool operator==(const InputRefusal&) const = default;
};

// The refusal of conditions that were all read as numbers but that the
// model does not take (`misfit` is not None), in the run's unit.
InputRefusal MisfitRefusal(ModelMisfit misfit, const RunParameters& parameters, const InputTexts& texts,
                           UnitMode unit, NumberStyle style);

}  // namespace vantrel
