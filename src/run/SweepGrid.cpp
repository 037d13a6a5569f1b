/*
 * Turns sweep definitions into axes of values and numbers the points of their grid. An axis is
 * either a list, whose texts are kept as written, or a range, whose values are computed on demand
 * from start, step and count. The grid stores no points: it splits a point's index into one
 * position per axis and asks each axis for its text there. Both kinds of axis hand out text, so a
 * swept value is read like a typed one.
 */
#include "run/SweepGrid.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>


namespace vantrel {

namespace {

// How close to a whole number of steps the stop must lie to count as
// reached: far above the rounding of texts read at working precision, far
// below any step a user means.
constexpr long double StopTolerance = 1e-9L;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<long double> ParseFiniteNumber(std::string_view text, NumberStyle style) {
    const std::optional<long double> value = ParseNumber(text, style);
    // Finiteness is tested as a double, so 1e400 is refused even where long double can hold it.
    if (!value || !std::isfinite(static_cast<double>(*value))) return std::nullopt;
    return value;
}

std::vector<std::string> SplitList(std::string_view definition, NumberStyle style) {
    // With a decimal comma only the semicolon separates: "1,5;2" is then the two items 1,5 and 2.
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
    // The last item has no separator after it. Empty items are kept, so an empty definition gives
    // one empty text.
    items.push_back(item);
    return items;
}

}  // namespace

SweepAxis SweepAxis::Parse(std::string_view name, std::string_view definition, NumberStyle style) {
    SweepAxis axis;
    axis.style_ = style;
    if (definition.find(':') == std::string_view::npos) {
        // Items are not parsed here; a text that is no number stays in the list as it is.
        axis.items_ = SplitList(definition, style);
        return axis;
    }
    const std::string prefix = std::string(name) + ": ";
    const std::size_t first = definition.find(':');
    const std::size_t second = definition.find(':', first + 1);
    std::optional<long double> start, stop, step;
    // Exactly two colons are needed; otherwise the three values stay empty and the error below
    // covers that case too.
    if (second != std::string_view::npos && definition.find(':', second + 1) == std::string_view::npos) {
        start = ParseFiniteNumber(definition.substr(0, first), style);
        stop = ParseFiniteNumber(definition.substr(first + 1, second - first - 1), style);
        step = ParseFiniteNumber(definition.substr(second + 1), style);
    }
    if (!start || !stop || !step) {
        throw SweepUsageError(prefix + Quoted(definition) + " is not a range start:stop:step of three numbers");
    }
    if (*step == 0) throw SweepUsageError(prefix + "the step of " + Quoted(definition) + " is zero");
    // Signed, so a falling range works: 10:0:-2 gives -10 / -2 = 5 steps.
    const long double steps = (*stop - *start) / *step;
    // Grows with the number of steps, as the rounding error of the quotient does.
    const long double tolerance = StopTolerance * std::fmax(1.0L, std::fabs(steps));
    // A start equal to the stop gives 0 steps and passes as a single point.
    if (!(steps > -tolerance)) {
        throw SweepUsageError(prefix + "the step of " + Quoted(definition) + " leads away from its stop");
    }
    // For 0:1:0.1 a quotient just under 10 still counts as 10, giving 11 points; 0:1:0.3 gives
    // 3.33, so 3 steps and 4 points, the last at 0.9.
    const long double whole = std::floor(steps + tolerance);
    // Compared before the cast to an integer, which a huge quotient would not fit.
    if (whole + 1 > MaxSweepPoints) {
        throw SweepUsageError(prefix + Quoted(definition) + " has more than " + std::to_string(MaxSweepPoints) +
                              " points");
    }
    axis.isRange_ = true;
    axis.start_ = *start;
    axis.step_ = *step;
    axis.stop_ = static_cast<double>(*stop);
    axis.count_ = static_cast<std::uint64_t>(whole) + 1;
    axis.endsAtStop_ = std::fabs(steps - whole) <= tolerance;
    return axis;
}

SweepAxis SweepAxis::FromTexts(std::vector<std::string> texts, NumberStyle style) {
    SweepAxis axis;
    axis.style_ = style;
    axis.items_ = std::move(texts);
    return axis;
}

double SweepAxis::RangeValue(std::uint64_t k) const {
    // The last point is the stop as it was read, not start plus steps, which could miss it by a
    // rounding error.
    if (endsAtStop_ && k + 1 == count_) return stop_;
    // Multiplied out from the start, so rounding does not build up from point to point.
    return static_cast<double>(start_ + static_cast<long double>(k) * step_);
}

std::string SweepAxis::Text(std::uint64_t k) const {
    if (!isRange_) return items_[k];
    char buffer[32];
    // 17 significant digits are enough to identify any double, and the longest such text, 24
    // characters, fits the buffer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, RangeValue(k), std::chars_format::general, 17).ptr;
    return WithSeparator(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), style_);
}

SweepGrid::SweepGrid(std::array<SweepAxis, InputFieldCount> axes) : axes_(std::move(axes)) {
    for (const SweepAxis& axis : axes_) {
        // Dividing the limit, rather than multiplying the sizes, keeps the test itself from
        // overflowing.
        if (axis.Size() > MaxSweepPoints / pointCount_) {
            throw SweepUsageError("the sweep has more than " + std::to_string(MaxSweepPoints) + " points");
        }
        pointCount_ *= axis.Size();
    }
}

InputTexts SweepGrid::PointTexts(std::uint64_t index) const {
    InputTexts texts;
    // The last field varies fastest. If the last two axes have 2 and 3 values and the others one,
    // index 4 takes position 4 % 3 = 1 on the last axis, then 4 / 3 = 1 gives position 1 on the
    // one before.
    for (int field = InputFieldCount - 1; field >= 0; --field) {
        const std::uint64_t size = axes_[field].Size();
        texts[field] = axes_[field].Text(index % size);
        index /= size;
    }
    return texts;
}

}  // namespace vantrel
