#include "report/ReportWriter.h"

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string_view>

#include "model/FloatFault.h"
#include "model/WorkerSplit.h"
#include "numbertext/NumberText.h"
#include "numbertext/detail/RowFieldWriters.h"
#include "numbertext/detail/SmallCopy.h"
#include "quantities/DisplayUnits.h"
#include "report/ReportFile.h"
#include "report/ScaleByTen.h"

namespace vantrel {

using detail::FixedFieldMemo;

namespace {

// Shift-JIS byte pairs of the two Greek letters of the conditions section.
constexpr const char* Theta = "\x83\xC6";
constexpr const char* Mu = "\x83\xCA";

constexpr long double Ten = MillimetreUnits.lengthFactor;
constexpr long double Hundred = MillimetreUnits.flowFactor;
constexpr long double Tenth = MillimetreUnits.gradientFactor;

// A scaled value handed to the right-aligned field is rounded to a double on
// the way; one beyond the double range is the run's overflow fault.
double AsDouble(long double v) {
    const double d = static_cast<double>(v);
    CheckFloatFaults(d);
    return d;
}

bool IsMillimetre(const RunState& state) { return state.Unit == UnitMode::Millimetre; }

// One line of the report, built in place: no row of the table is longer
// than its 17 numbers of at most MaxNumberText characters with their
// blanks, nor is any other line.
class ReportLine {
public:
    explicit ReportLine(NumberStyle style) : style_(style) {}

    // Two blanks before a value that is not negative, one before a negative
    // one, whose "-" takes the place of the second blank.
    ReportLine& Sep(double v) {
        text_[size_++] = ' ';
        if (!(v < 0)) text_[size_++] = ' ';
        return *this;
    }
    template <std::size_t Size>
    ReportLine& Text(const char (&text)[Size]) {
        std::memcpy(text_ + size_, text, Size - 1);  // a literal: its length is known
        size_ += Size - 1;
        return *this;
    }
    ReportLine& Text(const char* text) {
        const std::size_t length = std::strlen(text);
        detail::CopySmall(text_ + size_, text, length);
        size_ += length;
        return *this;
    }
    // Doubles and extended products are handed over as they are.
    template <class Value>
    ReportLine& Fixed(Value v, int precision, int digits) {
        size_ += WriteNumber(text_ + size_, v, NumberForm::Fixed, precision, digits, style_);
        return *this;
    }
    template <class Value>
    ReportLine& Expo(Value v, int precision, int digits) {
        size_ += WriteNumber(text_ + size_, v, NumberForm::Exponent, precision, digits, style_);
        return *this;
    }
    // The report's fields are at most 8 wide, narrower than any number.
    ReportLine& Right(std::uint8_t width, std::uint8_t digits, double v) {
        size_ += WriteFixedRight(text_ + size_, width, digits, v, style_);
        return *this;
    }

    std::string_view View() const { return {text_, size_}; }
    void Clear() { size_ = 0; }

    NumberStyle Style() const { return style_; }
    char* End() { return text_ + size_; }
    void SetEnd(char* end) { size_ = static_cast<std::size_t>(end - text_); }

    // A row's longest text is far shorter than this, and so leaves more
    // than WideFieldRoom after its last field for the word writers.
    static constexpr std::size_t Capacity = 20 * (MaxNumberText + 2);

private:
    NumberStyle style_;
    std::size_t size_ = 0;
    char text_[Capacity];
};

// A table row, written from a place held in a register: a store through
// the line's characters could otherwise be read as one to its length,
// which would then go to memory after every field. The separator is read
// once for the row.
class RowCursor {
public:
    explicit RowCursor(ReportLine& line) : at_(line.End()), separator_(line.Style().decimalSeparator) {}

    // As ReportLine::Sep.
    RowCursor& Sep(double v) {
        *at_++ = ' ';
        if (!(v < 0)) *at_++ = ' ';
        return *this;
    }
    template <std::size_t Size>
    RowCursor& Text(const char (&text)[Size]) {
        std::memcpy(at_, text, Size - 1);
        at_ += Size - 1;
        return *this;
    }
    template <int Width, int Digits>
    RowCursor& Right(double v) {
        at_ += detail::WriteFixedFieldWide<Width, Digits, Width>(at_, v, separator_);
        return *this;
    }
    // The same, for a column of the table, whose last text is in `memo`.
    template <int Width, int Digits>
    RowCursor& Right(double v, FixedFieldMemo& memo) {
        at_ += detail::WriteFixedFieldWide<Width, Digits, Width>(at_, v, separator_, memo);
        return *this;
    }
    template <int Precision, int Digits>
    RowCursor& Fixed(double v, FixedFieldMemo& memo) {
        at_ += detail::WriteFixedFieldWide<Precision, Digits, 0>(at_, v, separator_, memo);
        return *this;
    }
    template <int Precision, int Digits>
    RowCursor& Fixed(double v) {
        at_ += detail::WriteFixedFieldWide<Precision, Digits, 0>(at_, v, separator_);
        return *this;
    }
    // Exponent notation with 3 digits and at least 2 of exponent.
    template <class Value>
    RowCursor& Expo3(Value v) {
        at_ += detail::WriteExponentField3(at_, v, separator_);
        return *this;
    }

