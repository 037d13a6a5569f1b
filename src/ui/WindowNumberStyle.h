#pragma once
#include "numbertext/NumberText.h"

namespace vantrel {

// The window's number style: the decimal separator of the system's
// regional settings, one value for the whole program. The window reads it
// at start and again whenever those settings change, and hands it to every
// run and conversion as an argument.
NumberStyle WindowNumberStyle();

// Takes the style from the system's regional settings as Qt reads them.
void TakeNumberStyleFromSystem();

// For tests: sets the style as a change of the settings would.
void SetWindowNumberStyle(NumberStyle style);

}  // namespace vantrel
