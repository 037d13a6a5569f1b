#pragma once
// The Python module still includes this name; the header is now quantities/RunFigures.h.
#include "quantities/RunFigures.h"
