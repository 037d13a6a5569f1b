#pragma once
#include <string>

#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel::reference {

// The three writing phases of the report in their plain form (see
// PlainReport.cpp): the same bytes as WriteConditions, WriteResultsHeader
// and WriteResults.
bool WriteConditionsPlain(const RunState& state, const std::string& path, NumberStyle style);
bool WriteResultsHeaderPlain(const RunState& state, const std::string& path);
bool WriteResultsPlain(RunState& state, const std::string& path, NumberStyle style);

}  // namespace vantrel::reference
