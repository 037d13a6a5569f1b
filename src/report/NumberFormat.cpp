#include "report/NumberFormat.h"

#include <algorithm>
#include <array>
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

constexpr auto PowersOfTen = [] {
    std::array<std::uint64_t, MaxDigits + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// n / 10^k for 1 <= k <= 18. Each case divides by a constant, which the
// compiler turns into a multiplication: a 64-bit division by a variable
// costs more than the rest of the rounding step together.
std::uint64_t DivideByPowerOfTen(std::uint64_t n, int k) {
    switch (k) {
        case 1: return n / 10u;
        case 2: return n / 100u;
        case 3: return n / 1000u;
        case 4: return n / 10000u;
        case 5: return n / 100000u;
        case 6: return n / 1000000u;
        case 7: return n / 10000000u;
        case 8: return n / 100000000u;
        case 9: return n / 1000000000u;
        case 10: return n / 10000000000u;
        case 11: return n / 100000000000u;
        case 12: return n / 1000000000000u;
        case 13: return n / 10000000000000u;
        case 14: return n / 100000000000000u;
        case 15: return n / 1000000000000000u;
        case 16: return n / 10000000000000000u;
        case 17: return n / 100000000000000000u;
        default: return n / 1000000000000000000u;
    }
}

constexpr auto DigitPairs = [] {
    struct Table {
        char text[200];
    } table{};
    for (int i = 0; i < 100; ++i) {
        table.text[2 * i] = static_cast<char>('0' + i / 10);
        table.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

enum class ValueKind { Zero, Finite, Infinity, NaN };

// A value in the extended layout, read from its bits: no comparison and no
// x87 load, which would raise the invalid flag for a signalling NaN or an
// unsupported encoding, and these routines run inside fault-checked code.
struct ExtendedFields {
    std::uint64_t significand;
    int biasedExponent;
    bool negative;
};

ExtendedFields FieldsOf(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof raw);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, raw, 8);
    std::memcpy(&signAndExponent, raw + 8, 2);
    return {significand, signAndExponent & 0x7FFF, (signAndExponent & 0x8000u) != 0};
}

// A double's exact extended value, formed in integers: going through an
// x87 register stores ten bytes that the next eight-byte read of them
// waits for, longer than the conversion takes.
ExtendedFields FieldsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    if (exponent == 0x7FF) {
        // An infinity keeps a bare integer bit; a NaN keeps fraction bits.
        return {IntegerBit | fraction << 11 | (fraction != 0 ? IntegerBit >> 1 : 0), 0x7FFF, negative};
    }
    if (exponent == 0) {
        if (fraction == 0) return {0, 0, negative};
        // A subnormal double is a normal extended value.
        const int shift = __builtin_clzll(fraction);
        return {fraction << shift, 16383 + 63 - 1074 - shift, negative};
    }
    return {IntegerBit | fraction << 11, exponent - 1023 + 16383, negative};
}

ValueKind KindOf(const ExtendedFields& f) {
    const bool integerBit = (f.significand >> 63) != 0;
    if (f.biasedExponent == 0x7FFF) {
        const bool infinity = integerBit && (f.significand << 1) == 0;
        return infinity ? ValueKind::Infinity : ValueKind::NaN;
    }
    if (f.biasedExponent == 0) return f.significand == 0 ? ValueKind::Zero : ValueKind::Finite;
    // An unnormal (biased exponent set, integer bit clear) is no number to
    // the x87: treat it like the NaN it would turn into.
    return integerBit ? ValueKind::Finite : ValueKind::NaN;
}

int ClampPrecision(int precision) { return std::clamp(precision, 2, MaxDigits); }

// Writes the text of one number at a place the caller has made room at.
class TextCursor {
public:
    explicit TextCursor(char* out) : start_(out), end_(out) {}
    void push_back(char c) { *end_++ = c; }
    void append(std::size_t count, char c) {
        std::memset(end_, c, count);
        end_ += count;
    }
    void append(const char* first, const char* last) {
        std::memcpy(end_, first, static_cast<std::size_t>(last - first));
        end_ += last - first;
    }
    std::size_t size() const { return static_cast<std::size_t>(end_ - start_); }

private:
    char* start_;
    char* end_;
};

// Hands out the digits of a DecimalDigits in order, then zeros.
class DigitCursor {
public:
    explicit DigitCursor(const DecimalDigits& d) : d_(d) {}
    char Next() { return position_ < d_.length ? d_.digitString[position_++] : '0'; }
    bool Remaining() const { return position_ < d_.length; }
    void AppendRest(TextCursor& text) {
        text.append(d_.digitString + position_, d_.digitString + d_.length);
        position_ = d_.length;
    }

private:
    const DecimalDigits& d_;
    int position_ = 0;
};

