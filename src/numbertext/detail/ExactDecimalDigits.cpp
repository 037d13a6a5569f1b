#include "numbertext/detail/ExactDecimalDigits.h"

#include <cstdint>
#include <cstring>

#include "numbertext/detail/BigUnsigned.h"
#include "numbertext/detail/DigitPairs.h"
#include "numbertext/detail/DirectRounding.h"
#include "numbertext/detail/ExactDecimalDigitsTable.h"
#include "numbertext/detail/ExtendedLayout.h"

namespace vantrel::detail {

namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t TenToThe17 = 100000000000000000u;
constexpr std::uint64_t TenToThe18 = 1000000000000000000u;

// A finite extended value as significand x 2^exponent.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary Decode(ExtendedMagnitude magnitude) {
    const std::uint64_t significand = magnitude.significand;
    const int biased = magnitude.biasedExponent & ExtendedSpecialExponent;
    if (biased == 0) {
        // Subnormals share the exponent of the smallest normal. So do the
        // x87's pseudo-denormals (integer bit set), which the processor
        // reads with that bit: -2^-16382 in that form is the smallest
        // normal number, not -0. No arithmetic makes one, but a caller may
        // pass any bits.
        return {significand, 1 - ExtendedBias - 63};
    }
    return {significand, biased - ExtendedBias - 63};
}

using direct_rounding::PowersOfFive;
static_assert(direct_rounding::MostDecimalShift + 1 == digits::DecimalStep, "5^b for every step b");

// floor(log10(2^b)) for every binary exponent of an extended value; the
// table's script checks the estimate over that whole range.
int FloorLog10OfPowerOfTwo(int b) {
    return static_cast<int>((static_cast<std::int64_t>(b) * digits::Log10Of2Q32) >> 32);
}

// Step 1: the decimal scale. With 10^k <= value < 2 x 10^(k+1), the value
// times 10^(17 - k) lies in [10^17, 2 x 10^18): 18 or 19 integer digits.
int DecimalExponent(const Binary& x) {
    const int topBit = 63 - __builtin_clzll(x.significand);
    return FloorLog10OfPowerOfTwo(x.exponent + topBit);
}

// The scaled value X = value x 10^(17 - k): its integer part and the first
// 64 bits of its fraction, with `sticky` telling whether any bit follows.
// When `exact` is false the fraction is known to within 2 units of its
// last bit only.
struct Scaled {
    std::uint64_t integer;
    std::uint64_t fraction;
    bool sticky;
    bool exact;
};

// Bits [position, position + 64) of a 256-bit number held as four limbs,
// lowest first.
std::uint64_t Bits64(const std::uint64_t limb[4], int position) {
    const int index = position / 64;
    const int shift = position % 64;
    const std::uint64_t low = index < 4 ? limb[index] : 0;
    const std::uint64_t high = index + 1 < 4 ? limb[index + 1] : 0;
    return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
}

