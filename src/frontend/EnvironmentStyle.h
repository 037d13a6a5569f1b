#pragma once
#include "numbertext/NumberText.h"

namespace vantrel {

// The number style of the user's regional settings (on POSIX systems as
// the C library reads them from the environment: LC_ALL, LC_NUMERIC, LANG;
// on Windows the user's Region setting). Leaves the C library's own number
// conversions at "C": the programs write and read numbers only through
// their own routines.
NumberStyle NumberStyleFromEnvironment();

}  // namespace vantrel
