#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/Figures.h"
#include "quantities/UnitSuffix.h"

namespace vantrel {

// A target value of a result figure, typed as NAME=VALUE ("hp=10.4um",
// "pmax = 1.5kPa", "load=0.3"): the value in the run's unit, or with any
// unit of the figure's kind (quantities/UnitSuffix.h).
struct FigureTarget {
    Figure figure = Figure::Hp;
    double value = 0;  // in the run's unit, stored as a double; may be infinite (1e4000)
};

struct FigureTargetReading {
    std::optional<FigureTarget> target;
    // Why a unit does not fit the figure ("m/s is a speed; hp takes mm, cm,
    // um, µm or m"); empty when the text is simply no target.
    std::string problem;
};

// Only the figures that `accepted` takes are targets.
FigureTargetReading ReadFigureTarget(std::string_view text, bool (*accepted)(Figure), UnitMode unit,
                                     NumberStyle style);

// A target's value alone, for a figure already chosen (the study window's
// target field): "12 um", "0.012".
SuffixedValue ReadFigureValue(Figure figure, std::string_view text, UnitMode unit, NumberStyle style);

}  // namespace vantrel
