#include "study/SweepGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "model/FloatFault.h"

namespace vantrel {

namespace {

// How close to a whole number of steps the stop must lie to count as
// reached: far above the rounding of texts read at working precision, far
// below any step a user means.
constexpr long double StopTolerance = 1e-9L;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<long double> ParseFiniteNumber(std::string_view text, NumberStyle style) {
    const std::optional<long double> value = ParseNumber(text, style);
    if (!value || !std::isfinite(static_cast<double>(*value))) return std::nullopt;
    return value;
}

std::vector<std::string> SplitList(std::string_view definition, NumberStyle style) {
    const bool commaSeparates = style.decimalSeparator != ',';
    std::vector<std::string> items;
    std::string item;
    for (char c : definition) {
        if (c == ';' || (c == ',' && commaSeparates)) {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(item);
    return items;
}

// A number typed as decimal digits: mantissa x 10^exponent, exact, so
// that range points can be formed in decimal from the typed start and
// step (2:11:0.3 gives 2, 2.3, 2.6, ...) instead of in binary.
struct TypedDecimal {
    __int128 mantissa = 0;
    int exponent = 0;
    int digits = 0;  // of the mantissa, at least 1
};

// The same grammar as ParseNumber; nothing for a number whose digits do not
// fit 30 places or whose exponent lies far out, which the range then forms
// in binary as before.
std::optional<TypedDecimal> ParseTypedDecimal(std::string_view text, char separator) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (at(i) == ' ') ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';
    TypedDecimal d;
    bool any = false;
    bool afterSeparator = false;
    for (;; ++i) {
        const char c = at(i);
        if (c >= '0' && c <= '9') {
            any = true;
            if (d.mantissa == 0 && c == '0') {
                if (afterSeparator) --d.exponent;
                continue;
            }
            if (d.digits >= 30) return std::nullopt;
            d.mantissa = d.mantissa * 10 + (c - '0');
            ++d.digits;
            if (afterSeparator) --d.exponent;
        } else if (c == separator && !afterSeparator) {
            afterSeparator = true;
            any = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == '+' || at(i) == '-') negativeExponent = at(i++) == '-';
        int exponent = 0;
        while (at(i) >= '0' && at(i) <= '9') {
            exponent = exponent * 10 + (at(i++) - '0');
            if (exponent > 400) return std::nullopt;
        }
        d.exponent += negativeExponent ? -exponent : exponent;
    }
    while (at(i) == ' ') ++i;
    if (i != text.size()) return std::nullopt;
    if (d.digits == 0) d.digits = 1;
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

__int128 TimesPowerOfTen(__int128 value, int exponent) {
    for (int k = 0; k < exponent; ++k) value *= 10;
    return value;
}

// mantissa x 10^exponent as the text a user would type, with the style's
// separator: "2.3", "-0.25", "1500", "1e-300".
std::string DecimalText(__int128 mantissa, int exponent, char separator) {
    const bool negative = mantissa < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(mantissa) : mantissa;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text = negative ? "-" : "";
    const int length = static_cast<int>(digits.size());
    if (exponent >= 0 && exponent <= 20) {
        text += digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else if (exponent < 0 && -exponent <= 20) {
        const int point = length + exponent;
        if (point > 0) {
            text += digits.substr(0, static_cast<std::size_t>(point)) + separator + digits.substr(static_cast<std::size_t>(point));
        } else {
            text += std::string("0") + separator + std::string(static_cast<std::size_t>(-point), '0') + digits;
        }
    } else {
        text += digits + "e" + std::to_string(exponent);
    }
    return text;
}

}  // namespace

SweepAxis SweepAxis::Parse(std::string_view name, std::string_view definition, NumberStyle style) {
    // A range's arithmetic may overflow (1e3000:9:1) or underflow: in an
    // environment of its own, so that the caller's flags and control words
    // come back as they were, whether the range is taken or refused.
    const FloatEnvironmentScope environment;
    SweepAxis axis;
    axis.style_ = style;
    if (definition.find(':') == std::string_view::npos) {
        axis.items_ = SplitList(definition, style);
        return axis;
    }
    const std::string prefix = std::string(name) + ": ";
    const std::size_t first = definition.find(':');
    const std::size_t second = definition.find(':', first + 1);
    std::optional<long double> start, stop, step;
    if (second != std::string_view::npos && definition.find(':', second + 1) == std::string_view::npos) {
        start = ParseFiniteNumber(definition.substr(0, first), style);
        stop = ParseFiniteNumber(definition.substr(first + 1, second - first - 1), style);
        step = ParseFiniteNumber(definition.substr(second + 1), style);
    }
    if (!start || !stop || !step) {
        throw SweepUsageError(prefix + Quoted(definition) + " is not a range start:stop:step of three numbers");
    }
    if (*step == 0) throw SweepUsageError(prefix + "the step of " + Quoted(definition) + " is zero");
    const long double steps = (*stop - *start) / *step;
    const long double tolerance = StopTolerance * std::fmax(1.0L, std::fabs(steps));
    if (!(steps > -tolerance)) {
        throw SweepUsageError(prefix + "the step of " + Quoted(definition) + " leads away from its stop");
    }
    const long double whole = std::floor(steps + tolerance);
    if (whole + 1 > MaxSweepPoints) {
        throw SweepUsageError(prefix + Quoted(definition) + " has more than " + std::to_string(MaxSweepPoints) +
                              " points");
    }
    axis.isRange_ = true;
    axis.start_ = *start;
    axis.step_ = *step;
    axis.stop_ = static_cast<double>(*stop);
    axis.count_ = static_cast<std::uint64_t>(whole) + 1;
    // A last point that lies within the tolerance of the stop, on either
    // side, is the stop itself, so that no point lies beyond it (`whole`
    // may exceed `steps` by up to the tolerance); the first point is always
    // the start, however close the stop.
    axis.endsAtStop_ = whole >= 1 && steps - whole <= tolerance;
    // Points in decimal where the typed start, step and stop allow it.
    const char separator = style.decimalSeparator;
    const auto startDecimal = ParseTypedDecimal(definition.substr(0, first), separator);
    const auto stopDecimal = ParseTypedDecimal(definition.substr(first + 1, second - first - 1), separator);
    const auto stepDecimal = ParseTypedDecimal(definition.substr(second + 1), separator);
    if (startDecimal && stopDecimal && stepDecimal) {
        const int exponent = std::min({startDecimal->exponent, stepDecimal->exponent, stopDecimal->exponent});
        const int startShift = startDecimal->exponent - exponent;
        const int stepShift = stepDecimal->exponent - exponent;
        const int stopShift = stopDecimal->exponent - exponent;
        // 30 digits times at most 10^7 points stay far inside 128 bits.
        if (startDecimal->digits + startShift <= 30 && stepDecimal->digits + stepShift <= 30 &&
            stopDecimal->digits + stopShift <= 30) {
            axis.decimal_ = true;
            axis.decimalStart_ = TimesPowerOfTen(startDecimal->mantissa, startShift);
            axis.decimalStep_ = TimesPowerOfTen(stepDecimal->mantissa, stepShift);
            axis.decimalStop_ = TimesPowerOfTen(stopDecimal->mantissa, stopShift);
            axis.decimalExponent_ = exponent;
        }
    }
    return axis;
}

SweepAxis SweepAxis::FromTexts(std::vector<std::string> texts, NumberStyle style) {
    SweepAxis axis;
    axis.style_ = style;
    axis.items_ = std::move(texts);
    return axis;
}

double SweepAxis::RangeValue(std::uint64_t k) const {
    const FloatEnvironmentScope environment;
    if (decimal_) {
        const std::optional<long double> value = ParseNumber(Text(k), style_);
        return value ? static_cast<double>(*value) : 0.0;
    }
    if (endsAtStop_ && k + 1 == count_) return stop_;
    return static_cast<double>(start_ + static_cast<long double>(k) * step_);
}

std::string SweepAxis::Text(std::uint64_t k) const {
    if (!isRange_) return items_[k];
    if (decimal_) {
        // A stop reached within rounding is the last point, as typed.
        const __int128 point = endsAtStop_ && k + 1 == count_
                                   ? decimalStop_
                                   : decimalStart_ + static_cast<__int128>(k) * decimalStep_;
        return DecimalText(point, decimalExponent_, style_.decimalSeparator);
    }
    const FloatEnvironmentScope environment;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, RangeValue(k), std::chars_format::general, 17).ptr;
    return WithSeparator(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), style_);
}

SweepGrid::SweepGrid(std::array<SweepAxis, InputFieldCount> axes, std::vector<SweepAxis> furtherAxes)
    : axes_(std::move(axes)), furtherAxes_(std::move(furtherAxes)) {
    const auto include = [this](const SweepAxis& axis) {
        if (axis.Size() > MaxSweepPoints / pointCount_) {
            throw SweepUsageError("the sweep has more than " + std::to_string(MaxSweepPoints) + " points");
        }
        pointCount_ *= axis.Size();
    };
    for (const SweepAxis& axis : furtherAxes_) include(axis);
    furtherPoints_ = pointCount_;
    for (const SweepAxis& axis : axes_) include(axis);
}

std::vector<std::string> SweepGrid::FurtherTexts(std::uint64_t index) const {
    std::vector<std::string> texts(furtherAxes_.size());
    for (std::size_t k = furtherAxes_.size(); k-- > 0;) {
        const std::uint64_t size = furtherAxes_[k].Size();
        texts[k] = furtherAxes_[k].Text(index % size);
        index /= size;
    }
    return texts;
}

InputTexts SweepGrid::PointTexts(std::uint64_t index) const {
    InputTexts texts;
    index /= furtherPoints_;
    for (int field = InputFieldCount - 1; field >= 0; --field) {
        const std::uint64_t size = axes_[field].Size();
        texts[field] = axes_[field].Text(index % size);
        index /= size;
    }
    return texts;
}

}  // namespace vantrel
