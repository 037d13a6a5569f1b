#pragma once
#include <QString>

#include "numbertext/NumberText.h"

namespace vantrel {

// A list of three angles as a study field takes it under `style`:
// "30,45,60", or "30;45;60" where "," is the decimal separator.
QString StudyListExample(NumberStyle style);

// What the empty study view says, with that list.
QString StudyListHint(NumberStyle style);

}  // namespace vantrel