// Step 2: scale. 10^p = 5^b x 2^b x 10^(28a): the first factor is an exact
// 64-bit integer, the last a 128-bit rounded table entry (exactly 1 when
// a = 0, which covers values from 1e-10 to 1e18: most of a report).
Scaled Scale(const Binary& x, int k) {
    const int p = 17 - k;
    const int a = (p >= 0 ? p : p - (digits::DecimalStep - 1)) / digits::DecimalStep;
    const int b = p - a * digits::DecimalStep;
    const Wide m = static_cast<Wide>(x.significand) * PowersOfFive.value[b];
    const int twos = x.exponent + b;

    if (a == 0) {
        // X = m x 2^twos exactly; X < 2^61, so a left shift cannot lose bits.
        if (twos >= 0) return {static_cast<std::uint64_t>(m << twos), 0, false, true};
        const int s = -twos;
        const Wide fractionBits = s >= 128 ? m : m & ((static_cast<Wide>(1) << s) - 1);
        std::uint64_t top;
        bool sticky;
        if (s <= 64) {
            top = static_cast<std::uint64_t>(fractionBits << (64 - s));
            sticky = false;
        } else {
            top = static_cast<std::uint64_t>(fractionBits >> (s - 64));
            sticky = (fractionBits & ((static_cast<Wide>(1) << (s - 64)) - 1)) != 0;
        }
        return {static_cast<std::uint64_t>(s >= 128 ? 0 : m >> s), top, sticky, true};
    }

    // X = m x C x 2^(twos + c), with C within half a unit of 10^(28a) x 2^-c.
    // The product's error is below m/2 units of its last bit, which is less
    // than one unit of the fraction's 64th bit since m x C > X x 2^(s + 63).
    const digits::CoarsePowerOfTen& power = digits::CoarsePowersOfTen[a - digits::MinCoarsePower];
    const std::uint64_t mLow = static_cast<std::uint64_t>(m);
    const std::uint64_t mHigh = static_cast<std::uint64_t>(m >> 64);
    const Wide ll = static_cast<Wide>(mLow) * power.low;
    const Wide lh = static_cast<Wide>(mLow) * power.high;
    const Wide hl = static_cast<Wide>(mHigh) * power.low;
    const Wide hh = static_cast<Wide>(mHigh) * power.high;
    std::uint64_t product[4];
    product[0] = static_cast<std::uint64_t>(ll);
    const Wide middle = (ll >> 64) + static_cast<std::uint64_t>(lh) + static_cast<std::uint64_t>(hl);
    product[1] = static_cast<std::uint64_t>(middle);
    const Wide upper = (middle >> 64) + (lh >> 64) + (hl >> 64) + static_cast<std::uint64_t>(hh);
    product[2] = static_cast<std::uint64_t>(upper);
    product[3] = static_cast<std::uint64_t>((upper >> 64) + (hh >> 64));
    const int s = -(twos + power.exponent);
    return {Bits64(product, s), Bits64(product, s - 64), true, false};
}

void WriteFourDigits(std::uint32_t n, char* out) {
    WriteDigitPair(n / 100, out);
    WriteDigitPair(n % 100, out + 2);
}

// n < 10^9, written with leading zeros.
void WriteNineDigits(std::uint32_t n, char* out) {
    out[0] = static_cast<char>('0' + n / 100000000);
    const std::uint32_t rest = n % 100000000;
    WriteFourDigits(rest / 10000, out + 1);
    WriteFourDigits(rest % 10000, out + 5);
}

// Step 3: round to 18 digits. `above` compares the dropped part with half
// a unit of the 18th digit: -1 below, 0 exactly half, 1 above.
DecimalSignificand Finish(std::uint64_t kept, int above, int exponent) {
    if (above > 0 || (above == 0 && (kept & 1) != 0)) ++kept;
    if (kept == TenToThe18) {
        kept = TenToThe17;
        ++exponent;
    }
    return {kept, exponent};
}

// How close to a rounding boundary (a fraction of 0, one half or 1) an
// approximate fraction may come before the big-integer route decides.
constexpr std::uint64_t Margin = 16;
constexpr std::uint64_t Half = std::uint64_t{1} << 63;

bool CloseToBoundary(std::uint64_t fraction) {
    return fraction < Margin || fraction > ~std::uint64_t{0} - Margin ||
           (fraction > Half - Margin && fraction < Half + Margin);
}

int CompareWithHalf(std::uint64_t fraction, bool sticky) {
    if (fraction != Half) return fraction < Half ? -1 : 1;
    return sticky ? 1 : 0;
}

// Both routes end here once they know the integer part and how the rest
// compares: 18 integer digits keep them all, 19 drop the last one.
template <class CompareRest>
DecimalSignificand Round(std::uint64_t integer, int k, CompareRest compareRest) {
    if (integer >= TenToThe18) {
        const std::uint64_t lastDigit = integer % 10;
        return Finish(integer / 10, compareRest(lastDigit), k + 2);
    }
    return Finish(integer, compareRest(10), k + 1);
}

