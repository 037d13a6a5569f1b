#pragma once
#include <ostream>

#include "continuous/ModelDesign.h"

namespace vantrel {

// Prints a design for a model's figure: the solutions, each as the option
// text that reproduces it with the model's blocks as `run` prints them, or
// the range the scan reaches. Returns the exit code: 0 solved, 4 out of
// reach, 1 and 3 when no point of the range could be solved (refused,
// failed).
int PrintModelDesign(const DesignRequest& request, const ModelDesignOutcome& outcome, std::ostream& out,
                     std::ostream& err);

}  // namespace vantrel
