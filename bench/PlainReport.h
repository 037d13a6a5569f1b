#pragma once
#include <string>

#include "model/RunState.h"

namespace vantrel::bench::plain {

// The three writing phases of the report in their plain form (see
// PlainReport.cpp): the same bytes as WriteConditions, WriteResultsHeader
// and WriteResults.
bool WriteConditionsPlain(const RunState& state, const std::string& fileName);
bool WriteResultsHeaderPlain(const RunState& state, const std::string& fileName);
bool WriteResultsPlain(RunState& state, const std::string& fileName);

}  // namespace vantrel::bench::plain
