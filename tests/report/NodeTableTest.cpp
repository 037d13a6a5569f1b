/*
 * Checks the table of node results by solving the default run and reading the written text back.
 * The run state supplies both sides: the table code turns it into rows, and the helpers here split
 * those rows and compute the values they should hold. Most comparisons are exact, because a field
 * must carry enough digits to restore its double. The load column is also summed again from the
 * printed pressure, and the saved file is compared with the text made in memory.
 */
#include "report/NodeTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "Styles.h"
#include "DefaultRun.h"
#include "TempFolder.h"
#include "model/BladeLoad.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"

namespace vantrel {
namespace {

// The pressure is solved first and the profiles follow, both while the floating-point scope object
// is alive. The unit is set before either, and the table and the expected values both depend on
// it.
std::unique_ptr<RunState> SolvedDefault(UnitMode unit) {
    auto state = test::NewRunState();
    state->Unit = unit;
    FloatEnvironmentScope environment;
    SolvePressure(*state, test::OneThread());
    ComputeProfiles(*state, test::OneThread());
    return state;
}

// Text that ends with the separator gives an empty last part: "a\r\n" becomes "a" and "". The
// table test counts on this to see that nothing follows the final line end. The separator must not
// be empty, or the search would never advance.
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

// The values a row must read back to: the stored doubles, scaled to the
// report's millimetre units and stored again.
std::vector<double> Expected(const RunState& s, int i) {
    const bool mm = s.Unit == UnitMode::Millimetre;
    const long double length = mm ? 10 : 1;
    // The 0.1L keeps the product in long double until the one cast back to double. A factor of
    // double 0.1 could change the last bit, and the fields are compared exactly. Per centimetre
    // becomes per millimetre by a tenth, while lengths grow tenfold.
    const long double gradient = mm ? 0.1L : 1;
    std::vector<double> v = {static_cast<double>(s.Nodes.x[i] * length), static_cast<double>(s.Nodes.H[i] * length),
                             s.Nodes.P[i], s.Nodes.PRatio[i], static_cast<double>(s.Nodes.dPdx[i] * gradient)};
    // The order of the values must stay that of the header: five node values, the velocities, then
    // the load.
    for (int k = 0; k < VelocityPoints; ++k) v.push_back(static_cast<double>(s.Nodes.V[i][k] * length));
    v.push_back(BladeLoadToNode(s.Nodes, i));
    return v;
}

TEST(NodeTable, HeaderNamesTheColumnsInTheRunsUnit) {
    EXPECT_EQ(NodeTableHeader(UnitMode::Millimetre),
              "x (mm),H (mm),P (Pa),P/Pmax,dP/dx (Pa/mm),V0 (mm/s),V1 (mm/s),V2 (mm/s),V3 (mm/s),V4 (mm/s),"
              "V5 (mm/s),V6 (mm/s),V7 (mm/s),V8 (mm/s),V9 (mm/s),V10 (mm/s),Load to x (N/m)");
    EXPECT_EQ(NodeTableHeader(UnitMode::Centimetre),
              "x (cm),H (cm),P (Pa),P/Pmax,dP/dx (Pa/cm),V0 (cm/s),V1 (cm/s),V2 (cm/s),V3 (cm/s),V4 (cm/s),"
              "V5 (cm/s),V6 (cm/s),V7 (cm/s),V8 (cm/s),V9 (cm/s),V10 (cm/s),Load to x (N/m)");
}

TEST(NodeTable, EveryNodeReadsBackToItsStoredValuesInBothUnits) {
    for (UnitMode unit : {UnitMode::Millimetre, UnitMode::Centimetre}) {
        const auto state = SolvedDefault(unit);
        const std::vector<std::string> lines = Split(NodeTableText(*state), "\r\n");
        ASSERT_EQ(lines.size(), 1u + 501u + 1u);  // header, nodes 0..500, nothing after the last CR LF
        EXPECT_EQ(lines.front(), NodeTableHeader(unit));
        EXPECT_EQ(lines.back(), "");
        for (int i = 0; i <= state->Nodes.N; ++i) {
            const std::vector<std::string> fields = Split(lines[i + 1], ",");
            const std::vector<double> expected = Expected(*state, i);
            ASSERT_EQ(fields.size(), expected.size()) << "node " << i;
            for (std::size_t f = 0; f < fields.size(); ++f) {
                // Equality without a tolerance: a field printed with too few digits would fail
                // here.
                EXPECT_EQ(std::strtod(fields[f].c_str(), nullptr), expected[f]) << "node " << i << " field " << f;
            }
        }
    }
}

TEST(NodeTable, ExitNodeOfTheDefaultRunInMillimetres) {
    const auto state = SolvedDefault(UnitMode::Millimetre);
    std::string row;
    AppendNodeTableRow(*state, 500, row);
    // A row written alone has no line end. The velocities run from 2000 at V0 to 0 at V10, and the
    // pressure is 0 at this node.
    EXPECT_EQ(row,
              "5,0.02,0,0,-7174.9376818306555,2000,1825.8297756545903,1645.9196011637162,1460.2694765273777,"
              "1268.8794017455743,1071.7493768183065,868.8794017455741,660.2694765273776,445.91960116371615,"
              "225.82977565459046,0,0.14272817927433581");
}

// The load column against a trapezoid summed by hand from the table's own
// x and P columns (in cm, so that x is the stored value): every row holds
// the sum so far, and the last row the run's load.
TEST(NodeTable, LoadColumnIsTheTrapezoidOfTheTablesPressure) {
    const auto state = SolvedDefault(UnitMode::Centimetre);
    const std::vector<std::string> lines = Split(NodeTableText(*state), "\r\n");
    double x0 = 0, p0 = 0, byHand = 0;
    for (int i = 0; i <= state->Nodes.N; ++i) {
        const std::vector<std::string> fields = Split(lines[i + 1], ",");
        const double x = std::strtod(fields[0].c_str(), nullptr);
        const double p = std::strtod(fields[2].c_str(), nullptr);
        // Node 0 has no interval before it, so its load must be 0 within the tolerance.
        if (i > 0) byHand += (p0 + p) / 2 * (x - x0) / 100;  // Pa x cm to N/m
        EXPECT_NEAR(std::strtod(fields.back().c_str(), nullptr), byHand, 1e-13) << "node " << i;
        x0 = x;
        p0 = p;
    }
    EXPECT_NEAR(BladeLoad(state->Nodes), byHand, 1e-13);
    EXPECT_EQ(std::strtod(Split(lines[501], ",").back().c_str(), nullptr), BladeLoad(state->Nodes));
    // The default run's load, as its summary shows it.
    EXPECT_NEAR(BladeLoad(state->Nodes), 0.142728179, 1e-9);
}

TEST(NodeTable, SaveReportsAFileThatCannotBeCreated) {
    test::TempFolder folder;
    const auto state = SolvedDefault(UnitMode::Centimetre);
    // Nothing in this test makes the folder "missing", so the save has to return false.
    EXPECT_FALSE(SaveNodeTable(*state, "missing/table.csv"));
    ASSERT_TRUE(SaveNodeTable(*state, "table.csv"));
    EXPECT_EQ(test::ReadBytes("table.csv"), NodeTableText(*state));
}

}  // namespace
}  // namespace vantrel
