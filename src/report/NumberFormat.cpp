#include "report/NumberFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "report/DecimalSeparator.h"
#include "report/ExactDecimalDigits.h"

namespace vantrel {

namespace {

constexpr std::int16_t InfinityExponent = 32767;
constexpr std::int16_t NaNExponent = -32768;
constexpr int MaxDigits = 18;
constexpr int NoDecimalsLimit = 9999;

enum class ValueKind { Zero, Finite, Infinity, NaN };

struct ExtendedBits {
    ValueKind kind;
    bool negative;
};

// The value is classified from its bits, not by comparisons: a comparison
// or a load of a signalling NaN or of an x87 unsupported encoding raises
// the invalid flag, and these routines run inside fault-checked code.
ExtendedBits Classify(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof raw);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, raw, 8);
    std::memcpy(&signAndExponent, raw + 8, 2);
    const bool negative = (signAndExponent & 0x8000u) != 0;
    const unsigned exponent = signAndExponent & 0x7FFFu;
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == 0x7FFF) {
        const bool infinity = integerBit && (significand << 1) == 0;
        return {infinity ? ValueKind::Infinity : ValueKind::NaN, negative};
    }
    if (exponent == 0) {
        return {significand == 0 ? ValueKind::Zero : ValueKind::Finite, negative};
    }
    // An unnormal (biased exponent set, integer bit clear) is no number to
    // the x87: treat it like the NaN it would turn into.
    return {integerBit ? ValueKind::Finite : ValueKind::NaN, negative};
}

ExtendedBits Classify(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t exponent = (bits >> 52) & 0x7FFu;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) return {fraction == 0 ? ValueKind::Infinity : ValueKind::NaN, negative};
    if (exponent == 0 && fraction == 0) return {ValueKind::Zero, negative};
    return {ValueKind::Finite, negative};
}

DecimalDigits Zero(int exponent) {
    DecimalDigits d;
    d.exponent = static_cast<std::int16_t>(exponent);
    return d;
}

int ClampPrecision(int precision) { return std::clamp(precision, 2, MaxDigits); }

// Hands out the digits of a DecimalDigits in order, then zeros.
class DigitCursor {
public:
    explicit DigitCursor(const DecimalDigits& d) : d_(d) {}
    char Next() { return position_ < d_.length ? d_.digitString[position_++] : '0'; }
    bool Remaining() const { return position_ < d_.length; }
    void AppendRest(std::string& text) {
        text.append(d_.digitString + position_, d_.digitString + d_.length);
        position_ = d_.length;
    }

private:
    const DecimalDigits& d_;
    int position_ = 0;
};

void AppendExponentDigits(std::string& text, int exponent, int minimumDigits) {
    char buffer[8];
    int count = 0;
    unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    do {
        buffer[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = count; i < minimumDigits; ++i) text.push_back('0');
    while (count > 0) text.push_back(buffer[--count]);
}

void WriteGeneral(std::string& text, const DecimalDigits& d, int precision,
                  int exponentDigits, char separator) {
    DigitCursor cursor(d);
    const int e = d.exponent;
    if (e > precision || e < -3) {
        text.push_back(cursor.Next());
        if (cursor.Remaining()) {
            text.push_back(separator);
            cursor.AppendRest(text);
        }
        text.push_back('E');
        if (e - 1 < 0) text.push_back('-');
        AppendExponentDigits(text, e - 1, exponentDigits);
    } else if (e <= 0) {
        text.push_back('0');
        if (d.length > 0) {
            text.push_back(separator);
            text.append(static_cast<std::size_t>(-e), '0');
            cursor.AppendRest(text);
        }
    } else {
        for (int i = 0; i < e; ++i) text.push_back(cursor.Next());
        if (cursor.Remaining()) {
            text.push_back(separator);
            cursor.AppendRest(text);
        }
    }
}

void WriteExponent(std::string& text, const DecimalDigits& d, int precision,
                   int exponentDigits, char separator) {
    DigitCursor cursor(d);
    text.push_back(cursor.Next());
    text.push_back(separator);
    for (int i = 1; i < precision; ++i) text.push_back(cursor.Next());
    text.push_back('E');
    // Zero has no leading digit to place: its exponent is written as +0.
    const int e = d.length == 0 ? 0 : d.exponent - 1;
    text.push_back(e >= 0 ? '+' : '-');
    AppendExponentDigits(text, e, exponentDigits);
}

void WriteFixed(std::string& text, const DecimalDigits& d, int digits, char separator) {
    DigitCursor cursor(d);
    const int e = d.exponent;
    digits = std::min(digits, MaxDigits);
    if (e <= 0) {
        text.push_back('0');
    } else {
        for (int i = 0; i < e; ++i) text.push_back(cursor.Next());
    }
    if (digits > 0) {
        text.push_back(separator);
        int place = 0;
        if (e < 0) {
            const int zeros = std::min(-e, digits);
            text.append(static_cast<std::size_t>(zeros), '0');
            place = zeros;
        }
        for (; place < digits; ++place) text.push_back(cursor.Next());
    }
}

}  // namespace

