// docs/validation.md says only what its tables and runs hold: every
// statement of its accuracy sections carries a check in an HTML comment
// beside it (AccuracyClaim.h gives the form), and these tests read them
// from the note and hold each one over the note's own table rows, over the
// runs of its glance table or over the generated set of runs that the note
// names (GeneratedConditions.h).
//
//   VANTREL_PRINT_VALIDATION=1 build/tests/test_run --gtest_filter='ValidationWords.*'
//
// prints, for every check, how many cases it covers and its worst.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccuracyClaim.h"
#include "DefaultRun.h"
#include "GeneratedConditions.h"
#include "Styles.h"
#include "ValidationNoteText.h"
#include "model/GapHeight.h"
#include "numbertext/NumberText.h"
#include "quantities/RunFigures.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

using test::AccuracyCase;
using test::AccuracyCheck;
using test::AccuracyScope;

bool Printing() { return std::getenv("VANTREL_PRINT_VALIDATION") != nullptr; }

std::string Text(double v) { return ShortestText(v, test::Dot); }

double Value(const std::string& cell) {
    std::string digits;
    for (char c : cell) {
        if (c != '*') digits += c;
    }
    return std::strtod(digits.c_str(), nullptr);
}

// Relative differences as the note's tables print them.
std::string Printed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", v);
    return text;
}

// The run of six millimetre texts as the command line makes it, as a case
// (its differences filled in by the caller for the table's rows); nothing
// when it does not solve.
std::optional<AccuracyCase> CaseOf(RunState& state, const InputTexts& texts) {
    const ConditionsOutcome run =
        SolveConditions(state, UnitMode::Millimetre, texts, test::Dot, test::OneThread(), ProfileUse::FiguresOnly);
    if (run.status != ConditionsStatus::Solved && !run.failedOnlyInPressureRatio) return std::nullopt;
    AccuracyCase c;
    c.name = "L " + texts[0] + ", H0 " + texts[1] + ", ht " + texts[2] + ", theta " + texts[3] + ", U " + texts[4] +
             ", mu " + texts[5];
    c.L_mm = Value(texts[0]);
    c.gap_um = static_cast<double>(Value(texts[1]) * 1000.0L);
    c.ht_mm = Value(texts[2]);
    c.theta = Value(texts[3]);
    c.hasPressure = run.status == ConditionsStatus::Solved;
    const RunFigures f = c.hasPressure ? FiguresOf(state) : SolvedFiguresOf(state);
    // A bead on the land alone: Hp is H0/2 on the grid and in closed form.
    c.Hp = c.hasPressure ? RelativeDifference(f.Hp, f.HpContinuous) : 0;
    if (c.hasPressure) {
        c.slope = f.SlopeRatio;
        c.wedge = f.WedgeSpacings;
        c.land = f.LandSpacings;
        c.Pmax = RelativeDifference(f.Pmax, f.PmaxContinuous);
        c.load = RelativeDifference(f.Load, f.LoadContinuous);
        c.xPmax = static_cast<double>((static_cast<long double>(f.xPmax) - f.xPmaxContinuous) / (NodeSpacing * 10));
    } else {
        const long double a = (static_cast<long double>(c.theta) / 180) * Pi;
        c.slope = static_cast<double>(std::tan(a) * (NodeSpacing * 10) / Value(texts[1]));
        c.land = static_cast<double>(c.L_mm / (NodeSpacing * 10));
    }
    return c;
}

// The runs of the rows of the note's two comparison tables, one case a
// geometry, whose differences the tables print.
std::vector<AccuracyCase> TableCases(const std::string& note) {
    const std::vector<test::NoteTable> tables = test::NoteTables(note, "## The comparison");
    EXPECT_EQ(tables.size(), 2u);
    if (tables.size() != 2 || tables[0].size() != tables[1].size()) {
        ADD_FAILURE() << "the comparison's tables do not pair up";
        return {};
    }
    auto state = std::make_unique<RunState>();
    std::vector<AccuracyCase> cases;
    for (std::size_t i = 0; i < tables[0].size(); ++i) {
        const std::vector<std::string>& hp = tables[0][i];
        const std::vector<std::string>& pressure = tables[1][i];
        if (hp.size() != 9 || pressure.size() != 11 || Value(hp[0]) != Value(pressure[0]) ||
            Value(hp[1]) != Value(pressure[1]) || Value(hp[2]) != Value(pressure[2])) {
            ADD_FAILURE() << "row " << i << " of the comparison's tables does not pair up";
            continue;
        }
        const InputTexts texts = {Text(Value(hp[0])), "0.02", Text(Value(hp[2])), Text(Value(hp[1])), "2000", "0.005"};
        std::optional<AccuracyCase> c = CaseOf(*state, texts);
        if (!c) {
            ADD_FAILURE() << "row " << i << " does not solve";
            continue;
        }
        // The statements are on the runs; the table prints them.
        EXPECT_EQ(hp[7], Printed(c->Hp)) << c->name;
        EXPECT_EQ(c->hasPressure, pressure[3] != "-") << c->name;
        if (c->hasPressure) {
            EXPECT_EQ(pressure[5], Printed(c->Pmax)) << c->name;
            EXPECT_EQ(pressure[10], Printed(c->load)) << c->name;
        }
        cases.push_back(*c);
    }
    return cases;
}

