#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// A sweep larger than this is refused: ten million points run for hours
// and their CSV fills gigabytes, so anything beyond is a typing error.
inline constexpr std::uint64_t MaxSweepPoints = 10'000'000;

// A sweep that cannot be laid out: the message says which input and why.
class SweepUsageError : public std::runtime_error {
public:
    explicit SweepUsageError(const std::string& message) : std::runtime_error(message) {}
};

// The values one input takes in a sweep, as the texts that its points read:
//   "text"            one point, the text as it stands;
//   "a,b,c" / "a;b;c" one point per item, each item as it stands ("," does
//                     not separate items while "," is the decimal separator);
//   "start:stop:step" start + k * step for k = 0, 1, ... while stop is not
//                     passed; a stop reached within rounding is the last point.
// Numbers are read with the sweep's decimal separator, as every input is.
// A range point is start + k * step formed in decimal from the typed texts
// (2:11:0.3 gives "2", "2.3", "2.6", ...), and its text is what the point runs.
// Only texts of more than 30 digits or with far exponents are formed at
// working precision instead, stored as a double and written with 17
// significant digits, which read back to that double.
class SweepAxis {
public:
    // Throws SweepUsageError for a range that is not three numbers, has a
    // step of zero or one leading away from stop, or has too many points.
    // `name` opens the messages.
    static SweepAxis Parse(std::string_view name, std::string_view definition, NumberStyle style);

    // One point per text, each as it stands: the axis of a caller that
    // already holds its values as texts (the Python module).
    static SweepAxis FromTexts(std::vector<std::string> texts, NumberStyle style);

    std::uint64_t Size() const { return isRange_ ? count_ : items_.size(); }
    std::string Text(std::uint64_t k) const;

    // The value of range point k, as stored (ranges only).
    double RangeValue(std::uint64_t k) const;

private:
    NumberStyle style_;
    bool isRange_ = false;
    std::vector<std::string> items_;
    long double start_ = 0;
    long double step_ = 0;
    double stop_ = 0;
    std::uint64_t count_ = 0;
    bool endsAtStop_ = false;
    // The decimal form: value = mantissa x 10^decimalExponent_.
    bool decimal_ = false;
    __int128 decimalStart_ = 0;
    __int128 decimalStep_ = 0;
    __int128 decimalStop_ = 0;
    int decimalExponent_ = 0;
};

// The Cartesian product of the six axes, in input order: the first input
// (bead width) varies slowest and the last (viscosity) fastest. Axes of
// inputs beyond the six (a continuous model's, which the caller names) may
// follow them, in the caller's order, and vary faster still.
class SweepGrid {
public:
    // Throws SweepUsageError when the product has more than MaxSweepPoints.
    explicit SweepGrid(std::array<SweepAxis, InputFieldCount> axes, std::vector<SweepAxis> furtherAxes = {});

    std::uint64_t PointCount() const { return pointCount_; }
    InputTexts PointTexts(std::uint64_t index) const;
    // The texts of the further axes at the point, in their order.
    std::vector<std::string> FurtherTexts(std::uint64_t index) const;

private:
    std::array<SweepAxis, InputFieldCount> axes_;
    std::vector<SweepAxis> furtherAxes_;
    std::uint64_t furtherPoints_ = 1;  // the further axes' product: each point of the six axes spans this many
    std::uint64_t pointCount_ = 1;
};

}  // namespace vantrel
