/*
 * Turns the header fields of a sweep CSV into column positions. Names are compared with the texts
 * of CsvHeaderOf and LoadAskedCsvHeader, which SweepCsvHeader also writes with. The unit mode must
 * be settled first, because a name is looked up under one mode; a single pass then places the
 * columns, and the checks for missing ones follow. Apart from the status, columns may stand in any
 * order.
 */
#include "study/SweepCsvLayout.h"

#include "quantities/Inputs.h"
#include "study/SweepRow.h"

namespace vantrel {

namespace {

// Must stay equal to the literal that ends SweepCsvHeader, or written files would no longer open.
constexpr const char* StatusName = "status";

// What a header name is under one unit mode.
enum class ColumnKind { Unknown, Input, Figure, LoadAsked, Status };
struct Column {
    ColumnKind kind = ColumnKind::Unknown;
    int index = 0;  // of the input or figure
};

// Compares the whole header text, unit included, so an input named in the other unit comes back as
// Unknown.
Column ColumnNamed(const std::string& name, UnitMode unit) {
    for (const InputDescription& d : Inputs) {
        if (name == CsvHeaderOf(d.field, unit)) return {ColumnKind::Input, static_cast<int>(d.field)};
    }
    for (const FigureDescription& d : Figures) {
        if (name == CsvHeaderOf(d.figure, unit)) return {ColumnKind::Figure, static_cast<int>(d.figure)};
    }
    if (name == LoadAskedCsvHeader(unit)) return {ColumnKind::LoadAsked, 0};
    if (name == StatusName) return {ColumnKind::Status, 0};
    return {};
}

int InputsNamed(const std::vector<std::string>& names, UnitMode unit) {
    int found = 0;
    for (const std::string& name : names) found += ColumnNamed(name, unit).kind == ColumnKind::Input;
    return found;
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

// `error` is written only on refusal; on success it keeps what the caller had in it.
std::optional<SweepCsvLayout> ReadSweepCsvLayout(const std::vector<std::string>& names, std::string& error) {
    const std::string notASweep = "The first line is not the header of a sweep: ";
    // The inputs' columns tell the unit; names without a unit fit either.
    const int mm = InputsNamed(names, UnitMode::Millimetre);
    const int cm = InputsNamed(names, UnitMode::Centimetre);
    SweepCsvLayout layout;
    // The majority wins, so a stray column in the other unit is the one refused below. A tie, such
    // as 0 to 0, is read as millimetres.
    layout.unit = cm > mm ? UnitMode::Centimetre : UnitMode::Millimetre;
    layout.columnCount = static_cast<int>(names.size());
    // Inputs need flags of their own: their positions start at 0, which is also a valid column.
    // For figures the empty optional serves as the flag.
    std::array<bool, InputFieldCount> inputSeen{};
    bool statusSeen = false;
    for (int c = 0; c < layout.columnCount; ++c) {
        const Column column = ColumnNamed(names[c], layout.unit);
        // Counted from 1 for the reader: index 0 is "column 1".
        const std::string place = "column " + std::to_string(c + 1) + ", " + Quoted(names[c]) + ", ";
        bool twice = false;
        switch (column.kind) {
            case ColumnKind::Unknown:
                error = notASweep + place + "is none of a sweep's columns in " +
                        (layout.unit == UnitMode::Millimetre ? "mm" : "cm");
                return std::nullopt;
            case ColumnKind::Input:
                twice = inputSeen[column.index];
                inputSeen[column.index] = true;
                layout.inputs[column.index] = c;
                break;
            case ColumnKind::Figure:
                twice = layout.figures[column.index].has_value();
                layout.figures[column.index] = c;
                break;
            case ColumnKind::LoadAsked:
                twice = layout.loadAsked.has_value();
                layout.loadAsked = c;
                break;
            case ColumnKind::Status:
                twice = statusSeen;
                statusSeen = true;
                layout.status = c;
                break;
        }
        if (twice) {
            error = notASweep + place + "stands twice";
            return std::nullopt;
        }
    }
    // An empty header passes the loop untouched and is refused here. Absent figures or load asked
    // are no error and stay without a position.
    for (const InputDescription& d : Inputs) {
        if (!inputSeen[static_cast<int>(d.field)]) {
            error = notASweep + "it has no column " + Quoted(CsvHeaderOf(d.field, layout.unit));
            return std::nullopt;
        }
    }
    // The status is the last field, as every version writes it: a message
    // may hold commas, and only the quoting keeps them in it.
    if (!statusSeen || layout.status != layout.columnCount - 1) {
        // With 20 columns the status must stand at index 19.
        error = notASweep + "it does not end with the column \"status\"";
        return std::nullopt;
    }
    return layout;
}

}  // namespace vantrel
