#include "report/CsvFields.h"

#include <charconv>

namespace vantrel {

void AppendCsvNumber(std::string& out, double value) {
    // to_chars ignores the C locale, so the point stays "." under any
    // setting; without a precision it writes the shortest text that reads
    // back to the same double.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendCsvText(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace vantrel
