#pragma once

namespace vantrel {

// Sets the program's decimal separator from the system's regional settings
// as Qt reads them; called at start and whenever those settings change.
void TakeDecimalSeparatorFromSystem();

}  // namespace vantrel
