#pragma once
#include <string>

#include "model/RunState.h"
#include "report/ExactDecimalDigits.h"

namespace vantrel {

// The report is written in three phases, each opening and closing the file,
// so that it is closed while the solver runs and keeps the finished phases
// when a later step fails. Each returns false when the file cannot be
// opened (nothing is written then) and throws RunError on a write or close
// error; a scaled value too large for a double raises the run's overflow.
// Each phase builds its lines in one buffer, the only memory it takes.
// The digit generator is the program's own unless a benchmark passes the
// printf form to measure against.

// Creates the file (or empties it) and writes the operating conditions.
bool WriteConditions(const RunState& state, const std::string& fileName,
                     DigitGenerator generator = ExactDecimalSignificand);

// Appends the results title and the two heading lines.
bool WriteResultsHeader(const RunState& state, const std::string& fileName);

// Appends one row per node and the summary; sets xPmaxMm in millimetre mode.
bool WriteResults(RunState& state, const std::string& fileName, DigitGenerator generator = ExactDecimalSignificand);

// One table row of node i, without the line end, appended to `row`.
void AppendNodeRow(const RunState& state, int i, std::string& row,
                   DigitGenerator generator = ExactDecimalSignificand);

// Summary line 0..3 appended to `line`; line 3 sets xPmaxMm in millimetre
// mode.
void AppendSummaryLine(RunState& state, int which, std::string& line,
                       DigitGenerator generator = ExactDecimalSignificand);

// The four summary lines; sets xPmaxMm in millimetre mode.
void BuildSummary(RunState& state, std::string lines[4]);

}  // namespace vantrel