// The runs of the glance table: L = 5 mm, its lands, angles and gaps.
std::vector<AccuracyCase> GlanceCases() {
    const double lands[] = {0, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5};  // mm
    const double angles[] = {5, 10, 15, 20, 30, 45, 60, 75, 85};
    const double gaps[] = {0.005, 0.01, 0.02, 0.05, 0.1};  // mm
    auto state = std::make_unique<RunState>();
    std::vector<AccuracyCase> cases;
    for (double land : lands) {
        for (double theta : angles) {
            for (double gap : gaps) {
                const long double a = (static_cast<long double>(theta) / 180) * Pi;
                const double ht = static_cast<double>(land * std::sin(a));
                std::optional<AccuracyCase> c =
                    CaseOf(*state, {"5", Text(gap), Text(ht), Text(theta), "2000", "0.005"});
                EXPECT_TRUE(c) << land << " mm, " << theta << " deg, " << gap << " mm";
                if (!c) continue;
                // The table's lands as it names them: ht / sin(theta) of the
                // land of 100 um, say, comes out a rounding below 10 spacings.
                c->land = static_cast<double>(land / (NodeSpacing * 10));
                c->wedge = static_cast<double>((5 - land) / (NodeSpacing * 10));
                cases.push_back(*c);
            }
        }
    }
    return cases;
}

std::vector<AccuracyCase> GeneratedCases(const test::GeneratedSet& set) {
    auto state = std::make_unique<RunState>();
    std::vector<AccuracyCase> cases;
    for (const InputTexts& texts : test::GeneratedConditions(set.count, set.seed)) {
        const std::optional<AccuracyCase> c = CaseOf(*state, texts);
        EXPECT_TRUE(c) << texts[0] << ", " << texts[1] << ", " << texts[2] << ", " << texts[3];
        if (c) cases.push_back(*c);
    }
    return cases;
}

TEST(ValidationWords, EveryStatementHoldsWhereTheNoteSaysItDoes) {
    const std::string note = test::ReadValidationNote();
    ASSERT_FALSE(note.empty()) << VANTREL_VALIDATION_NOTE;
    const std::vector<std::string> texts = test::NoteChecks(note);
    ASSERT_FALSE(texts.empty());
    const std::optional<test::GeneratedSet> set = test::NoteGeneratedSet(note);
    ASSERT_TRUE(set) << "the note names no generated set of runs";
    std::map<AccuracyScope, std::vector<AccuracyCase>> cases;
    cases[AccuracyScope::Table] = TableCases(note);
    cases[AccuracyScope::Glance] = GlanceCases();
    cases[AccuracyScope::Runs] = GeneratedCases(*set);
    EXPECT_EQ(cases[AccuracyScope::Runs].size(), static_cast<std::size_t>(set->count));
    for (const std::string& text : texts) {
        const test::ParsedCheck parsed = test::ParseAccuracyCheck(text);
        if (!parsed.check) {
            ADD_FAILURE() << "check " << text << ": " << parsed.error;
            continue;
        }
        const std::vector<AccuracyCase>& scope = cases[parsed.check->scope];
        const std::vector<std::string> wrong = test::Contradictions(*parsed.check, scope);
        std::string shown;
        for (std::size_t i = 0; i < wrong.size() && i < 5; ++i) shown += "\n  " + wrong[i];
        if (wrong.size() > 5) shown += "\n  and " + std::to_string(wrong.size() - 5) + " more";
        EXPECT_TRUE(wrong.empty()) << "check " << text << shown;
        if (Printing()) {
            long n = 0;
            const AccuracyCase *worst = nullptr, *closest = nullptr;
            double worstValue = 0, closestValue = 0;
            for (const AccuracyCase& c : scope) {
                if (!test::Applies(*parsed.check, c)) continue;
                ++n;
                const double e = parsed.check->figure == test::AccuracyFigure::Hp     ? c.Hp
                                 : parsed.check->figure == test::AccuracyFigure::Pmax ? c.Pmax
                                 : parsed.check->figure == test::AccuracyFigure::Load ? c.load
                                                                                      : c.xPmax;
                if (!worst || std::fabs(e) > std::fabs(worstValue)) {
                    worst = &c;
                    worstValue = e;
                }
                if (!closest || std::fabs(e) < std::fabs(closestValue)) {
                    closest = &c;
                    closestValue = e;
                }
            }
            std::printf("%s\n    %ld cases, worst %+.4g at %s; closest %+.4g\n", text.c_str(), n, worstValue,
                        worst ? worst->name.c_str() : "-", closestValue);
        }
    }
}

