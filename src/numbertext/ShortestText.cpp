#include "numbertext/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace vantrel {

namespace {

// Seventeen significant digits tell every pair of doubles apart, and
// ParseNumber's extended result lies far closer to the text than half a
// double's unit, so the fallback always ends by then.
constexpr int MaxSignificantDigits = 17;

std::string InStyle(const char* first, const char* last, NumberStyle style) {
    std::string text(first, last);
    for (char& c : text) {
        if (c == '.') c = style.decimalSeparator;
    }
    return text;
}

bool ReadsBack(const std::string& text, NumberStyle style, double value) {
    const std::optional<long double> parsed = ParseNumber(text, style);
    if (!parsed) return false;
    const double stored = static_cast<double>(*parsed);
    // Bit for bit: -0 must come back as -0.
    return std::memcmp(&stored, &value, sizeof value) == 0;
}

}  // namespace

std::string ShortestText(double value, NumberStyle style) {
    if (!std::isfinite(value)) return {};
    char buffer[64];
    // The shortest text that reads back under correct rounding to double;
    // ParseNumber rounds twice (to extended, then to double), which can
    // differ when the text lies next to a halfway point.
    std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text = InStyle(buffer, shortest.ptr, style);
    if (ReadsBack(text, style, value)) return text;
    for (int digits = 1; digits <= MaxSignificantDigits; ++digits) {
        const std::to_chars_result r =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        text = InStyle(buffer, r.ptr, style);
        if (ReadsBack(text, style, value)) return text;
    }
    return text;
}

std::string SignificantText(double value, int digits, NumberStyle style) {
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return InStyle(buffer, r.ptr, style);
}

}  // namespace vantrel
