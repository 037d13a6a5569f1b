#pragma once
// The Python module still includes this name; the header is now quantities/UnitSuffix.h.
#include "quantities/UnitSuffix.h"
