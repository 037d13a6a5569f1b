#include <algorithm>
#include <cstring>

#include "numbertext/NumberText.h"
#include "numbertext/detail/DigitPairs.h"
#include "numbertext/detail/DirectFixedRounding.h"
#include "numbertext/detail/DirectRounding.h"
#include "numbertext/detail/ExactDecimalDigits.h"
#include "numbertext/detail/ExtendedLayout.h"
#include "numbertext/detail/NumberWriters.h"
#include "numbertext/detail/SmallCopy.h"

namespace vantrel::detail {

namespace {

constexpr std::int16_t InfinityExponent = 32767;
constexpr std::int16_t NaNExponent = -32768;
constexpr int MaxDigits = 18;
constexpr int NoDecimalsLimit = 9999;

constexpr const auto& PowersOfTen = direct_rounding::PowersOfTen.value;
static_assert(sizeof PowersOfTen / sizeof PowersOfTen[0] == MaxDigits + 1);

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

enum class ValueKind { Zero, Finite, Infinity, NaN };

ValueKind KindOf(const ExtendedFields& f) {
    const bool integerBit = (f.significand >> 63) != 0;
    if (f.biasedExponent == ExtendedSpecialExponent) {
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
        FillSmall(end_, c, count);
        end_ += count;
    }
    void append(const char* first, const char* last) {
        CopySmall(end_, first, static_cast<std::size_t>(last - first));
        end_ += last - first;
    }
    std::size_t size() const { return static_cast<std::size_t>(end_ - start_); }

private:
    char* start_;
    char* end_;
};

// The rounding step's result as the writers read it: DecimalDigits, with
// the digits followed by zeros, since every writer takes "the next digit,
// or 0 once they are used up". No writer reads past 36 of them.
struct Rounded {
    int exponent;
    bool negative;
    int length;
    char digits[40];
};

// Hands out the digits of a Rounded in order, then zeros.
class DigitCursor {
public:
    explicit DigitCursor(const Rounded& d) : d_(d) {}
    char Next() { return d_.digits[position_++]; }
    bool Remaining() const { return position_ < d_.length; }
    // The next `count` digits, zeros past the end included.
    void Append(TextCursor& text, int count) {
        text.append(d_.digits + position_, d_.digits + position_ + count);
        position_ += count;
    }
    void AppendRest(TextCursor& text) { Append(text, d_.length - position_); }

private:
    const Rounded& d_;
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

void WriteGeneral(TextCursor& text, const Rounded& d, int precision, int exponentDigits, char separator) {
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
        cursor.Append(text, e);
        if (cursor.Remaining()) {
            text.push_back(separator);
            cursor.AppendRest(text);
        }
    }
}

void WriteExponent(TextCursor& text, const Rounded& d, int precision, int exponentDigits, char separator) {
    DigitCursor cursor(d);
    text.push_back(cursor.Next());
    text.push_back(separator);
    cursor.Append(text, precision - 1);
    text.push_back('E');
    // Zero has no leading digit to place: its exponent is written as +0.
    const int e = d.length == 0 ? 0 : d.exponent - 1;
    text.push_back(e >= 0 ? '+' : '-');
    AppendExponentDigits(text, e, exponentDigits);
}

void WriteFixed(TextCursor& text, const Rounded& d, int digits, char separator) {
    DigitCursor cursor(d);
    const int e = d.exponent;
    digits = std::min(digits, MaxDigits);
    if (e <= 0) {
        text.push_back('0');
    } else {
        cursor.Append(text, e);
    }
    if (digits > 0) {
        text.push_back(separator);
        int zeros = 0;
        if (e < 0) {
            zeros = std::min(-e, digits);
            text.append(static_cast<std::size_t>(zeros), '0');
        }
        cursor.Append(text, digits - zeros);
    }
}

}  // namespace

namespace {

// Sets d as the zero of the given exponent.
void SetZero(Rounded& d, int exponent) {
    d.exponent = exponent;
    d.negative = false;
    d.length = 0;
    std::memset(d.digits, '0', sizeof d.digits);
}

// Writes the `length` digits of n at out, the last one last: pairs from a
// table, in 32 bits once the rest fits.
void WriteDigits(std::uint64_t n, int length, char* out) {
    int i = length;
    while (n > 0xFFFFFFFFu && i >= 2) {
        WriteDigitPair(static_cast<std::uint32_t>(n % 100), out + i - 2);
        n /= 100;
        i -= 2;
    }
    std::uint32_t m = static_cast<std::uint32_t>(n);
    for (; i >= 2; i -= 2) {
        WriteDigitPair(static_cast<std::uint32_t>(m % 100), out + i - 2);
        m /= 100;
    }
    if (i == 1) out[0] = static_cast<char>('0' + m);
}

// ToDecimalDigits into the caller's d: filled in place, field by field, so
// that no copy of the whole record follows.
void RoundToDigits(const ExtendedFields& value, int precision, int decimals, DigitRoute route, Rounded& d) {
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

    const int places = std::clamp(decimals, -NoDecimalsLimit, NoDecimalsLimit);
    KeptDigits direct;
    std::uint64_t kept;
    int length;
    int e;
    if (route.directRoundings && RoundDirectly(value.significand, value.biasedExponent, precision, places, direct)) {
        // Most numbers of a report: the same digits without the 18 first.
        kept = direct.digits;
        length = direct.length;
        e = direct.exponent;
    } else {
        const DecimalSignificand exact = route.generate({value.significand, value.biasedExponent});
        e = exact.exponent;

        // How many leading digits survive: bounded by the decimal places
        // asked for and by the significant digits. Beyond +-9999 places
        // every finite extended value gives the same answer, and the sum
        // cannot overflow.
        int r = e + places;
        if (r < 0) return SetZero(d, 0);
        r = std::min(r, precision);

        kept = exact.digits;
        length = MaxDigits;
        if (r < MaxDigits) {
            // Halves go away from zero on the 18-digit string: the first
            // digit dropped is 5 or more when the dropped part reaches half
            // a unit.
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
    }
    // Trailing zeros stay; DropTrailingZeros removes them where the length
    // shows. No digit at all (all rounded away) is a zero without a sign.
    SetZero(d, e);
    d.negative = length > 0 && value.negative;
    d.length = length;
    WriteDigits(kept, length, d.digits);
}

// The fixed and exponent forms read digits and zeros alike; the general form
// and DecimalDigits end at the last digit that is not 0.
void DropTrailingZeros(Rounded& d) {
    while (d.length > 0 && d.digits[d.length - 1] == '0') --d.length;
}

}  // namespace

DecimalDigits ToDecimalDigits(long double value, int precision, int decimals, DigitRoute route) {
    Rounded rounded;
    RoundToDigits(FieldsOf(value), precision, decimals, route, rounded);
    DropTrailingZeros(rounded);
    DecimalDigits d;
    d.exponent = static_cast<std::int16_t>(rounded.exponent);
    d.negative = rounded.negative;
    d.length = rounded.length;
    std::memcpy(d.digitString, rounded.digits, static_cast<std::size_t>(rounded.length));
    d.digitString[rounded.length] = '\0';
    return d;
}

namespace {

int DecimalDigitCount(int n) {
    int count = 1;
    for (unsigned m = static_cast<unsigned>(n < 0 ? -n : n); m >= 10; m /= 10) ++count;
    return count;
}

// The length of the text that the writers above give for d in the fixed
// form, or in the exponent notation of the general form that a fixed value
// too large for its precision falls back to: a right-aligned field pads by
// it before the text is written, so that each character is written once,
// in its place.
std::size_t FixedTextLength(const Rounded& d, NumberForm form, int exponentDigits, int digits) {
    const int e = d.exponent;
    int n = d.negative ? 1 : 0;
    if (form == NumberForm::General) {
        // e > precision >= 2: the first digit, the rest after the separator,
        // "E" and the exponent e - 1 > 0 with no sign.
        n += 1 + (d.length > 1 ? d.length : 0) + 1 + std::max(DecimalDigitCount(e - 1), exponentDigits);
    } else {
        n += (e <= 0 ? 1 : e) + (digits > 0 ? 1 + std::min(digits, MaxDigits) : 0);
    }
    return static_cast<std::size_t>(n);
}

// The fixed form of a double with 1 to 3 decimals, rounded as
// RoundFixedDirectly shows. Returns 0, having written nothing, in any case
// that it does not take.
template <int Digits>
std::size_t WriteFixedDirect(char* out, std::uint64_t bits, int precision, int width, char separator) {
    constexpr std::uint64_t Unit = PowersOfTen[Digits];
    std::uint64_t n;
    if (!RoundFixedDirectly<Digits>(bits, precision, n)) return 0;

    // No digit kept leaves a zero without a sign.
    const bool negative = (bits >> 63) != 0 && n != 0;
    std::uint64_t whole = n / Unit;
    std::uint64_t part = n % Unit;
    const int wholeDigits = whole == 0 ? 1 : direct_rounding::DigitCountOf(whole);
    const int length = (negative ? 1 : 0) + wholeDigits + 1 + Digits;
    const int total = width >= 3 && length < width ? width : length;
    FillSmall(out, ' ', static_cast<std::size_t>(total - length));
    // From the last digit back.
    char* p = out + total;
    for (int i = 0; i < Digits; ++i) {
        *--p = static_cast<char>('0' + part % 10);
        part /= 10;
    }
    *--p = separator;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) *--p = '-';
    return static_cast<std::size_t>(total);
}

std::size_t WriteFixedDirect(char* out, std::uint64_t bits, int precision, int digits, int width, char separator) {
    switch (digits) {
        case 1: return WriteFixedDirect<1>(out, bits, precision, width, separator);
        case 2: return WriteFixedDirect<2>(out, bits, precision, width, separator);
        default: return WriteFixedDirect<3>(out, bits, precision, width, separator);
    }
}

bool FixedDirectApplies(NumberForm form, int precision, int digits, DigitRoute route) {
    return route.directRoundings && form == NumberForm::Fixed && digits >= 1 && digits <= 3 && precision >= 2 &&
           precision <= 7;
}

// The text of a value in its form; a fixed text is padded on the left to
// `width` when it is 3 characters or more and shorter than that.
std::size_t WriteFields(char* out, const ExtendedFields& value, NumberForm form, int precision, int digits,
                        NumberStyle style, DigitRoute route, int width = 0) {
    precision = ClampPrecision(precision);
    const int decimals = form == NumberForm::Fixed ? digits : NoDecimalsLimit;
    Rounded d;
    RoundToDigits(value, precision, decimals, route, d);

    // An infinity or a NaN is its word in every form.
    const char* word = nullptr;
    if (d.exponent == InfinityExponent) word = d.negative ? "-INF" : "INF";
    if (d.exponent == NaNExponent) word = "NAN";

    // A fixed value with more integer digits than the precision can show
    // falls back to exponent notation, with digits as its exponent width.
    if (form != NumberForm::Exponent && d.exponent > precision) form = NumberForm::General;
    if (form == NumberForm::General) DropTrailingZeros(d);
    const int exponentDigits = (digits >= 0 && digits <= 4) ? digits : 0;

    std::size_t padding = 0;
    if (width >= 3) {
        const std::size_t length =
            word != nullptr ? std::strlen(word) : FixedTextLength(d, form, exponentDigits, digits);
        if (length >= 3 && length < static_cast<std::size_t>(width)) padding = static_cast<std::size_t>(width) - length;
    }
    TextCursor text(out);
    text.append(padding, ' ');
    if (word != nullptr) {
        for (const char* c = word; *c != '\0'; ++c) text.push_back(*c);
        return text.size();
    }

    if (d.negative) text.push_back('-');
    const char separator = style.decimalSeparator;
    switch (form) {
        case NumberForm::General: WriteGeneral(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Exponent: WriteExponent(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Fixed: WriteFixed(text, d, digits, separator); break;
    }
    return text.size();
}

}  // namespace

std::size_t WriteNumber(char* out, long double value, NumberForm form, int precision, int digits,
                        NumberStyle style, DigitRoute route) {
    return WriteFields(out, FieldsOf(value), form, precision, digits, style, route);
}

std::size_t WriteNumber(char* out, double value, NumberForm form, int precision, int digits, NumberStyle style,
                        DigitRoute route) {
    if (FixedDirectApplies(form, precision, digits, route)) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (const std::size_t length = WriteFixedDirect(out, bits, precision, digits, 0, style.decimalSeparator)) {
            return length;
        }
    }
    return WriteFields(out, FieldsOf(value), form, precision, digits, style, route);
}

std::string FormatNumber(long double value, NumberForm form, int precision, int digits, NumberStyle style,
                         DigitRoute route) {
    char text[MaxNumberText];
    return std::string(text, WriteNumber(text, value, form, precision, digits, style, route));
}

std::size_t WriteFixedRight(char* out, std::uint8_t width, std::uint8_t digits, double value, NumberStyle style,
                            DigitRoute route) {
    // The field width is also the precision. Only texts of 3 characters or
    // more are aligned; none is ever cut.
    if (FixedDirectApplies(NumberForm::Fixed, width, digits, route)) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (const std::size_t length = WriteFixedDirect(out, bits, width, digits, width, style.decimalSeparator)) {
            return length;
        }
    }
    return WriteFields(out, FieldsOf(value), NumberForm::Fixed, width, digits, style, route, width);
}

std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, NumberStyle style,
                             DigitRoute route) {
    char text[MaxNumberText > 255 ? MaxNumberText : 255];
    return std::string(text, WriteFixedRight(text, width, digits, value, style, route));
}

}  // namespace vantrel::detail

