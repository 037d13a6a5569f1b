// A sweep row writes every figure of the figure table, each in its own
// column: a figure added to the table but not computed by FiguresOf would
// be written as 0, and one whose column is left out would shift the rest.
#include "run/SweepRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "report/CsvFields.h"

namespace vantrel {
namespace {

// The row's fields; a quoted status may hold commas.
std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : row) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string CsvNumber(double value) {
    std::string text;
    AppendCsvNumber(text, value);
    return text;
}

struct RowCase {
    const char* name;
    UnitMode unit;
    InputTexts texts;
};

class SweepRowFiguresTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(SweepRowFiguresTest, EveryFigureOfASolvedRunHasItsColumn) {
    const RowCase& c = GetParam();
    auto state = std::make_unique<RunState>();
    const ConditionsOutcome outcome = SolveConditions(*state, c.unit, c.texts, test::Dot, test::OneThread());
    ASSERT_EQ(outcome.status, ConditionsStatus::Solved) << outcome.message;
    std::string row;
    AppendSweepRow(*state, c.unit, c.texts, test::Dot, outcome, row);
    const std::vector<std::string> fields = Fields(row);
    ASSERT_EQ(fields.size(), std::size_t{SweepCsvColumnCount}) << row;
    EXPECT_EQ(fields[SweepCsvStatusColumn], SweepSolvedStatus);
    const RunFigures figures = FiguresOf(*state);
    for (const FigureDescription& d : Figures) {
        SCOPED_TRACE(d.csvName);
        const double value = FigureValue(figures, d.figure);
        EXPECT_TRUE(std::isfinite(value) && value != 0) << value;
        EXPECT_EQ(fields[SweepCsvColumnOf(d.figure)], CsvNumber(value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, SweepRowFiguresTest,
    ::testing::Values(RowCase{"Millimetre", UnitMode::Millimetre, {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"}},
                      RowCase{"Centimetre", UnitMode::Centimetre, {"0.5", "0.002", "0.01", "45", "150", "0.01"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused point has no figure; one that failed only in forming P/Pmax
// (the whole bead on the land) keeps exactly those solved before it.
TEST(SweepRowFigures, UnsolvedRowsLeaveTheFiguresTheyHaveNotEmpty) {
    struct Case {
        InputTexts texts;
        bool partly;
    };
    const Case cases[] = {{{"5.0", "0.02", "0.1", "95", "2000.0", "0.005"}, false},
                          {{"0.1", "0.02", "0.2", "60.0", "2000.0", "0.005"}, true}};
    for (const Case& c : cases) {
        auto state = std::make_unique<RunState>();
        const ConditionsOutcome outcome =
            SolveConditions(*state, UnitMode::Millimetre, c.texts, test::Dot, test::OneThread());
        ASSERT_NE(outcome.status, ConditionsStatus::Solved);
        ASSERT_EQ(outcome.failedOnlyInPressureRatio, c.partly);
        std::string row;
        AppendSweepRow(*state, UnitMode::Millimetre, c.texts, test::Dot, outcome, row);
        const std::vector<std::string> fields = Fields(row);
        ASSERT_EQ(fields.size(), std::size_t{SweepCsvColumnCount}) << row;
        for (const FigureDescription& d : Figures) {
            EXPECT_EQ(fields[SweepCsvColumnOf(d.figure)].empty(), !(c.partly && d.solvedBeforePressureRatio))
                << d.csvName << " in " << row;
        }
    }
}

}  // namespace
}  // namespace vantrel
