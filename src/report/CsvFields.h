#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// Fields of the program's CSV files (RFC 4180: "," between fields, CR LF
// after every line). Numbers always use "." whatever the regional setting,
// so that the files read the same everywhere.

inline constexpr std::string_view CsvLineEnd = "\r\n";

// The shortest text that reads back to the same double:
// AppendCsvNumber(s, 0.1) appends "0.1"; 5.0 appends "5"; 1e-5 "1e-05".
void AppendCsvNumber(std::string& out, double value);

// A text field, quoted when it holds a comma, a quote or a line break:
// AppendCsvText(s, "a, b") appends "\"a, b\"".
void AppendCsvText(std::string& out, std::string_view text);

}  // namespace vantrel
