#include "report/ShortestText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "report/ParseNumber.h"

namespace vantrel {

namespace {

// Seventeen significant digits tell every pair of doubles apart, and
// ParseNumber's extended result lies far closer to the text than half a
// double's unit, so the fallback always ends by then.
constexpr int MaxSignificantDigits = 17;

std::string WithSeparator(const char* first, const char* last, char separator) {
    std::string text(first, last);
    for (char& c : text) {
        if (c == '.') c = separator;
    }
    return text;
}

bool ReadsBack(const std::string& text, char separator, double value) {
    const std::optional<long double> parsed = ParseNumber(text, separator);
    if (!parsed) return false;
    const double stored = static_cast<double>(*parsed);
    // Bit for bit: -0 must come back as -0.
    return std::memcmp(&stored, &value, sizeof value) == 0;
}

}  // namespace

std::string ShortestText(double value, char separator) {
    if (!std::isfinite(value)) return {};
    char buffer[64];
    // The shortest text that reads back under correct rounding to double;
    // ParseNumber rounds twice (to extended, then to double), which can
    // differ when the text lies next to a halfway point.
    std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text = WithSeparator(buffer, shortest.ptr, separator);
    if (ReadsBack(text, separator, value)) return text;
    for (int digits = 1; digits <= MaxSignificantDigits; ++digits) {
        const std::to_chars_result r =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        text = WithSeparator(buffer, r.ptr, separator);
        if (ReadsBack(text, separator, value)) return text;
    }
    return text;
}

std::string SignificantText(double value, int digits, char separator) {
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return WithSeparator(buffer, r.ptr, separator);
}

}  // namespace vantrel