    char* End() const { return at_; }

private:
    char* at_;
    char separator_;
};

}  // namespace

bool WriteConditions(const RunState& state, const std::string& path, NumberStyle style, const ReportHold* hold,
                     int* openError) {
    ReportFile file;
    if (!file.Open(path, ReportFile::Mode::Create, hold, openError)) return false;
    const RunParameters& p = state.Parameters;
    ReportLine line(style);
    auto write = [&] {
        file.WriteLine(line.View());
        line.Clear();
    };
    file.WriteLine("");
    file.WriteLine("[OPERATING CONDITION]");
    if (IsMillimetre(state)) {
        line.Text("  Bead Width L (mm)              = ").Fixed(p.L * Ten, 7, 1);
        write();
        line.Text("  Minimum Gap H0 (mm)            = ").Fixed(p.H0 * Ten, 7, 3);
        write();
        line.Text("  Blade Thickness ht (mm)        = ").Fixed(p.ht * Ten, 7, 3);
        write();
    } else {
        line.Text("  Blade Width L (cm)             = ").Fixed(p.L, 7, 2);
        write();
        line.Text("  Minimum Gap H0 (cm)            = ").Fixed(p.H0, 7, 4);
        write();
        line.Text("  Blade Thickness ht (cm)        = ").Fixed(p.ht, 7, 4);
        write();
    }
    line.Text("  Blade Angle ").Text(Theta).Text(" (deg)           = ").Fixed(p.theta, 5, 1);
    write();
    if (IsMillimetre(state)) {
        line.Text("  Surface Speed Uf (mm/s)        = ").Fixed(p.U * Ten, 9, 1);
    } else {
        line.Text("  Surface Speed Uf (cm/s)        = ").Fixed(p.U, 8, 2);
    }
    write();
    line.Text("  Viscosity ").Text(Mu).Text("(Pa.s)             = ").Fixed(p.mu, 7, 2);
    write();
    file.WriteLine("");
    file.Close();
    return true;
}

bool WriteResultsHeader(const RunState& state, const std::string& path, const ReportHold* hold, int* openError) {
    ReportFile file;
    if (!file.Open(path, ReportFile::Mode::Append, hold, openError)) return false;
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

namespace {

// The last texts of the table's columns that change slowly from row to
// row, for the rows of one table written in order.
struct ColumnMemos {
    FixedFieldMemo ratio;
    FixedFieldMemo H;
    FixedFieldMemo V[VelocityPoints];
};

// The products for the right-aligned fields are rounded to doubles on the
// way; the overflow of one beyond the double range is tested once the row
// is built, before it is written: the row is then not written, as it is
// not when the test follows each product.
void BuildNodeRow(const RunState& state, int i, ReportLine& line, ColumnMemos& memos) {
    RowCursor row(line);
    const NodeProfiles& n = state.Nodes;
    const double P = n.P[i];
    const double ratio = n.PRatio[i];
    const double gradient = n.dPdx[i];
    const double* V = n.V[i];
    if (IsMillimetre(state)) {
        row.Right<6, 2>(ScaleByTen(n.x[i]));
        row.Sep(P).Expo3(P);
        row.Sep(ratio).Fixed<6, 3>(ratio, memos.ratio);
        row.Sep(gradient).Expo3(gradient * Tenth);
        row.Text("  ").Right<6, 2>(ScaleByTen(n.H[i]), memos.H).Text("  ");
        for (int k = 0; k < VelocityPoints; ++k) {
            row.Right<5, 1>(ScaleByTen(V[k]), memos.V[k]).Text(" ");
        }
        CheckFloatFaults();
    } else {
        row.Right<6, 3>(n.x[i]);
        row.Sep(P).Expo3(P);
        row.Sep(ratio).Fixed<6, 4>(ratio);
        row.Sep(gradient).Expo3(gradient);
        row.Text("  ").Right<4, 3>(n.H[i], memos.H).Text("  ");
        for (int k = 0; k < VelocityPoints; ++k) row.Right<5, 2>(V[k], memos.V[k]).Text(" ");
    }
    line.SetEnd(row.End());
}

// The position of Pmax in millimetres as the summary shows it, stored as a
// double (the value a run keeps as xPmaxMm).
double XPmaxMillimetres(const RunResults& r) { return AsDouble(r.xPmax * Ten); }

void BuildSummaryLine(const RunState& state, int which, ReportLine& line) {
    const RunResults& r = state.Results;
    const bool mm = IsMillimetre(state);
    switch (which) {
        case 0:
            if (mm) {
                line.Text("Flow Rate Q (mm3/s.mm)                =  ").Fixed(r.Q * Hundred, 10, 3);
            } else {
                line.Text("Flow Rate Q (cm3/s.cm)                =  ").Fixed(r.Q, 10, 5);
            }
            break;
        case 1:
            if (mm) {
                line.Text("Coating Thickness of Product Hp (mm)  =  ").Fixed(r.Hp * Ten, 8, 5);
            } else {
                line.Text("Coating Thickness of Product Hp (cm)  =  ").Fixed(r.Hp, 8, 6);
            }
            break;
        case 2:
            line.Text("Coating Thickness Ratio Hp/H0         =  ").Fixed(r.HpRatio, 7, 4);
            break;
        default:
            line.Text("Maximum Pressure Pmax (Pa)            =  ").Expo(r.Pmax, 3, 2).Text("  (at x = ");
            if (mm) {
                line.Right(8, 3, XPmaxMillimetres(r)).Text(" mm)");
            } else {
                line.Right(8, 4, r.xPmax).Text(" cm)");
            }
            break;
    }
}

}  // namespace

void AppendNodeRow(const RunState& state, int i, std::string& row, NumberStyle style) {
    ReportLine line(style);
    ColumnMemos memos;
    BuildNodeRow(state, i, line, memos);
    row.append(line.View());
}

void AppendSummaryLine(const RunState& state, int which, std::string& text, NumberStyle style) {
    ReportLine line(style);
    BuildSummaryLine(state, which, line);
    text.append(line.View());
}

void BuildSummary(const RunState& state, std::string lines[4], NumberStyle style) {
    for (int which = 0; which < 4; ++which) {
        lines[which].clear();
        AppendSummaryLine(state, which, lines[which], style);
    }
}

namespace {

// The later rows of a large table, formatted on the worker while the
// caller formats and writes the earlier ones, into the worker's scratch.
struct RowBatch {
    const RunState* state = nullptr;
    NumberStyle style;
    int first = 0;
    int last = -1;
    char* text = nullptr;  // null when no scratch could be had: the caller writes the rows
    std::size_t size = 0;
    // What ended the batch early (a scaled value beyond the double range);
    // the rows before it are in `text`.
    std::exception_ptr error;

    void operator()(BackgroundWorker& worker);
};

// Room for any row with its line end: every row fits in a ReportLine.
constexpr std::size_t MostRowBytes = ReportLine::Capacity + 2;

void RowBatch::operator()(BackgroundWorker& worker) {
    text = static_cast<char*>(worker.Scratch(static_cast<std::size_t>(last - first + 1) * MostRowBytes));
    if (text == nullptr) return;
    char* out = text;
    ReportLine line(style);
    ColumnMemos memos;
    try {
        for (int i = first; i <= last; ++i) {
            line.Clear();
            BuildNodeRow(*state, i, line, memos);
            const std::string_view row = line.View();
            std::memcpy(out, row.data(), row.size());
            out += row.size();
            *out++ = '\r';
            *out++ = '\n';
        }
    } catch (...) {
        error = std::current_exception();
    }
    size = static_cast<std::size_t>(out - text);
}

constexpr int SharedRowsFrom = SharedWorkFrom;

// Half the rows each, which measured best: the caller also writes every
// row to the file, the worker starts a little later.
int FirstSharedRow(int rows) { return rows / 2; }

}  // namespace

bool WriteResults(RunState& state, const std::string& path, NumberStyle style, RunContext& context,
                  const ReportHold* hold, int* openError) {
    ReportFile file;
    if (!file.Open(path, ReportFile::Mode::Append, hold, openError)) return false;
    const int rows = state.Nodes.N + 1;
    RowBatch batch;
    WorkerJob<RowBatch> job(batch);
    bool shared = false;
    if (rows >= SharedRowsFrom) {
        batch.state = &state;
        batch.style = style;
        batch.first = FirstSharedRow(rows);
        batch.last = rows - 1;
        shared = job.Start(context);
    }
    ReportLine line(style);
    ColumnMemos memos;
    auto writeRows = [&](int first, int end) {
        for (int i = first; i < end; ++i) {
            line.Clear();
            BuildNodeRow(state, i, line, memos);
            file.WriteLine(line.View());
        }
    };
    writeRows(0, shared ? batch.first : rows);
    if (shared) {
        job.Wait();
        if (batch.text == nullptr) {
            writeRows(batch.first, rows);
        } else {
            file.WriteLines(std::string_view(batch.text, batch.size));
            if (batch.error) std::rethrow_exception(batch.error);
        }
    }
    file.WriteLine("");
    for (int which = 0; which < 4; ++which) {
        line.Clear();
        // The run keeps the millimetre position the last line shows, set
        // just before that line is built.
        if (which == 3 && IsMillimetre(state)) state.Results.xPmaxMm = XPmaxMillimetres(state.Results);
        BuildSummaryLine(state, which, line);
        file.WriteLine(line.View());
    }
    file.Close();
    return true;
}

}  // namespace vantrel
