/*
 * Turns a solved run into CSV text and saves it through a CsvFile. The whole table is formed in
 * memory first, with one running load sum carried from row to row, while a single row asked for
 * alone gets its load from BladeLoadToNode. Saving then hands the text over in blocks that end at
 * a line end, which is what lets CsvFile cut back to whole rows.
 */
#include "report/NodeTable.h"

#include <cstdio>

#include "model/BladeLoad.h"
#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"
#include "report/CsvFields.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

// Each value is stored as a double before it is written.
void AppendField(std::string& row, double value, bool first = false) {
    if (!first) row += ',';
    AppendCsvNumber(row, value);
}

void AppendRow(const RunState& state, int i, double loadToX, std::string& row) {
    const NodeProfiles& n = state.Nodes;
    const DisplayUnits& units = UnitsOf(state.Unit);
    AppendField(row, DisplayValue(n.x[i], units.lengthFactor), true);
    AppendField(row, DisplayValue(n.H[i], units.lengthFactor));
    AppendField(row, n.P[i]);
    AppendField(row, n.PRatio[i]);
    AppendField(row, DisplayValue(n.dPdx[i], units.gradientFactor));
    // Speeds take the length factor: cm/s to mm/s is the same power of ten as cm to mm.
    for (int k = 0; k < VelocityPoints; ++k) AppendField(row, DisplayValue(n.V[i][k], units.lengthFactor));
    AppendField(row, loadToX);
}

}  // namespace

std::string NodeTableHeader(UnitMode unit) {
    const DisplayUnits& units = UnitsOf(unit);
    const std::string length = std::string(" (") + units.length + ")";
    const std::string speed = std::string(" (") + units.speed + ")";
    std::string header = "x" + length + ",H" + length + ",P (Pa),P/Pmax,dP/dx (" + units.gradient + ")";
    for (int k = 0; k < VelocityPoints; ++k) header += ",V" + std::to_string(k) + speed;
    // The blade load carried between the upstream end and x: the last row
    // holds the run's load.
    header += ",Load to x (N/m)";
    return header;
}

void AppendNodeTableRow(const RunState& state, int i, std::string& row) {
    AppendRow(state, i, BladeLoadToNode(state.Nodes, i), row);
}

std::string NodeTableText(const RunState& state) {
    std::string text = NodeTableHeader(state.Unit);
    text += CsvLineEnd;
    BladeLoadSum load;
    for (int i = 0; i <= state.Nodes.N; ++i) {
        // Step i - 1 is added before row i is written, so row 0 shows the sum before any addition
        // and row N the sum after N of them.
        if (i > 0) load.Add(state.Nodes, i - 1);
        AppendRow(state, i, load.Value(), text);
        text += CsvLineEnd;
    }
    return text;
}

std::string SaveNodeTableTo(CsvFile& file, const RunState& state) {
    const std::string text = NodeTableText(state);
    // Blocks of whole rows, so that a full disk leaves whole rows.
    constexpr std::size_t BlockBytes = 65536;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = rest.size();
        if (end > BlockBytes) {
            // The search accepts a line end that starts at byte 65536 at the latest, so a block
            // holds at most 65538 bytes. Without a line end in that range the rest goes out in one
            // piece.
            const std::size_t lineEnd = rest.rfind(CsvLineEnd, BlockBytes);
            end = lineEnd == std::string_view::npos ? rest.size() : lineEnd + CsvLineEnd.size();
        }
        if (const int error = file.Write(rest.substr(0, end)); error != 0) return SystemErrorDescription(error);
        rest.remove_prefix(end);
    }
    if (const int error = file.Close(); error != 0) return SystemErrorDescription(error);
    return {};
}

bool SaveNodeTable(const RunState& state, const std::string& fileName) {
    CsvFile file;
    // Open would take "-" as standard output, so the name is refused here first.
    if (fileName == "-" || !file.Open(fileName)) return false;
    return SaveNodeTableTo(file, state).empty();
}

}  // namespace vantrel
