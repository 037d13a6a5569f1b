#include "report/ReportWriter.h"

#include "model/FloatFault.h"
#include "report/NumberFormat.h"
#include "report/ReportFile.h"

namespace vantrel {

namespace {

// Shift-JIS byte pairs of the two Greek letters of the conditions section.
constexpr const char* Theta = "\x83\xC6";
constexpr const char* Mu = "\x83\xCA";

// The report's scale factors; 0.1 is the extended value nearest to 0.1.
constexpr long double Ten = 10;
constexpr long double Hundred = 100;
constexpr long double Tenth = 0.1L;

std::string Fixed(long double v, int precision, int digits) {
    return FormatNumber(v, NumberForm::Fixed, precision, digits);
}

std::string Expo(long double v, int precision, int digits) {
    return FormatNumber(v, NumberForm::Exponent, precision, digits);
}

// A scaled value handed to the right-aligned field is rounded to a double on
// the way; one beyond the double range is the run's overflow fault.
double AsDouble(long double v) {
    const double d = static_cast<double>(v);
    CheckFloatFaults(d);
    return d;
}

// Two blanks before a value that is not negative, one before a negative
// one, whose "-" takes the place of the second blank.
const char* Sep(double v) { return v < 0 ? " " : "  "; }

bool IsMillimetre(const RunState& state) { return state.Unit == UnitMode::Millimetre; }

}  // namespace

bool WriteConditions(const RunState& state, const std::string& fileName) {
    ReportFile file;
    if (!file.Open(fileName, ReportFile::Mode::Create)) return false;
    const RunParameters& p = state.Parameters;
    const std::string theta = std::string("  Blade Angle ") + Theta + " (deg)           = " + Fixed(p.theta, 5, 1);
    const std::string mu = std::string("  Viscosity ") + Mu + "(Pa.s)             = " + Fixed(p.mu, 7, 2);
    file.WriteLine("");
    file.WriteLine("[OPERATING CONDITION]");
    if (IsMillimetre(state)) {
        file.WriteLine("  Bead Width L (mm)              = " + Fixed(p.L * Ten, 7, 1));
        file.WriteLine("  Minimum Gap H0 (mm)            = " + Fixed(p.H0 * Ten, 7, 3));
        file.WriteLine("  Blade Thickness ht (mm)        = " + Fixed(p.ht * Ten, 7, 3));
        file.WriteLine(theta);
        file.WriteLine("  Surface Speed Uf (mm/s)        = " + Fixed(p.U * Ten, 9, 1));
    } else {
        file.WriteLine("  Blade Width L (cm)             = " + Fixed(p.L, 7, 2));
        file.WriteLine("  Minimum Gap H0 (cm)            = " + Fixed(p.H0, 7, 4));
        file.WriteLine("  Blade Thickness ht (cm)        = " + Fixed(p.ht, 7, 4));
        file.WriteLine(theta);
        file.WriteLine("  Surface Speed Uf (cm/s)        = " + Fixed(p.U, 8, 2));
    }
    file.WriteLine(mu);
    file.WriteLine("");
    file.Close();
    return true;
}

bool WriteResultsHeader(const RunState& state, const std::string& fileName) {
    ReportFile file;
    if (!file.Open(fileName, ReportFile::Mode::Append)) return false;
    file.WriteLine("[SIMULATION RESULTS]");
    if (IsMillimetre(state)) {
        file.WriteLine("   X      P       P/Pmax   dP/dx      H      V0    V1    V2    V3    V4    V5    V6    V7    V8    V9   V10");
        file.WriteLine("  (mm)   (Pa)      (-)    (Pa/mm)    (mm)   <----------------------------(mm/s)----------------------------> ");
    } else {
        file.WriteLine("   X       P     P/Pmax   dP/dx      H      V0    V1    V2    V3    V4    V5    V6    V7    V8    V9   V10");
        file.WriteLine("  (cm)    (Pa)    (-)    (Pa/cm)    (cm)  <-----------------------------(cm/s)----------------------------> ");
    }
    file.Close();
    return true;
}

void AppendNodeRow(const RunState& state, int i, std::string& row) {
    const NodeProfiles& n = state.Nodes;
    const double P = n.P[i];
    const double ratio = n.PRatio[i];
    const double gradient = n.dPdx[i];
    const double* V = n.V[i];
    if (IsMillimetre(state)) {
        row += FormatFixedRight(6, 2, AsDouble(n.x[i] * Ten));
        row += Sep(P);
        row += Expo(P, 3, 2);
        row += Sep(ratio);
        row += Fixed(ratio, 6, 3);
        row += Sep(gradient);
        row += Expo(gradient * Tenth, 3, 2);
        row += "  ";
        row += FormatFixedRight(6, 2, AsDouble(n.H[i] * Ten));
        row += "  ";
        for (int k = 0; k < VelocityPoints; ++k) {
            row += FormatFixedRight(5, 1, AsDouble(V[k] * Ten));
            row += ' ';
        }
    } else {
        row += FormatFixedRight(6, 3, n.x[i]);
        row += Sep(P);
        row += Expo(P, 3, 2);
        row += Sep(ratio);
        row += Fixed(ratio, 6, 4);
        row += Sep(gradient);
        row += Expo(gradient, 3, 2);
        row += "  ";
        row += FormatFixedRight(4, 3, n.H[i]);
        row += "  ";
        for (int k = 0; k < VelocityPoints; ++k) {
            row += FormatFixedRight(5, 2, V[k]);
            row += ' ';
        }
    }
}

void BuildSummary(RunState& state, std::string lines[4]) {
    const RunResults& r = state.Results;
    if (IsMillimetre(state)) {
        lines[0] = "Flow Rate Q (mm3/s.mm)                =  " + Fixed(r.Q * Hundred, 10, 3);
        lines[1] = "Coating Thickness of Product Hp (mm)  =  " + Fixed(r.Hp * Ten, 8, 5);
        lines[2] = "Coating Thickness Ratio Hp/H0         =  " + Fixed(r.HpRatio, 7, 4);
        state.Results.xPmaxMm = AsDouble(r.xPmax * Ten);
        lines[3] = "Maximum Pressure Pmax (Pa)            =  " + Expo(r.Pmax, 3, 2) + "  (at x = " +
                   FormatFixedRight(8, 3, r.xPmaxMm) + " mm)";
    } else {
        lines[0] = "Flow Rate Q (cm3/s.cm)                =  " + Fixed(r.Q, 10, 5);
        lines[1] = "Coating Thickness of Product Hp (cm)  =  " + Fixed(r.Hp, 8, 6);
        lines[2] = "Coating Thickness Ratio Hp/H0         =  " + Fixed(r.HpRatio, 7, 4);
        lines[3] = "Maximum Pressure Pmax (Pa)            =  " + Expo(r.Pmax, 3, 2) + "  (at x = " +
                   FormatFixedRight(8, 4, r.xPmax) + " cm)";
    }
}

bool WriteResults(RunState& state, const std::string& fileName) {
    ReportFile file;
    if (!file.Open(fileName, ReportFile::Mode::Append)) return false;
    std::string row;
    row.reserve(256);
    for (int i = 0; i <= state.Nodes.N; ++i) {
        row.clear();
        AppendNodeRow(state, i, row);
        file.WriteLine(row);
    }
    file.WriteLine("");
    std::string summary[4];
    BuildSummary(state, summary);
    for (const std::string& line : summary) file.WriteLine(line);
    file.Close();
    return true;
}

}  // namespace vantrel
