#include "report/ReportWriter.h"

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string_view>

#include "model/BackgroundWorker.h"
#include "model/FloatFault.h"
#include "report/DecimalSeparator.h"
#include "report/NumberFormat.h"
#include "report/ReportFile.h"
#include "report/ScaleByTen.h"
#include "report/RowFieldWriters.h"
#include "report/SmallCopy.h"

namespace vantrel {

namespace {

// Shift-JIS byte pairs of the two Greek letters of the conditions section.
constexpr const char* Theta = "\x83\xC6";
constexpr const char* Mu = "\x83\xCA";

// The report's scale factors; 0.1 is the extended value nearest to 0.1.
constexpr long double Ten = 10;
constexpr long double Hundred = 100;
constexpr long double Tenth = 0.1L;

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
    explicit ReportLine(DigitGenerator generator) : generator_(generator) {}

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
        CopySmall(text_ + size_, text, length);
        size_ += length;
        return *this;
    }
    // Doubles and extended products are handed over as they are.
    template <class Value>
    ReportLine& Fixed(Value v, int precision, int digits) {
        size_ += WriteNumber(text_ + size_, v, NumberForm::Fixed, precision, digits, generator_);
        return *this;
    }
    template <class Value>
    ReportLine& Expo(Value v, int precision, int digits) {
        size_ += WriteNumber(text_ + size_, v, NumberForm::Exponent, precision, digits, generator_);
        return *this;
    }
    // The report's fields are at most 8 wide, narrower than any number.
    ReportLine& Right(std::uint8_t width, std::uint8_t digits, double v) {
        size_ += WriteFixedRight(text_ + size_, width, digits, v, generator_);
        return *this;
    }

    std::string_view View() const { return {text_, size_}; }
    void Clear() { size_ = 0; }

    DigitGenerator Generator() const { return generator_; }
    char* End() { return text_ + size_; }
    void SetEnd(char* end) { size_ = static_cast<std::size_t>(end - text_); }

    // A row's longest text is far shorter than this, and so leaves more
    // than WideFieldRoom after its last field for the word writers.
    static constexpr std::size_t Capacity = 20 * (MaxNumberText + 2);

private:
    DigitGenerator generator_;
    std::size_t size_ = 0;
    char text_[Capacity];
};

// A table row, written from a place held in a register: a store through
// the line's characters could otherwise be read as one to its length,
// which would then go to memory after every field. The word writers stand
// in for the formatter's own route only when it takes its digits from the
// program's generator; the separator is read once for the row.
class RowCursor {
public:
    explicit RowCursor(ReportLine& line)
        : at_(line.End()),
          generator_(line.Generator()),
          own_(generator_ == ExactDecimalSignificand),
          separator_(DecimalSeparator()) {}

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
        at_ += own_ ? WriteFixedFieldWide<Width, Digits, Width>(at_, v, separator_)
                    : WriteFixedRight(at_, Width, Digits, v, generator_);
        return *this;
    }
    // The same, for a column of the table, whose last text is in `memo`.
    template <int Width, int Digits>
    RowCursor& Right(double v, FixedFieldMemo& memo) {
        at_ += own_ ? WriteFixedFieldWide<Width, Digits, Width>(at_, v, separator_, memo)
                    : WriteFixedRight(at_, Width, Digits, v, generator_);
        return *this;
    }
    template <int Precision, int Digits>
    RowCursor& Fixed(double v, FixedFieldMemo& memo) {
        at_ += own_ ? WriteFixedFieldWide<Precision, Digits, 0>(at_, v, separator_, memo)
                    : WriteNumber(at_, v, NumberForm::Fixed, Precision, Digits, generator_);
        return *this;
    }
    template <int Precision, int Digits>
    RowCursor& Fixed(double v) {
        at_ += own_ ? WriteFixedFieldWide<Precision, Digits, 0>(at_, v, separator_)
                    : WriteNumber(at_, v, NumberForm::Fixed, Precision, Digits, generator_);
        return *this;
    }
    // Exponent notation with 3 digits and at least 2 of exponent.
    template <class Value>
    RowCursor& Expo3(Value v) {
        at_ += own_ ? WriteExponentField3(at_, v, separator_)
                    : WriteNumber(at_, v, NumberForm::Exponent, 3, 2, generator_);
        return *this;
    }

    char* End() const { return at_; }

private:
    char* at_;
    DigitGenerator generator_;
    bool own_;
    char separator_;
};

}  // namespace

