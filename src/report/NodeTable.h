#pragma once
#include <string>

#include "model/RunState.h"
#include "report/CsvFile.h"

namespace vantrel {

// The node table of a solved run as CSV, for plotting in other programs: a
// header line, then one row per node 0..N with x, H, P, P/Pmax, dP/dx and
// V0..V10 in the run's unit (the report's scale factors, each product
// stored as a double), and the blade load carried from the upstream end to
// x in N/m (BladeLoadToNode; the last row holds the run's load), every
// number as the shortest text that reads back to its double.

std::string NodeTableHeader(UnitMode unit);

// One row of node i, without the line end.
void AppendNodeTableRow(const RunState& state, int i, std::string& row);

// The whole table: header and N + 1 rows, each line ended by CR LF.
std::string NodeTableText(const RunState& state);

// Writes the table to a file, replacing it. False when the file cannot be
// created or written completely.
bool SaveNodeTable(const RunState& state, const std::string& fileName);

// Writes the table to an open CSV file (standard output too) in blocks of
// whole rows, and closes it: empty, or why the writing failed.
std::string SaveNodeTableTo(CsvFile& file, const RunState& state);

}  // namespace vantrel