void AppendExponentDigits(TextCursor& text, int exponent, int minimumDigits) {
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

void WriteGeneral(TextCursor& text, const DecimalDigits& d, int precision,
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

void WriteExponent(TextCursor& text, const DecimalDigits& d, int precision,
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

void WriteFixed(TextCursor& text, const DecimalDigits& d, int digits, char separator) {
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

namespace {

// Sets d as the zero of the given exponent.
void SetZero(DecimalDigits& d, int exponent) {
    d.exponent = static_cast<std::int16_t>(exponent);
    d.negative = false;
    d.length = 0;
    d.digitString[0] = '\0';
}

// ToDecimalDigits into the caller's d: filled in place, field by field, so
// that no copy of the whole record follows.
void RoundToDigits(const ExtendedFields& value, int precision, int decimals, DigitGenerator generator,
                   DecimalDigits& d) {
    switch (KindOf(value)) {
        case ValueKind::Zero: return SetZero(d, 0);
        case ValueKind::Infinity:
            SetZero(d, InfinityExponent);
            d.negative = value.negative;
            return;
        case ValueKind::NaN: return SetZero(d, NaNExponent);
        case ValueKind::Finite: break;
    }
    precision = ClampPrecision(precision);

    const DecimalSignificand exact = generator({value.significand, value.biasedExponent});
    int e = exact.exponent;

    // How many leading digits survive: bounded by the decimal places asked
    // for and by the significant digits. Beyond +-9999 places every finite
    // extended value gives the same answer, and the sum cannot overflow.
    int r = e + std::clamp(decimals, -NoDecimalsLimit, NoDecimalsLimit);
    if (r < 0) return SetZero(d, 0);
    r = std::min(r, precision);

    std::uint64_t kept = exact.digits;
    int length = MaxDigits;
    if (r < MaxDigits) {
        // Halves go away from zero on the 18-digit string: the first digit
        // dropped is 5 or more when the dropped part reaches half a unit.
        const std::uint64_t unit = PowersOfTen[MaxDigits - r];
        kept = DivideByPowerOfTen(exact.digits, MaxDigits - r);
        length = r;
        if (exact.digits - kept * unit >= unit / 2) {
            ++kept;
            if (kept == PowersOfTen[r]) {
                // A carry out of the first digit leaves the single digit 1.
                kept = 1;
                length = 1;
                ++e;
            }
        }
    }
    while (length > 0 && kept % 10 == 0) {
        kept /= 10;
        --length;
    }

    SetZero(d, e);
    if (length > 0) {
        d.negative = value.negative;
        d.length = length;
        d.digitString[length] = '\0';
        int i = length;
        for (; i >= 2; i -= 2) {
            std::memcpy(d.digitString + i - 2, DigitPairs.text + 2 * (kept % 100), 2);
            kept /= 100;
        }
        if (i == 1) d.digitString[0] = static_cast<char>('0' + kept);
    }
}

}  // namespace

DecimalDigits ToDecimalDigits(long double value, int precision, int decimals, DigitGenerator generator) {
    DecimalDigits d;
    RoundToDigits(FieldsOf(value), precision, decimals, generator, d);
    return d;
}

namespace {

std::size_t WriteFields(char* out, const ExtendedFields& value, NumberForm form, int precision, int digits,
                        DigitGenerator generator) {
    precision = ClampPrecision(precision);
    const int decimals = form == NumberForm::Fixed ? digits : NoDecimalsLimit;
    DecimalDigits d;
    RoundToDigits(value, precision, decimals, generator, d);

    TextCursor text(out);
    // An infinity or a NaN is its word in every form.
    if (d.exponent == InfinityExponent || d.exponent == NaNExponent) {
        const char* word = d.exponent == NaNExponent ? "NAN" : d.negative ? "-INF" : "INF";
        text.append(word, word + std::strlen(word));
        return text.size();
    }

    // A fixed value with more integer digits than the precision can show
    // falls back to exponent notation, with digits as its exponent width.
    if (form != NumberForm::Exponent && d.exponent > precision) form = NumberForm::General;

    if (d.negative) text.push_back('-');
    const char separator = DecimalSeparator();
    const int exponentDigits = (digits >= 0 && digits <= 4) ? digits : 0;
    switch (form) {
        case NumberForm::General: WriteGeneral(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Exponent: WriteExponent(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Fixed: WriteFixed(text, d, digits, separator); break;
    }
    return text.size();
}

}  // namespace

std::size_t WriteNumber(char* out, long double value, NumberForm form, int precision, int digits,
                        DigitGenerator generator) {
    return WriteFields(out, FieldsOf(value), form, precision, digits, generator);
}

std::size_t WriteNumber(char* out, double value, NumberForm form, int precision, int digits,
                        DigitGenerator generator) {
    return WriteFields(out, FieldsOf(value), form, precision, digits, generator);
}

std::string FormatNumber(long double value, NumberForm form, int precision, int digits, DigitGenerator generator) {
    char text[MaxNumberText];
    return std::string(text, WriteNumber(text, value, form, precision, digits, generator));
}

std::string NumberToText(long double value) {
    return FormatNumber(value, NumberForm::General, 15, 0);
}

std::size_t WriteFixedRight(char* out, std::uint8_t width, std::uint8_t digits, double value,
                            DigitGenerator generator) {
    char number[MaxNumberText];
    const std::size_t length = WriteFields(number, FieldsOf(value), NumberForm::Fixed, width, digits, generator);
    // Only texts of 3 characters or more are aligned; none is ever cut.
    const std::size_t padding = (length >= 3 && length < width) ? width - length : 0;
    std::memset(out, ' ', padding);
    std::memcpy(out + padding, number, length);
    return padding + length;
}

std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, DigitGenerator generator) {
    char text[MaxNumberText > 255 ? MaxNumberText : 255];
    return std::string(text, WriteFixedRight(text, width, digits, value, generator));
}

}  // namespace vantrel
