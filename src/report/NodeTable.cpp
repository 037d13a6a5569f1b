#include "report/NodeTable.h"

#include <cstdio>

#include "model/BladeLoad.h"
#include "report/CsvFields.h"

namespace vantrel {

namespace {

// The report's millimetre factors: 10 for lengths and speeds, the extended
// value nearest to 0.1 for the gradient (Pa/cm to Pa/mm).
constexpr long double Ten = 10;
constexpr long double Tenth = 0.1L;

// Each value is stored as a double before it is written, as the report does.
void AppendField(std::string& row, long double value, bool first = false) {
    if (!first) row += ',';
    AppendCsvNumber(row, static_cast<double>(value));
}

void AppendRow(const RunState& state, int i, double loadToX, std::string& row) {
    const NodeProfiles& n = state.Nodes;
    const bool mm = state.Unit == UnitMode::Millimetre;
    const long double lengthScale = mm ? Ten : 1;
    const long double gradientScale = mm ? Tenth : 1;
    AppendField(row, n.x[i] * lengthScale, true);
    AppendField(row, n.H[i] * lengthScale);
    AppendField(row, n.P[i]);
    AppendField(row, n.PRatio[i]);
    AppendField(row, n.dPdx[i] * gradientScale);
    for (int k = 0; k < VelocityPoints; ++k) AppendField(row, n.V[i][k] * lengthScale);
    AppendField(row, loadToX);
}

}  // namespace

std::string NodeTableHeader(UnitMode unit) {
    const bool mm = unit == UnitMode::Millimetre;
    const std::string length = mm ? " (mm)" : " (cm)";
    const std::string speed = mm ? " (mm/s)" : " (cm/s)";
    std::string header = "x" + length + ",H" + length + ",P (Pa),P/Pmax,dP/dx" + (mm ? " (Pa/mm)" : " (Pa/cm)");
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
        if (i > 0) load.Add(state.Nodes, i - 1);
        AppendRow(state, i, load.Value(), text);
        text += CsvLineEnd;
    }
    return text;
}

bool SaveNodeTable(const RunState& state, const std::string& fileName) {
    const std::string text = NodeTableText(state);
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace vantrel
