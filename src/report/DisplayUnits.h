#pragma once
// The Python module still includes this name; the header is now quantities/DisplayUnits.h.
#include "quantities/DisplayUnits.h"