namespace vantrel {

DecimalDigits ToDecimalDigits(long double value, int precision, int decimals) {
    return detail::ToDecimalDigits(value, precision, decimals, detail::ProgramDigits);
}

std::size_t WriteNumber(char* out, long double value, NumberForm form, int precision, int digits,
                        NumberStyle style) {
    return detail::WriteNumber(out, value, form, precision, digits, style, detail::ProgramDigits);
}

std::size_t WriteNumber(char* out, double value, NumberForm form, int precision, int digits, NumberStyle style) {
    return detail::WriteNumber(out, value, form, precision, digits, style, detail::ProgramDigits);
}

std::size_t WriteFixedRight(char* out, std::uint8_t width, std::uint8_t digits, double value, NumberStyle style) {
    return detail::WriteFixedRight(out, width, digits, value, style, detail::ProgramDigits);
}

std::string FormatNumber(long double value, NumberForm form, int precision, int digits, NumberStyle style) {
    return detail::FormatNumber(value, form, precision, digits, style, detail::ProgramDigits);
}

std::string NumberToText(long double value, NumberStyle style) {
    return FormatNumber(value, NumberForm::General, 15, 0, style);
}

std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, NumberStyle style) {
    return detail::FormatFixedRight(width, digits, value, style, detail::ProgramDigits);
}

}  // namespace vantrel
