// Any extended bit pattern (zeros, subnormals, pseudo-denormals, infinities,
// NaNs, unnormals and the other encodings the x87 refuses) and any double,
// through the report's three number formats with arbitrary arguments. None
// crashes, none raises a flag but inexact, every text is made of the
// formats' own characters, and the 15-digit general form of every value
// that holds 15 digits parses back to the same text.
#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "numbertext/NumberText.h"
#include "numbertext/NumberText.h"
#include "numbertext/NumberText.h"

using namespace vantrel;

namespace {

constexpr int FlagsOtherThanInexact = FE_ALL_EXCEPT & ~FE_INEXACT;

// Longest text of a format: 18 digits before and after the separator, or
// a mantissa of 18 digits with a sign and an exponent of up to 4 digits.
constexpr std::size_t LongestNumberText = 48;

std::string Describe(long double value, int form, int precision, int digits) {
    return "bits " + fuzz::Hex(&value, 10) + " form " + std::to_string(form) + " precision " +
           std::to_string(precision) + " digits " + std::to_string(digits);
}

bool MadeOfNumberCharacters(const std::string& text, char separator) {
    if (text == "INF" || text == "-INF" || text == "NAN") return true;
    if (text.empty()) return false;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E' || c == separator;
        if (!allowed) return false;
    }
    return true;
}

template <class Format>
std::string WithoutFlags(Format&& format, const std::string& what) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::string text = format();
    fuzz::Require(std::fetestexcept(FlagsOtherThanInexact) == 0, "formatting raised a flag", what);
    return text;
}

int SignificantDigits(const std::string& text) {
    int count = 0;
    bool leading = true;
    int trailingZeros = 0;
    for (char c : text) {
        if (c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++count;
        trailingZeros = c == '0' ? trailingZeros + 1 : 0;
    }
    return count - trailingZeros;
}

// Whether the value's binary precision can carry 15 decimal digits through
// a round trip: every normal value, and subnormals down to about 1e-4936
// (a significand of 2^50 or more); below that the subnormal grid is
// coarser than the 15th digit.
bool Holds15Digits(long double value) {
    const fuzz::ExtendedKind kind = fuzz::KindOf(value);
    if (kind == fuzz::ExtendedKind::Normal) return true;
    if (kind != fuzz::ExtendedKind::Subnormal) return false;
    std::uint64_t significand;
    std::memcpy(&significand, &value, 8);
    return significand >= (std::uint64_t{1} << 50);
}

void CheckGeneralRoundTrip(long double value, char separator) {
    const std::string what = "bits " + fuzz::Hex(&value, 10);
    const std::string text = WithoutFlags([&] { return NumberToText(value, NumberStyle{separator}); }, what);
    fuzz::Require(MadeOfNumberCharacters(text, separator), "general form has a foreign character", what + " " + text);
    if (!fuzz::IsFinite(value)) return;
    fuzz::Require(SignificantDigits(text) <= 15, "general form has more than 15 digits", what + " " + text);
    const std::optional<long double> back = ParseNumber(text, NumberStyle{separator});
    fuzz::Require(back.has_value(), "general form does not parse", what + " " + text);
    fuzz::Require(fuzz::IsFinite(*back), "general form parses to a value that is not finite", what + " " + text);
    if (!Holds15Digits(value)) return;
    const std::string again = NumberToText(*back, NumberStyle{separator});
    fuzz::Require(again == text, "general form does not survive a round trip",
                  what + " " + text + " -> " + fuzz::Hex(&*back, 10) + " -> " + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    long double value = 0;
    in.Read(&value, 10);
    const int form = in.Take<std::uint8_t>() % 3;
    const int precision = in.Take<std::int8_t>();
    const int digits = in.Take<std::int16_t>();
    const std::uint8_t width = in.Take<std::uint8_t>();
    const std::uint8_t fieldDigits = in.Take<std::uint8_t>();
    const double field = in.Take<double>();
    const char separator = (in.Take<std::uint8_t>() & 1) ? ',' : '.';
    const NumberStyle style{separator};

    const std::string what = Describe(value, form, precision, digits);
    const std::string text = WithoutFlags(
        [&] { return FormatNumber(value, static_cast<NumberForm>(form), precision, digits, style); }, what);
    fuzz::Require(MadeOfNumberCharacters(text, separator), "a foreign character", what + " " + text);
    fuzz::Require(text.size() <= LongestNumberText, "text too long", what + " " + text);

    CheckGeneralRoundTrip(value, separator);

    const std::string fieldWhat = "double bits " + fuzz::Hex(&field, 8) + " width " + std::to_string(width) +
                                  " digits " + std::to_string(fieldDigits);
    const std::string right =
        WithoutFlags([&] { return FormatFixedRight(width, fieldDigits, field, style); }, fieldWhat);
    const std::size_t firstNonBlank = right.find_first_not_of(' ');
    fuzz::Require(firstNonBlank != std::string::npos, "an empty field", fieldWhat);
    const std::string number = right.substr(firstNonBlank);
    fuzz::Require(MadeOfNumberCharacters(number, separator), "a foreign character in a field",
                  fieldWhat + " [" + right + "]");
    fuzz::Require(number.size() <= LongestNumberText, "field too long", fieldWhat + " [" + right + "]");
    // Texts of three characters or more are padded to the width, none is cut.
    if (number.size() >= 3) {
        fuzz::Require(right.size() == std::max<std::size_t>(width, number.size()), "field not padded to its width",
                      fieldWhat + " [" + right + "]");
    } else {
        fuzz::Require(firstNonBlank == 0, "a short field was padded", fieldWhat + " [" + right + "]");
    }

    return 0;
}