// The exact route: X = numerator / denominator in big integers, its integer
// part found from the approximation by at most a step or two.
DecimalSignificand RoundExactly(const Binary& x, int k, std::uint64_t estimate) {
    const int p = 17 - k;
    BigUnsigned numerator(x.significand);
    BigUnsigned denominator(1);
    if (p >= 0) {
        numerator.MultiplyByPowerOfFive(p);
    } else {
        denominator.MultiplyByPowerOfFive(-p);
    }
    const int twos = x.exponent + p;
    if (twos >= 0) {
        numerator.ShiftLeft(twos);
    } else {
        denominator.ShiftLeft(-twos);
    }

    std::uint64_t integer = estimate;
    BigUnsigned multiple = denominator;
    multiple.MultiplyBy(integer);
    while (Compare(multiple, numerator) > 0) {
        multiple.Subtract(denominator);
        --integer;
    }
    BigUnsigned rest = numerator;
    rest.Subtract(multiple);
    while (Compare(rest, denominator) >= 0) {
        rest.Subtract(denominator);
        ++integer;
    }

    // The dropped part is (lastDigit + rest / denominator) tenths of a unit
    // with 19 digits, rest / denominator of a unit with 18; lastDigit 10
    // stands for the 18-digit case.
    return Round(integer, k, [&](std::uint64_t lastDigit) {
        BigUnsigned dropped = rest;
        BigUnsigned half = denominator;
        if (lastDigit == 10) {
            dropped.ShiftLeft(1);
        } else {
            BigUnsigned whole = denominator;
            whole.MultiplyBy(lastDigit);
            dropped.Add(whole);
            half.MultiplyBy(5);
        }
        return Compare(dropped, half);
    });
}

Digits18 Written(const DecimalSignificand& significand) {
    Digits18 result;
    result.exponent = significand.exponent;
    // Short, independent chains of divisions by constants: a digit and four
    // pairs in each half of nine digits.
    WriteNineDigits(static_cast<std::uint32_t>(significand.digits / 1000000000u), result.digits);
    WriteNineDigits(static_cast<std::uint32_t>(significand.digits % 1000000000u), result.digits + 9);
    return result;
}

}  // namespace

DecimalSignificand ExactDecimalSignificand(ExtendedMagnitude magnitude) {
    const Binary x = Decode(magnitude);
    if (x.significand == 0) return {0, 1};
    const int k = DecimalExponent(x);
    const Scaled scaled = Scale(x, k);
    if (scaled.exact) {
        return Round(scaled.integer, k, [&](std::uint64_t lastDigit) {
            if (lastDigit == 10) return CompareWithHalf(scaled.fraction, scaled.sticky);
            if (lastDigit != 5) return lastDigit < 5 ? -1 : 1;
            return (scaled.fraction != 0 || scaled.sticky) ? 1 : 0;
        });
    }
    if (CloseToBoundary(scaled.fraction) || scaled.integer < TenToThe17) {
        return RoundExactly(x, k, scaled.integer);
    }
    // Away from every boundary the approximation decides as the exact
    // value would: neither the integer part nor any comparison can change.
    return Round(scaled.integer, k, [&](std::uint64_t lastDigit) {
        if (lastDigit == 10) return scaled.fraction < Half ? -1 : 1;
        return lastDigit < 5 ? -1 : 1;
    });
}

namespace {

ExtendedMagnitude MagnitudeOf(long double magnitude) {
    const ExtendedFields fields = FieldsOf(magnitude);
    return {fields.significand, fields.biasedExponent};
}

}  // namespace

Digits18 ExactDecimalDigits18(long double magnitude) {
    return Written(ExactDecimalSignificand(MagnitudeOf(magnitude)));
}

Digits18 ExactDecimalDigits18BigInteger(long double magnitude) {
    const Binary x = Decode(MagnitudeOf(magnitude));
    if (x.significand == 0) return ExactDecimalDigits18(magnitude);
    const int k = DecimalExponent(x);
    return Written(RoundExactly(x, k, Scale(x, k).integer));
}

}  // namespace vantrel::detail
