#pragma once
#include <string>

#include "model/RunState.h"

namespace vantrel {

// The report is written in three phases, each opening and closing the file,
// so that it is closed while the solver runs and keeps the finished phases
// when a later step fails. Each returns false when the file cannot be
// opened (nothing is written then) and throws RunError on a write or close
// error; a scaled value too large for a double raises the run's overflow.

// Creates the file (or empties it) and writes the operating conditions.
bool WriteConditions(const RunState& state, const std::string& fileName);

// Appends the results title and the two heading lines.
bool WriteResultsHeader(const RunState& state, const std::string& fileName);

// Appends one row per node and the summary; sets xPmaxMm in millimetre mode.
bool WriteResults(RunState& state, const std::string& fileName);

// One table row of node i, without the line end.
void AppendNodeRow(const RunState& state, int i, std::string& row);

// The four summary lines; sets xPmaxMm in millimetre mode.
void BuildSummary(RunState& state, std::string lines[4]);

}  // namespace vantrel
