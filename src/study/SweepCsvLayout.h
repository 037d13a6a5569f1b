#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "quantities/Figures.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// Where the columns of a sweep CSV stand, read from its header by the names
// the input and figure tables give them (CsvHeaderOf), so that the file of
// an earlier version opens too: one written before the continuous solution's
// columns or the coat weights lacks them, and its figures of them have no
// value.
struct SweepCsvLayout {
    UnitMode unit = UnitMode::Millimetre;
    std::array<int, InputFieldCount> inputs{};
    std::array<std::optional<int>, FigureCount> figures{};  // none: not in the file
    std::optional<int> loadAsked;  // a sweep under a load
    int status = 0;
    int columnCount = 0;

    bool Holds(Figure figure) const { return figures[static_cast<int>(figure)].has_value(); }
};

// The layout of a header's fields, or nothing, with in `error` why they are
// not a sweep's header: a column that is none of a sweep's (or of another
// unit than the inputs'), one that stands twice, an input missing, or no
// status at the end. Every input and the status are needed; figures may be
// missing.
std::optional<SweepCsvLayout> ReadSweepCsvLayout(const std::vector<std::string>& names, std::string& error);

}  // namespace vantrel
