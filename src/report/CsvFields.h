#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// Fields of the program's CSV files (RFC 4180: "," between fields, CR LF
// after every line). Numbers always use "." whatever the regional setting,
// so that the files read the same everywhere.

inline constexpr std::string_view CsvLineEnd = "\r\n";

// 17 significant digits, trailing zeros dropped: enough for the text to
// read back to the same double.
// AppendCsvNumber(s, 0.1) appends "0.10000000000000001"; 5.0 appends "5".
void AppendCsvNumber(std::string& out, double value);

// A text field, quoted when it holds a comma, a quote or a line break:
// AppendCsvText(s, "a, b") appends "\"a, b\"".
void AppendCsvText(std::string& out, std::string_view text);

}  // namespace vantrel
