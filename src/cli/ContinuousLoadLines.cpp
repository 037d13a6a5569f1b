/*
 * Lays out a small text table that sets a run's grid figures beside their continuous twins, under
 * one line giving the gap. The rows are gathered first, since a column's width is known only once
 * every row exists; they are then padded and returned without line ends.
 */
#include "cli/ContinuousLoadLines.h"

#include <algorithm>
#include <array>

#include "quantities/Figures.h"

namespace vantrel {

std::vector<std::string> ContinuousLoadLines(const RunFigures& figures, const std::string& gapText, UnitMode unit,
                                             NumberStyle style) {
    using Row = std::array<std::string, 4>;
    std::vector<Row> rows{{"At that gap", "on the continuous solution", "on the grid", "grid against continuous"}};
    for (const FigureDescription& d : Figures) {
        // A coat weight only where the colour gives it.
        if (!d.continuous || !FigureKnown(figures, d.figure)) continue;
        const double grid = FigureValue(figures, d.figure);
        const double continuous = FigureValue(figures, *d.continuous);
        // The continuous value is the base of the difference: 0.3 continuous and 0.322709 on the
        // grid give +7.6 % in the last cell.
        rows.push_back({CsvHeaderOf(d.figure, unit), SignificantText(continuous, 6, style),
                        SignificantText(grid, 6, style), PercentText(RelativeDifference(grid, continuous), style)});
    }
    // Columns three spaces apart, each as wide as its widest cell; the last
    // one unpadded.
    std::array<std::size_t, 3> widths{};
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    std::vector<std::string> lines;
    lines.push_back(std::string("Minimum Gap H0 for the load on the continuous solution (") +
                    RunUnitOf(UnitKind::Length, unit) + ")  =  " + gapText);
    for (const Row& row : rows) {
        std::string line;
        // A width is never less than its cell's size, so the unsigned subtraction cannot wrap.
        for (std::size_t c = 0; c < widths.size(); ++c) line += row[c] + std::string(widths[c] - row[c].size() + 3, ' ');
        lines.push_back(line + row.back());
    }
    return lines;
}

}  // namespace vantrel
