// The report in its plain form, the one the whole-run benchmark measures
// against: a string for each number, each field and each line; the 18
// digits from the C library's printf; a flag test after each scaled value.
// Its own number writer, kept apart from the program's on purpose, so that
// the two are independent forms of the same texts.
#include "reference/PlainReport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "model/FloatFault.h"
#include "numbertext/detail/ExtendedLayout.h"
#include "reference/PrintfDigits.h"
#include "report/ReportFile.h"

namespace vantrel::reference {

namespace plain {

enum class NumberForm { General, Exponent, Fixed };

// A value reduced to at most 18 significant decimal digits:
// value = 0.d1d2d3... x 10^exponent. exponent 32767 marks an infinity,
// -32768 a NaN; digitString is empty for zero.
struct DecimalDigits {
    std::int16_t exponent = 0;
    bool negative = false;
    char digitString[19] = {};  // NUL-terminated, at most 18 digits
    int length = 0;             // number of digits in digitString
};

DecimalDigits ToDecimalDigits(long double value, int precision, int decimals);
std::string FormatNumber(long double value, NumberForm form, int precision, int digits, char separator);
std::string PlainFormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, char separator);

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
template <class Value>
ExtendedBits Classify(Value value) {
    const detail::ExtendedFields f = detail::FieldsOf(value);
    const bool integerBit = (f.significand >> 63) != 0;
    if (f.biasedExponent == detail::ExtendedSpecialExponent) {
        const bool infinity = integerBit && (f.significand << 1) == 0;
        return {infinity ? ValueKind::Infinity : ValueKind::NaN, f.negative};
    }
    if (f.biasedExponent == 0) {
        return {f.significand == 0 ? ValueKind::Zero : ValueKind::Finite, f.negative};
    }
    // An unnormal (biased exponent set, integer bit clear) is no number to
    // the x87: treat it like the NaN it would turn into.
    return {integerBit ? ValueKind::Finite : ValueKind::NaN, f.negative};
}

DecimalDigits Zero(int exponent) {
    DecimalDigits d;
    d.exponent = static_cast<std::int16_t>(exponent);
    return d;
}

int PlainClampPrecision(int precision) { return std::clamp(precision, 2, MaxDigits); }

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

void PlainAppendExponentDigits(std::string& text, int exponent, int minimumDigits) {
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

void PlainWriteGeneral(std::string& text, const DecimalDigits& d, int precision,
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
        PlainAppendExponentDigits(text, e - 1, exponentDigits);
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

void PlainWriteExponent(std::string& text, const DecimalDigits& d, int precision,
                   int exponentDigits, char separator) {
    DigitCursor cursor(d);
    text.push_back(cursor.Next());
    text.push_back(separator);
    for (int i = 1; i < precision; ++i) text.push_back(cursor.Next());
    text.push_back('E');
    // Zero has no leading digit to place: its exponent is written as +0.
    const int e = d.length == 0 ? 0 : d.exponent - 1;
    text.push_back(e >= 0 ? '+' : '-');
    PlainAppendExponentDigits(text, e, exponentDigits);
}

void PlainWriteFixed(std::string& text, const DecimalDigits& d, int digits, char separator) {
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
    precision = PlainClampPrecision(precision);

    const long double magnitude = bits.negative ? -value : value;
    const detail::Digits18 exact = ExactDecimalDigits18Printf(magnitude);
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

std::string FormatNumber(long double value, NumberForm form, int precision, int digits, char separator) {
    precision = PlainClampPrecision(precision);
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
    const int exponentDigits = (digits >= 0 && digits <= 4) ? digits : 0;
    switch (form) {
        case NumberForm::General: PlainWriteGeneral(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Exponent: PlainWriteExponent(text, d, precision, exponentDigits, separator); break;
        case NumberForm::Fixed: PlainWriteFixed(text, d, digits, separator); break;
    }
    return text;
}

std::string PlainFormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, char separator) {
    // A signalling NaN would raise the invalid flag on its way to extended
    // precision; it is written as any NaN is.
    const long double extended = Classify(value).kind == ValueKind::NaN
                                     ? std::numeric_limits<long double>::quiet_NaN()
                                     : static_cast<long double>(value);
    std::string text = FormatNumber(extended, NumberForm::Fixed, width, digits, separator);
    // Only texts of 3 characters or more are aligned; none is ever cut.
    if (text.size() >= 3 && text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace plain

namespace {

using plain::NumberForm;

// Shift-JIS byte pairs of the two Greek letters of the conditions section.
constexpr const char* Theta = "\x83\xC6";
constexpr const char* Mu = "\x83\xCA";

// The report's scale factors; 0.1 is the extended value nearest to 0.1.
constexpr long double Ten = 10;
constexpr long double Hundred = 100;
constexpr long double Tenth = 0.1L;

std::string Fixed(long double v, int precision, int digits, char separator) {
    return plain::FormatNumber(v, NumberForm::Fixed, precision, digits, separator);
}

std::string Expo(long double v, int precision, int digits, char separator) {
    return plain::FormatNumber(v, NumberForm::Exponent, precision, digits, separator);
}

std::string PlainFormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, char separator) {
    return plain::PlainFormatFixedRight(width, digits, value, separator);
}

// A scaled value handed to the right-aligned field is rounded to a double on
// the way; one beyond the double range is the run's overflow fault.
double PlainAsDouble(long double v) {
    const double d = static_cast<double>(v);
    CheckFloatFaults(d);
    return d;
}

// Two blanks before a value that is not negative, one before a negative
// one, whose "-" takes the place of the second blank.
const char* Sep(double v) { return v < 0 ? " " : "  "; }

bool PlainIsMillimetre(const RunState& state) { return state.Unit == UnitMode::Millimetre; }

}  // namespace

bool WriteConditionsPlain(const RunState& state, const std::string& path, NumberStyle style) {
    const char separator = style.decimalSeparator;
    ReportFile file;
    if (!file.Open(path, ReportFile::Mode::Create)) return false;
    const RunParameters& p = state.Parameters;
    const std::string theta = std::string("  Blade Angle ") + Theta + " (deg)           = " + Fixed(p.theta, 5, 1, separator);
    const std::string mu = std::string("  Viscosity ") + Mu + "(Pa.s)             = " + Fixed(p.mu, 7, 2, separator);
    file.WriteLine("");
    file.WriteLine("[OPERATING CONDITION]");
    if (PlainIsMillimetre(state)) {
        file.WriteLine("  Bead Width L (mm)              = " + Fixed(p.L * Ten, 7, 1, separator));
        file.WriteLine("  Minimum Gap H0 (mm)            = " + Fixed(p.H0 * Ten, 7, 3, separator));
        file.WriteLine("  Blade Thickness ht (mm)        = " + Fixed(p.ht * Ten, 7, 3, separator));
        file.WriteLine(theta);
        file.WriteLine("  Surface Speed Uf (mm/s)        = " + Fixed(p.U * Ten, 9, 1, separator));
    } else {
        file.WriteLine("  Blade Width L (cm)             = " + Fixed(p.L, 7, 2, separator));
        file.WriteLine("  Minimum Gap H0 (cm)            = " + Fixed(p.H0, 7, 4, separator));
        file.WriteLine("  Blade Thickness ht (cm)        = " + Fixed(p.ht, 7, 4, separator));
        file.WriteLine(theta);
        file.WriteLine("  Surface Speed Uf (cm/s)        = " + Fixed(p.U, 8, 2, separator));
    }
    file.WriteLine(mu);
    file.WriteLine("");
    file.Close();
    return true;
}

bool WriteResultsHeaderPlain(const RunState& state, const std::string& path) {
    ReportFile file;
    if (!file.Open(path, ReportFile::Mode::Append)) return false;
    file.WriteLine("[SIMULATION RESULTS]");
    if (PlainIsMillimetre(state)) {
        file.WriteLine("   X      P       P/Pmax   dP/dx      H      V0    V1    V2    V3    V4    V5    V6    V7    V8    V9   V10");
        file.WriteLine("  (mm)   (Pa)      (-)    (Pa/mm)    (mm)   <----------------------------(mm/s)----------------------------> ");
    } else {
        file.WriteLine("   X       P     P/Pmax   dP/dx      H      V0    V1    V2    V3    V4    V5    V6    V7    V8    V9   V10");
        file.WriteLine("  (cm)    (Pa)    (-)    (Pa/cm)    (cm)  <-----------------------------(cm/s)----------------------------> ");
    }
    file.Close();
    return true;
}

static void AppendNodeRow(const RunState& state, int i, std::string& row, char separator) {
    const NodeProfiles& n = state.Nodes;
    const double P = n.P[i];
    const double ratio = n.PRatio[i];
    const double gradient = n.dPdx[i];
    const double* V = n.V[i];
    if (PlainIsMillimetre(state)) {
        row += PlainFormatFixedRight(6, 2, PlainAsDouble(n.x[i] * Ten), separator);
        row += Sep(P);
        row += Expo(P, 3, 2, separator);
        row += Sep(ratio);
        row += Fixed(ratio, 6, 3, separator);
        row += Sep(gradient);
        row += Expo(gradient * Tenth, 3, 2, separator);
        row += "  ";
        row += PlainFormatFixedRight(6, 2, PlainAsDouble(n.H[i] * Ten), separator);
        row += "  ";
        for (int k = 0; k < VelocityPoints; ++k) {
            row += PlainFormatFixedRight(5, 1, PlainAsDouble(V[k] * Ten), separator);
            row += ' ';
        }
    } else {
        row += PlainFormatFixedRight(6, 3, n.x[i], separator);
        row += Sep(P);
        row += Expo(P, 3, 2, separator);
        row += Sep(ratio);
        row += Fixed(ratio, 6, 4, separator);
        row += Sep(gradient);
        row += Expo(gradient, 3, 2, separator);
        row += "  ";
        row += PlainFormatFixedRight(4, 3, n.H[i], separator);
        row += "  ";
        for (int k = 0; k < VelocityPoints; ++k) {
            row += PlainFormatFixedRight(5, 2, V[k], separator);
            row += ' ';
        }
    }
}

static void BuildSummary(RunState& state, std::string lines[4], char separator) {
    const RunResults& r = state.Results;
    if (PlainIsMillimetre(state)) {
        lines[0] = "Flow Rate Q (mm3/s.mm)                =  " + Fixed(r.Q * Hundred, 10, 3, separator);
        lines[1] = "Coating Thickness of Product Hp (mm)  =  " + Fixed(r.Hp * Ten, 8, 5, separator);
        lines[2] = "Coating Thickness Ratio Hp/H0         =  " + Fixed(r.HpRatio, 7, 4, separator);
        state.Results.xPmaxMm = PlainAsDouble(r.xPmax * Ten);
        lines[3] = "Maximum Pressure Pmax (Pa)            =  " + Expo(r.Pmax, 3, 2, separator) + "  (at x = " +
                   PlainFormatFixedRight(8, 3, r.xPmaxMm, separator) + " mm)";
    } else {
        lines[0] = "Flow Rate Q (cm3/s.cm)                =  " + Fixed(r.Q, 10, 5, separator);
        lines[1] = "Coating Thickness of Product Hp (cm)  =  " + Fixed(r.Hp, 8, 6, separator);
        lines[2] = "Coating Thickness Ratio Hp/H0         =  " + Fixed(r.HpRatio, 7, 4, separator);
        lines[3] = "Maximum Pressure Pmax (Pa)            =  " + Expo(r.Pmax, 3, 2, separator) + "  (at x = " +
                   PlainFormatFixedRight(8, 4, r.xPmax, separator) + " cm)";
    }
}

bool WriteResultsPlain(RunState& state, const std::string& path, NumberStyle style) {
    const char separator = style.decimalSeparator;
    ReportFile file;
    if (!file.Open(path, ReportFile::Mode::Append)) return false;
    std::string row;
    row.reserve(256);
    for (int i = 0; i <= state.Nodes.N; ++i) {
        row.clear();
        AppendNodeRow(state, i, row, separator);
        file.WriteLine(row);
    }
    file.WriteLine("");
    std::string summary[4];
    BuildSummary(state, summary, separator);
    for (const std::string& line : summary) file.WriteLine(line);
    file.Close();
    return true;
}

}  // namespace vantrel::reference
