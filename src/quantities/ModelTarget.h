#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "numbertext/NumberText.h"
#include "quantities/ModelQuantities.h"

namespace vantrel {

// A target value of a continuous model's figure, typed as NAME=VALUE with
// the name of the model quantity table ("blade-hp=12um",
// "blade-coat-weight=15g/m2"): the value in the run's unit, or with any
// unit of the quantity's kind, as a grid figure's target reads it.
struct ModelTarget {
    ModelQuantity quantity;
    double value = 0;  // in the run's unit, stored as a double; may be infinite
};

struct ModelTargetReading {
    std::optional<ModelTarget> target;
    // Why a unit does not fit the quantity; empty when the text names no
    // model quantity.
    std::string problem;
};

ModelTargetReading ReadModelTarget(std::string_view text, UnitMode unit, NumberStyle style);

}  // namespace vantrel
