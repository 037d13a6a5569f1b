// A sweep row writes every figure of the figure table, each in its own
// column: a figure added to the table but not computed by FiguresOf (or,
// for the coat weights, WithCoatWeights) would be written as 0, and one
// whose column is left out would shift the rest.
#include "study/SweepRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "quantities/CoatWeight.h"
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
    const ColourProperties colour{0.65, 1600};
    std::string row;
    AppendSweepRow(*state, c.unit, c.texts, test::Dot, outcome, row, colour);
    const std::vector<std::string> fields = Fields(row);
    ASSERT_EQ(fields.size(), std::size_t{SweepCsvColumnCount}) << row;
    EXPECT_EQ(fields[SweepCsvStatusColumn], SweepSolvedStatus);
    const RunFigures figures = WithCoatWeights(FiguresOf(*state), c.unit, colour);
    for (const FigureDescription& d : Figures) {
        SCOPED_TRACE(d.csvName);
        const double value = FigureValue(figures, d.figure);
        EXPECT_TRUE(std::isfinite(value) && value != 0) << value;
        EXPECT_EQ(fields[SweepCsvColumnOf(d.figure)], CsvNumber(value));
    }
    // Without the colour its figures' columns stay empty, the others as
    // they were.
    std::string plain;
    AppendSweepRow(*state, c.unit, c.texts, test::Dot, outcome, plain);
    const std::vector<std::string> without = Fields(plain);
    for (const FigureDescription& d : Figures) {
        const int column = SweepCsvColumnOf(d.figure);
        EXPECT_EQ(without[column], d.needs == ColourNeed::None ? fields[column] : "") << d.csvName;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, SweepRowFiguresTest,
    ::testing::Values(RowCase{"Millimetre", UnitMode::Millimetre, {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"}},
                      RowCase{"Centimetre", UnitMode::Centimetre, {"0.5", "0.002", "0.01", "45", "150", "0.01"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused point has no figure; one that failed only in forming P/Pmax
// (the whole bead on the land) keeps exactly those solved before it, of
// the coat weights those the colour gives, and its status names them.
TEST(SweepRowFigures, UnsolvedRowsLeaveTheFiguresTheyHaveNotEmpty) {
    struct Case {
        InputTexts texts;
        bool partly;
        ColourProperties colour;
    };
    const InputTexts refused = {"5.0", "0.02", "0.1", "95", "2000.0", "0.005"};
    const InputTexts onTheLand = {"0.1", "0.02", "0.2", "60.0", "2000.0", "0.005"};
    const Case cases[] = {{refused, false, {0.65, 1600}},
                          {onTheLand, true, {}},
                          {onTheLand, true, {std::nullopt, 1600}},
                          {onTheLand, true, {0.65, 1600}}};
    for (const Case& c : cases) {
        auto state = std::make_unique<RunState>();
        const ConditionsOutcome outcome =
            SolveConditions(*state, UnitMode::Millimetre, c.texts, test::Dot, test::OneThread());
        ASSERT_NE(outcome.status, ConditionsStatus::Solved);
        ASSERT_EQ(outcome.failedOnlyInPressureRatio, c.partly);
        std::string row;
        AppendSweepRow(*state, UnitMode::Millimetre, c.texts, test::Dot, outcome, row, c.colour);
        const std::vector<std::string> fields = Fields(row);
        ASSERT_EQ(fields.size(), std::size_t{SweepCsvColumnCount}) << row;
        const bool density = c.colour.density.has_value(), solids = c.colour.solids.has_value();
        for (const FigureDescription& d : Figures) {
            const bool kept = c.partly && d.solvedBeforePressureRatio && NeedMet(d.figure, density, solids);
            EXPECT_EQ(fields[SweepCsvColumnOf(d.figure)].empty(), !kept) << d.csvName << " in " << row;
        }
        if (c.partly) {
            EXPECT_EQ(fields[SweepCsvStatusColumn], outcome.message + PressureRatioNote(c.colour));
        }
    }
    const std::string start =
        " in P/Pmax: no positive pressure anywhere (the bead lies on the land); Q, Hp, HpRatio, Pmax, xPmax, Load, "
        "Hp continuous solution, Pmax continuous solution, xPmax continuous solution";
    EXPECT_EQ(PressureRatioNote(), start + " and Load continuous solution are solved");
    EXPECT_EQ(PressureRatioNote({0.65, std::nullopt}), PressureRatioNote());
    EXPECT_EQ(PressureRatioNote({std::nullopt, 1600}),
              start + ", Load continuous solution, Coat weight and Coat weight continuous solution are solved");
    EXPECT_EQ(PressureRatioNote({0.65, 1600}),
              start + ", Load continuous solution, Coat weight, Dry coat weight, Coat weight continuous solution and "
                      "Dry coat weight continuous solution are solved");
}

}  // namespace
}  // namespace vantrel