DecimalDigits ToDecimalDigits(long double value, int precision, int decimals) {
    const ExtendedBits bits = Classify(value);
    switch (bits.kind) {
        case ValueKind::Zero: return Zero(0);
        case ValueKind::Infinity: {
            DecimalDigits d = Zero(InfinityExponent);
            d.negative = bits.negative;
            return d;
        }
        case ValueKind::NaN: return Zero(NaNExponent);
        case ValueKind::Finite: break;
    }
    precision = ClampPrecision(precision);

    const long double magnitude = bits.negative ? -value : value;
    const Digits18 exact = ExactDecimalDigits18(magnitude);
    int e = exact.exponent;

    // How many leading digits survive: bounded by the decimal places asked
    // for and by the significant digits. Beyond +-9999 places every finite
    // extended value gives the same answer, and the sum cannot overflow.
    int r = e + std::clamp(decimals, -NoDecimalsLimit, NoDecimalsLimit);
    if (r < 0) return Zero(0);
    r = std::min(r, precision);

    char digits[MaxDigits];
    std::memcpy(digits, exact.digits, sizeof digits);
    int length = MaxDigits;
    if (r < MaxDigits) {
        length = r;
        // Halves go away from zero on the 18-digit string.
        if (exact.digits[r] >= '5') {
            int i = r - 1;
            while (i >= 0 && digits[i] == '9') --i;
            if (i < 0) {
                digits[0] = '1';
                length = 1;
                ++e;
            } else {
                ++digits[i];
                length = i + 1;
            }
        }
    }
    while (length > 0 && digits[length - 1] == '0') --length;

    DecimalDigits d = Zero(e);
    if (length > 0) {
        d.negative = bits.negative;
        std::memcpy(d.digitString, digits, static_cast<std::size_t>(length));
        d.digitString[length] = '\0';
        d.length = length;
    }
    return d;
}

std::string FormatNumber(long double value, NumberForm form, int precision, int digits) {
    precision = ClampPrecision(precision);
    const int decimals = form == NumberForm::Fixed ? digits : NoDecimalsLimit;
    const DecimalDigits d = ToDecimalDigits(value, precision, decimals);

    if (d.exponent == InfinityExponent) return d.negative ? "-INF" : "INF";
    if (d.exponent == NaNExponent) return "NAN";

    // A fixed value with more integer digits than the precision can show
    // falls back to exponent notation, with digits as its exponent width.
    if (form != NumberForm::Exponent && d.exponent > precision) form = NumberForm::General;

    std::string text;
    text.reserve(32);
    if (d.negative) text.push_back('-');
    const char separator = DecimalSeparator();
    const int exponentDigits = (digits >= 0 && digits <= 4) ? digits : 0;
    switch (form) {
        case NumberForm::General: WriteGeneral(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Exponent: WriteExponent(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Fixed: WriteFixed(text, d, digits, separator); break;
    }
    return text;
}

std::string NumberToText(long double value) {
    return FormatNumber(value, NumberForm::General, 15, 0);
}

std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value) {
    // A signalling NaN would raise the invalid flag on its way to extended
    // precision; it is written as any NaN is.
    const long double extended = Classify(value).kind == ValueKind::NaN
                                     ? std::numeric_limits<long double>::quiet_NaN()
                                     : static_cast<long double>(value);
    std::string text = FormatNumber(extended, NumberForm::Fixed, width, digits);
    // Only texts of 3 characters or more are aligned; none is ever cut.
    if (text.size() >= 3 && text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace vantrel