// The words "the rows for 5 mm and 60 mm differ from each other by less
// than a tenth of their size" (in Hp) of the section on the differences'
// size: a statement on pairs of rows, not on single cases.
TEST(ValidationWords, AWiderBeadDoesNotBringHpCloser) {
    const std::vector<test::NoteTable> tables = test::NoteTables(test::ReadValidationNote(), "## The comparison");
    ASSERT_FALSE(tables.empty());
    int pairs = 0;
    for (const std::vector<std::string>& five : tables[0]) {
        if (Value(five[0]) != 5) continue;
        for (const std::vector<std::string>& sixty : tables[0]) {
            if (Value(sixty[0]) != 60 || Value(sixty[1]) != Value(five[1]) || Value(sixty[2]) != Value(five[2])) continue;
            ++pairs;
            EXPECT_LT(std::fabs(Value(sixty[7]) - Value(five[7])), std::fabs(Value(five[7])) / 10)
                << five[1] << " deg, " << five[2] << " mm";
        }
    }
    EXPECT_EQ(pairs, 14);
}

// The note's tables are the ones that the tests of the solver hold to the
// runs (ClosedFormFilm.*, ValidationNote.*): the statements checked on them
// above are statements on the runs.
struct HpRow {
    double L, theta, ht, relative;
};
const HpRow HpRows[] = {
#include "../model/ClosedFormFilmTable.inc"
};
struct PressureRow {
    double L, theta, ht;
    bool solved;
    double pmaxRelative, loadRelative;
};
const PressureRow PressureRows[] = {
#include "ValidationPressureTable.inc"
};
const char* const GlanceRows[] = {
#include "ValidationGlanceTable.inc"
};

TEST(ValidationWords, TheNotesTablesAreTheOnesTheTestsHold) {
    const std::string note = test::ReadValidationNote();
    const std::vector<test::NoteTable> comparison = test::NoteTables(note, "## The comparison");
    ASSERT_EQ(comparison.size(), 2u);
    ASSERT_EQ(comparison[0].size(), std::size(HpRows));
    ASSERT_EQ(comparison[1].size(), std::size(PressureRows));
    for (std::size_t i = 0; i < std::size(HpRows); ++i) {
        const std::vector<std::string>& row = comparison[0][i];
        const HpRow& held = HpRows[i];
        EXPECT_EQ(Value(row[0]), held.L) << i;
        EXPECT_EQ(Value(row[1]), held.theta) << i;
        EXPECT_EQ(Value(row[2]), held.ht) << i;
        EXPECT_EQ(row[7], Printed(held.relative)) << i;
    }
    for (std::size_t i = 0; i < std::size(PressureRows); ++i) {
        const std::vector<std::string>& row = comparison[1][i];
        const PressureRow& held = PressureRows[i];
        EXPECT_EQ(Value(row[0]), held.L) << i;
        EXPECT_EQ(Value(row[1]), held.theta) << i;
        EXPECT_EQ(Value(row[2]), held.ht) << i;
        EXPECT_EQ(row[5], held.solved ? Printed(held.pmaxRelative) : "-") << i;
        EXPECT_EQ(row[10], held.solved ? Printed(held.loadRelative) : "-") << i;
    }
    const std::vector<test::NoteTable> glance = test::NoteTables(note, "## Accuracy at a glance");
    ASSERT_EQ(glance.size(), 2u);
    std::vector<std::string> rows;
    for (std::size_t t = 0; t < glance.size(); ++t) {
        for (const std::vector<std::string>& cells : glance[t]) {
            std::string row = std::string("| ") + (t == 0 ? "Hp" : "Pmax") + " |";
            for (const std::string& cell : cells) row += " " + cell + " |";
            rows.push_back(row);
        }
    }
    ASSERT_EQ(rows.size(), std::size(GlanceRows));
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], GlanceRows[i]);
}

}  // namespace
}  // namespace vantrel
