/*
 * Runs the command-line program as a child process and checks the CSV that its sweep command
 * writes once blade or liquid models are added. The helpers split that CSV into rows of fields,
 * look up columns by header text, and solve a single point directly through the library for
 * comparison. The first two tests check that the swept figures match such lone solves and that
 * adding a model leaves the plain sweep's columns unchanged. The parameterized tests separate two
 * kinds of refusal: a bad point keeps its row and exits 0, while a bad command line exits 64 with
 * no CSV at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Styles.h"
#include "Subprocess.h"
#include "continuous/ModelSettings.h"
#include "continuous/ModelSolve.h"
#include "quantities/CoatWeight.h"
#include "quantities/ModelQuantities.h"
#include "report/CsvFields.h"
#include "run/ReadParameters.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

// The fields of a CSV line, quoted ones unquoted ("" as ").
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field means an empty line gives one empty field, and a trailing
    // comma gives an empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, or the first quote of a
            // pair would end the field. For example, "say ""0""" is read as say "0", with ++i
            // stepping over the second quote of each pair.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The CSV as rows of fields, the header first.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::size_t from = 0;
    // Rows end at CRLF, and the search ignores quoting, so a field holding a CRLF would be split
    // in two.
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", from)) {
        rows.push_back(CsvFields(csv.substr(from, at - from)));
        from = at + 2;
    }
    // Text left after the last CRLF fails here. Empty output passes with no rows, so the callers
    // assert the row count before they index.
    EXPECT_EQ(from, csv.size()) << "the last line is cut short";
    return rows;
}

// A missing name is recorded as a failure, yet the returned 0 is still a usable index, so the test
// can go on and report its other mismatches.
std::size_t ColumnOf(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t k = 0; k < header.size(); ++k) {
        if (header[k] == name) return k;
    }
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// Formats the expected value with AppendCsvNumber, so that cells can be compared as exact text,
// without a tolerance.
std::string Shortest(double value) {
    std::string text;
    AppendCsvNumber(text, value);
    return text;
}

// The free length is left out because each test adds its own. The modulus and plate thickness must
// stay equal to those in SolvedAlone, or the figures will no longer match.
const std::vector<std::string> Blade = {"sweep", "--speed", "1500m/min", "--blade", "flexible", "--modulus", "207",
                                        "--blade-plate-thickness", "0.381"};

// Takes args by value, so the shared Blade list stays as it is.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// What a single run of the models gives at the point (the run's defaults
// but for the speed).
ModelFigureValues SolvedAlone(const std::string& freeLength) {
    // 1500 m/min is 25 m/s, which is the 25000 mm/s given here as text.
    InputTexts texts = {"5", "0.02", "0.1", "60", "25000", "0.005"};
    RunParameters parameters;
    EXPECT_TRUE(ReadParameters(parameters, UnitMode::Millimetre, texts, test::Dot));
    ModelChoice choice;
    choice.blade = BladeModel::Flexible;
    choice.texts[static_cast<int>(ModelInput::FreeLength)] = freeLength;
    choice.texts[static_cast<int>(ModelInput::Modulus)] = "207";
    choice.texts[static_cast<int>(ModelInput::PlateThickness)] = "0.381";
    const ModelReading reading = ReadModelSettings(choice, parameters, UnitMode::Millimetre, test::Dot);
    EXPECT_TRUE(reading.settings.has_value());
    const ModelSolveOutcome solved = SolveModels(*reading.settings, UnitMode::Millimetre);
    EXPECT_EQ(solved.status, ModelSolveStatus::Solved) << solved.message;
    return solved.figures;
}

TEST(SweepModels, EachPointHoldsTheFiguresAndCoatWeightsOfItsOwnSolve) {
    const test::ProcessResult r =
        Cli(With(Blade, {"--free-length", "10:20:5", "--density", "1600", "--solids", "65%", "-j", "2"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = Rows(r.out);
    // The range 10:20:5 includes its end, giving 10, 15 and 20, plus the header.
    ASSERT_EQ(rows.size(), 4u);
    const auto& header = rows[0];
    const std::size_t length = ColumnOf(header, "free-length (mm)");
    const std::size_t hp = ColumnOf(header, "Coating Thickness Hp, flexible blade (mm)");
    const std::size_t gap = ColumnOf(header, "Equilibrium Minimum Gap, flexible blade (mm)");
    const std::size_t wet = ColumnOf(header, "Coat weight, flexible blade (g/m2)");
    const std::size_t dry = ColumnOf(header, "Dry coat weight, flexible blade (g/m2)");
    EXPECT_EQ(header.back(), "model status");
    const char* lengths[] = {"10", "15", "20"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(lengths[k]);
        const auto& row = rows[k + 1];
        // Checked before any cell is read, since the column indexes come from the header.
        ASSERT_EQ(row.size(), header.size());
        const ModelFigureValues alone = SolvedAlone(lengths[k]);
        const double wetAlone = WetCoatWeight(alone.bladeHp, UnitMode::Millimetre, 1600);
        EXPECT_EQ(row[length], lengths[k]);
        EXPECT_EQ(row[hp], Shortest(alone.bladeHp));
        EXPECT_EQ(row[gap], Shortest(alone.bladeGap));
        EXPECT_EQ(row[wet], Shortest(wetAlone));
        // The 65% on the command line is the fraction 0.65 here.
        EXPECT_EQ(row[dry], Shortest(DryCoatWeight(wetAlone, 0.65)));
        EXPECT_EQ(row.back(), "ok");
    }
    // A longer blade bends more under the bead and gives a thicker film.
    EXPECT_LT(std::stod(rows[1][wet]), std::stod(rows[3][wet]));
}

TEST(SweepModels, GridColumnsStayThoseOfTheSweepWithoutModels) {
    const test::ProcessResult plain = Cli({"sweep", "--speed", "1500m/min", "--angle", "45,60", "--density", "1600"});
    const test::ProcessResult models =
        Cli(With(Blade, {"--angle", "45,60", "--free-length", "10,12", "--density", "1600"}));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(models.exitCode, 0) << models.err;
    const auto plainRows = Rows(plain.out);
    const auto modelRows = Rows(models.out);
    ASSERT_EQ(plainRows.size(), 3u);
    // Two angles times two free lengths make four points, plus the header.
    ASSERT_EQ(modelRows.size(), 5u);
    const std::size_t gridColumns = plainRows[0].size();
    EXPECT_EQ(std::vector<std::string>(modelRows[0].begin(), modelRows[0].begin() + gridColumns), plainRows[0]);
    // The model's inputs vary fastest: each grid point twice, in order.
    for (std::size_t k = 1; k < modelRows.size(); ++k) {
        // Rows 1 and 2 map to grid row 1, and rows 3 and 4 to grid row 2.
        const auto& grid = plainRows[(k + 1) / 2];
        EXPECT_EQ(std::vector<std::string>(modelRows[k].begin(), modelRows[k].begin() + gridColumns), grid) << k;
        // The free length comes straight after the grid's columns: 10 in odd rows, 12 in even
        // ones.
        EXPECT_EQ(modelRows[k][gridColumns], k % 2 == 1 ? "10" : "12");
    }
    // No dry coat weight without the solids.
    for (const std::string& name : modelRows[0]) EXPECT_NE(name, "Dry coat weight, flexible blade (g/m2)");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The args are appended to Blade, and modelStatus is the entire last cell.
struct RefusedPointCase {
    const char* name;
    std::vector<std::string> args;
    const char* modelStatus;
};

class SweepModelRefusalTest : public ::testing::TestWithParam<RefusedPointCase> {};

TEST_P(SweepModelRefusalTest, LeavesTheModelsCellsEmptyAndSaysWhy) {
    const RefusedPointCase& c = GetParam();
    const test::ProcessResult r = Cli(With(Blade, c.args));
    // A refused point does not fail the run; the reason is reported in the row itself.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 2u);
    const auto& header = rows[0];
    const std::size_t first = ColumnOf(header, "Equilibrium Minimum Gap, flexible blade (mm)");
    // Stops before the last column, which holds the status. The free-length column is not among
    // those expected to be empty.
    for (std::size_t k = first; k + 1 < header.size(); ++k) EXPECT_EQ(rows[1][k], "") << header[k];
    EXPECT_EQ(rows[1].back(), c.modelStatus);
}

// The first three cases are refused over the free length, and the status quotes the text as typed.
// In the last one the length is fine but the angle of 95 is refused, so the model is not solved.
INSTANTIATE_TEST_SUITE_P(
    Points, SweepModelRefusalTest,
    ::testing::Values(
        RefusedPointCase{"FreeLengthOfNothing", {"--free-length", "0"}, "free-length \"0\": must be positive"},
        RefusedPointCase{"FreeLengthNoNumber", {"--free-length", "long"}, "free-length \"long\": not a number"},
        RefusedPointCase{"ShorterThanTheBead", {"--free-length", "4"},
                         "free-length \"4\": must be at least the bead width L: the bead would reach past the holder"},
        RefusedPointCase{"GridRefused", {"--free-length", "12", "--angle", "95"},
                         "not solved: the run's inputs are refused"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here args follow a bare "sweep", and message need only occur somewhere in the error output.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class SweepModelUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(SweepModelUsageTest, ExitsWithUsageAndWritesNoCsv) {
    const UsageCase& c = GetParam();
    // Blade is not used as the base, because the cases need to leave out the model or one of its
    // inputs.
    std::vector<std::string> args = {"sweep"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::ProcessResult r = Cli(args);
    // 64 is the conventional EX_USAGE code from sysexits.h.
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// These mistakes concern the options themselves, so they stop the whole run: an input without its
// model, a model without a needed input, and a range whose step is zero.
INSTANTIATE_TEST_SUITE_P(
    Choices, SweepModelUsageTest,
    ::testing::Values(
        UsageCase{"InputWithoutItsModel", {"--free-length", "10:20:2"},
                  "--free-length \"10:20:2\": is an input of the flexible blade, which the run does not add"},
        UsageCase{"ModelWithoutItsInput", {"--blade", "flexible", "--blade-stiffness", "1"},
                  "--free-length: is needed by the flexible blade"},
        UsageCase{"RangeOfAModelInput", {"--blade", "flexible", "--blade-stiffness", "1", "--free-length", "10:20:0"},
                  "--free-length: the step of \"10:20:0\" is zero"},
        UsageCase{"PowerLawWithoutIndex", {"--fluid", "power-law", "--consistency", "0.5,1"},
                  "--index: is needed by the power-law liquid"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
