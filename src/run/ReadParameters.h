#pragma once
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "run/InputRefusal.h"

namespace vantrel {

// The conversion that every run makes of its input texts: ParseNumber in
// the order L, H0, ht, theta, U, mu, each value stored before the next text
// is read; in millimetre mode L, H0, ht and U are multiplied by the
// extended 0.1 before they are stored. Returns false at the first text
// that is not a number or whose value does not fit a double (the values
// stored before it stay), and when the stored conditions do not fit the
// model (MisfitOf); `refusal`, when given, then says which input and why.
bool ReadParameters(RunParameters& parameters, UnitMode unit, const InputTexts& texts, NumberStyle style,
                    InputRefusal* refusal = nullptr);

}  // namespace vantrel
