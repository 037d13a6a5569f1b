#pragma once
#include <ostream>

namespace vantrel {

// Flushes what a command printed; when it could not all be written (a full
// device, a closed stream, a pipe whose reader has gone) says so on `err`
// and returns false, so that the program does not report success for a
// summary nobody received.
bool SummaryReachedStandardOutput(std::ostream& out, std::ostream& err);

}  // namespace vantrel
