#pragma once
#include <string>

namespace vantrel::platform {

// The decimal separator of the user's regional settings, as the system
// writes it (possibly several bytes, possibly empty). Leaves the C
// library's own number conversions locale-free.
std::string RegionalDecimalSeparator();

}  // namespace vantrel::platform
