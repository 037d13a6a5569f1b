#pragma once
#include <string>

#include "model/RunContext.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "report/ReportHold.h"

namespace vantrel {

// The report is written in three phases, each opening and closing the file
// at `path`, so that it is closed while the solver runs and keeps the
// finished phases when a later step fails. Each returns false when the file
// cannot be opened (nothing is written then) and throws RunError on a write
// or close error; a scaled value too large for a double raises the run's
// overflow. Each phase builds its lines in one buffer. Numbers are written
// in `style`, the unit follows state.Unit. A run passes its `hold` of the
// file (ReportHold), which keeps other writers out between the phases, and
// may ask for the system's error code of an open that failed (`openError`).

// Creates the file (or empties it) and writes the operating conditions.
bool WriteConditions(const RunState& state, const std::string& path, NumberStyle style,
                     const ReportHold* hold = nullptr, int* openError = nullptr);

// Appends the results title and the two heading lines.
bool WriteResultsHeader(const RunState& state, const std::string& path, const ReportHold* hold = nullptr,
                        int* openError = nullptr);

// Appends one row per node and the summary; sets xPmaxMm in millimetre
// mode. On a large grid the later rows are formatted on the context's
// worker, when it has a free one, while the earlier ones are written.
bool WriteResults(RunState& state, const std::string& path, NumberStyle style, RunContext& context,
                  const ReportHold* hold = nullptr, int* openError = nullptr);

// One table row of node i, without the line end, appended to `row`.
void AppendNodeRow(const RunState& state, int i, std::string& row, NumberStyle style);

// Summary line 0..3 appended to `line`.
void AppendSummaryLine(const RunState& state, int which, std::string& line, NumberStyle style);

// The four summary lines, as WriteResults writes them.
void BuildSummary(const RunState& state, std::string lines[4], NumberStyle style);

}  // namespace vantrel
