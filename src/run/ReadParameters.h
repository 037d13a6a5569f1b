#pragma once
#include <array>
#include <functional>
#include <string>

#include "model/RunState.h"
#include "run/RunHost.h"

namespace vantrel {

// The six input texts in the order the run reads them (InputField).
using InputTexts = std::array<std::string, InputFieldCount>;

// The conversion that every run makes of its input texts, whoever supplies
// them: ParseNumber in the order L, H0, ht, theta, U, mu, each value stored
// before the next text is asked for; in millimetre mode L, H0, ht and U are
// multiplied by the extended 0.1 before they are stored. Returns false at
// the first text that is not a number or whose value does not fit a double
// (the values stored before it stay), and when the stored conditions do
// not fit the model (ParametersFitModel). Shows nothing.
bool ReadParameters(RunParameters& parameters, UnitMode unit,
                    const std::function<std::string(InputField)>& textOf);

}  // namespace vantrel