bool WriteConditions(const RunState& state, const std::string& fileName, DigitGenerator generator) {
    ReportFile file;
    if (!file.Open(fileName, ReportFile::Mode::Create)) return false;
    const RunParameters& p = state.Parameters;
    ReportLine line(generator);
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

void BuildSummaryLine(RunState& state, int which, ReportLine& line) {
    RunResults& r = state.Results;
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
            if (mm) {
                // Set just before the line is built, as its value must be.
                r.xPmaxMm = AsDouble(r.xPmax * Ten);
            }
            line.Text("Maximum Pressure Pmax (Pa)            =  ").Expo(r.Pmax, 3, 2).Text("  (at x = ");
            if (mm) {
                line.Right(8, 3, r.xPmaxMm).Text(" mm)");
            } else {
                line.Right(8, 4, r.xPmax).Text(" cm)");
            }
            break;
    }
}

}  // namespace

void AppendNodeRow(const RunState& state, int i, std::string& row, DigitGenerator generator) {
    ReportLine line(generator);
    ColumnMemos memos;
    BuildNodeRow(state, i, line, memos);
    row.append(line.View());
}

void AppendSummaryLine(RunState& state, int which, std::string& text, DigitGenerator generator) {
    ReportLine line(generator);
    BuildSummaryLine(state, which, line);
    text.append(line.View());
}

void BuildSummary(RunState& state, std::string lines[4]) {
    for (int which = 0; which < 4; ++which) {
        lines[which].clear();
        AppendSummaryLine(state, which, lines[which]);
    }
}

namespace {

// The later rows of a large table, formatted by the background worker while
// the caller formats and writes the earlier ones. Their text goes to a
// buffer that only the worker's holder uses, grown to the largest batch
// seen and then kept: a run allocates nothing once the program has written
// one large report.
struct RowBatch {
    const RunState* state = nullptr;
    DigitGenerator generator = nullptr;
    int first = 0;
    int last = -1;
    char* text = nullptr;  // null when the buffer could not be had: the caller writes the rows
    std::size_t size = 0;
    // What ended the batch early (a scaled value beyond the double range);
    // the rows before it are in `text`.
    std::exception_ptr error;
};

// Room for any row with its line end: every row fits in a ReportLine.
constexpr std::size_t MostRowBytes = ReportLine::Capacity + 2;

char* BatchBuffer(std::size_t bytes) {
    static std::unique_ptr<char[]> buffer;  // not cleared: pages are touched only as used
    static std::size_t capacity = 0;
    if (bytes > capacity) {
        buffer.reset(new char[bytes]);
        capacity = bytes;
    }
    return buffer.get();
}

void FormatRowBatch(void* context) {
    RowBatch& batch = *static_cast<RowBatch*>(context);
    // The worker's own flags, precision and rounding: those of a run.
    FloatEnvironmentScope environment;
    try {
        batch.text = BatchBuffer(static_cast<std::size_t>(batch.last - batch.first + 1) * MostRowBytes);
    } catch (const std::bad_alloc&) {
        return;
    }
    char* out = batch.text;
    ReportLine line(batch.generator);
    ColumnMemos memos;
    try {
        for (int i = batch.first; i <= batch.last; ++i) {
            line.Clear();
            BuildNodeRow(*batch.state, i, line, memos);
            const std::string_view row = line.View();
            std::memcpy(out, row.data(), row.size());
            out += row.size();
            *out++ = '\r';
            *out++ = '\n';
        }
    } catch (...) {
        batch.error = std::current_exception();
    }
    batch.size = static_cast<std::size_t>(out - batch.text);
}

// Below this many rows a second thread costs more than it saves.
constexpr int SharedRowsFrom = 1000;

// Half the rows each, which measured best: the caller also writes every
// row to the file, the worker starts a little later.
int FirstSharedRow(int rows) { return rows / 2; }

}  // namespace

bool WriteResults(RunState& state, const std::string& fileName, DigitGenerator generator) {
    ReportFile file;
    if (!file.Open(fileName, ReportFile::Mode::Append)) return false;
    const int rows = state.Nodes.N + 1;
    RowBatch batch;
    BackgroundJob job;
    bool shared = false;
    if (rows >= SharedRowsFrom) {
        batch.state = &state;
        batch.generator = generator;
        batch.first = FirstSharedRow(rows);
        batch.last = rows - 1;
        shared = job.Start(FormatRowBatch, &batch);
    }
    ReportLine line(generator);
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
        BuildSummaryLine(state, which, line);
        file.WriteLine(line.View());
    }
    file.Close();
    return true;
}

}  // namespace vantrel
