#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Styles.h"
#include "Subprocess.h"
#include "TempFolder.h"
#include "model/RunContext.h"
#include "numbertext/NumberText.h"
#include "quantities/RunFigures.h"
#include "report/CsvFields.h"
#include "run/SolveConditions.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

constexpr int GapColumn = static_cast<int>(InputField::MinimumGap);

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Fields of one row; the status alone may be quoted (it holds a comma).
std::vector<std::string> Fields(const std::string& line) {
    const std::size_t quote = line.find('"');
    std::vector<std::string> fields = Split(line.substr(0, quote == std::string::npos ? line.size() : quote), ",");
    if (quote != std::string::npos) fields.back() = line.substr(quote + 1, line.size() - quote - 2);
    return fields;
}

std::string CsvNumber(double v) {
    std::string s;
    AppendCsvNumber(s, v);
    return s;
}

// The gap text that `run --load` puts in place, from its summary line
// "Minimum Gap H0 for the load ... =  0.0026903668748813683".
std::string FoundGapOfRun(const std::string& summary) {
    const std::size_t line = summary.find("Minimum Gap H0 for the load");
    if (line == std::string::npos) return "";
    const std::size_t equals = summary.find("=  ", line);
    return summary.substr(equals + 3, summary.find('\n', equals) - equals - 3);
}

struct LoadCase {
    const char* name;
    std::vector<std::string> on;  // the --on option, if any
    const char* summary;          // the grid carries less than the model at 60 degrees
};

class SweepUnderLoad : public ::testing::TestWithParam<LoadCase> {};

// The key property: every row under a load is what `run --load F` of the
// point's texts gives: the same gap text, and at it the grid's figures with
// the continuous ones beside, to the last bit. Loads no gap carries and
// texts that are no number have rows of their own, in input order.
TEST_P(SweepUnderLoad, EveryRowIsTheRunUnderItsLoad) {
    test::TempFolder folder;
    const std::vector<std::string> loads = {"0.5", "2", "1e9", "heavy"};
    const std::vector<std::string> angles = {"30", "60"};
    std::vector<std::string> args = {"sweep", "--load", "0.5,2,1e9,heavy", "--angle", "30,60", "-o", "sweep.csv",
                                     "-j", "3"};
    args.insert(args.end(), GetParam().on.begin(), GetParam().on.end());
    const auto sweep = Cli(args);
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err;
    EXPECT_EQ(sweep.err, GetParam().summary);
    const std::vector<std::string> lines = Split(test::ReadBytes("sweep.csv"), "\r\n");
    ASSERT_EQ(lines.size(), 1 + loads.size() * angles.size() + 1);
    EXPECT_EQ(lines[0], SweepCsvHeader(UnitMode::Millimetre, true));
    EXPECT_EQ(lines[0].substr(lines[0].rfind(",Load asked")), ",Load asked (N/m),status");
    constexpr int LoadColumn = SweepCsvLoadAskedColumn;
    constexpr int StatusColumn = SweepCsvStatusColumnOf(true);
    RunContext context;
    auto state = std::make_unique<RunState>();
    for (std::size_t l = 0; l < loads.size(); ++l) {
        for (std::size_t a = 0; a < angles.size(); ++a) {
            const std::string& line = lines[1 + l * angles.size() + a];
            SCOPED_TRACE(line);
            const std::vector<std::string> f = Fields(line);
            ASSERT_EQ(f.size(), std::size_t{SweepCsvColumnCountOf(true)});
            EXPECT_EQ(f[static_cast<int>(InputField::BladeAngle)], angles[a]);
            EXPECT_EQ(f[LoadColumn], loads[l] == "heavy" ? "'heavy" : CsvNumber(std::stod(loads[l])));
            std::vector<std::string> runArgs = {"run", "--load", loads[l], "--angle", angles[a], "-o", "report.txt"};
            runArgs.insert(runArgs.end(), GetParam().on.begin(), GetParam().on.end());
            const auto run = Cli(runArgs);
            if (run.exitCode != 0) {
                // The run's own refusal: its first line is the row's status.
                EXPECT_EQ(f[GapColumn], "");
                EXPECT_EQ(f[StatusColumn], run.err.substr(0, run.err.find('\n')));
                for (const FigureDescription& d : Figures) EXPECT_EQ(f[SweepCsvColumnOf(d.figure)], "");
                continue;
            }
            const std::string gap = FoundGapOfRun(run.out);
            ASSERT_FALSE(gap.empty()) << run.out;
            EXPECT_EQ(f[GapColumn], gap);
            EXPECT_EQ(f[StatusColumn], SweepSolvedStatus);
            // The grid at that gap text, as the run that follows the search
            // runs it; every figure the row holds, grid's and continuous.
            InputTexts texts = {"5", gap, "0.1", angles[a], "2000", "0.005"};
            const ConditionsOutcome outcome =
                SolveConditions(*state, UnitMode::Millimetre, texts, test::Dot, context);
            ASSERT_EQ(outcome.status, ConditionsStatus::Solved);
            const RunFigures figures = FiguresOf(*state);
            for (const FigureDescription& d : Figures) {
                SCOPED_TRACE(d.csvName);
                EXPECT_EQ(f[SweepCsvColumnOf(d.figure)],
                          FigureKnown(figures, d.figure) ? CsvNumber(FigureValue(figures, d.figure)) : "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(On, SweepUnderLoad,
                         ::testing::Values(LoadCase{"Continuous", {},
                                                    "8 points: 4 ok, 4 refused, 0 faulted (2 of the refused "
                                                    "with a load no gap carries)\n"},
                                           LoadCase{"Grid", {"--on", "grid"},
                                                    "8 points: 3 ok, 5 refused, 0 faulted (3 of the refused "
                                                    "with a load no gap carries)\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without --load the header is today's to the byte: no load column.
TEST(SweepUnderLoadOption, AddsItsColumnOnlyWhenGiven) {
    EXPECT_EQ(SweepCsvHeader(UnitMode::Centimetre, true),
              SweepCsvHeader(UnitMode::Centimetre).substr(0, SweepCsvHeader(UnitMode::Centimetre).size() -
                                                               std::strlen("status")) +
                  "Load asked (N/m),status");
    const auto r = Cli({"sweep", "--angle", "30,60"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("\r\n")), SweepCsvHeader(UnitMode::Millimetre));
    EXPECT_EQ(r.err, "2 points: 2 ok, 0 refused, 0 faulted\n");
}

// As on run: --load takes the gap's place, --on needs it, and a load range
// that cannot be laid out is refused with the option's name.
TEST(SweepUnderLoadOption, RefusesWhatCannotBeASweepUnderALoad) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"sweep", "--load", "1", "--gap", "0.02"}, "excludes"},
        {{"sweep", "--on", "grid"}, "--on requires --load"},
        {{"sweep", "--load", "1:5:0"}, "--load"},
        {{"sweep", "--load", "1", "--on", "model"}, "--on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const auto r = Cli(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace vantrel
