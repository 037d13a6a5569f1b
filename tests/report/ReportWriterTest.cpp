/*
 * Checks the report's text, to the character and in both unit modes, and how writing it fails. The
 * rows and summary are built from ExampleNode, a state filled by hand, so a mismatch points at
 * formatting and not at the solver. The file tests go through the phases in the order a run needs:
 * WriteConditions creates the file, then WriteResultsHeader and WriteResults add to it. A file
 * that cannot be opened is reported by a false return, while a failed write or a floating-point
 * fault arrives as an exception.
 */
#include "report/ReportWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "DefaultRun.h"
#include "RecordingHost.h"
#include "Styles.h"
#include "TempFolder.h"
#include "report/ReportFile.h"
#include "model/FloatFault.h"
#include "model/RunContext.h"
#include "model/RunError.h"

namespace vantrel {
namespace {

// Fills nodes 0 and 1 and the summary figures in the model's centimetre units, whatever the unit
// mode, so the same numbers can be expected in both forms. N and the input parameters stay as
// RunState sets them; a test that writes the whole table and depends on its length sets N itself.
std::unique_ptr<RunState> ExampleNode(UnitMode unit) {
    auto state = std::make_unique<RunState>();
    state->Unit = unit;
    NodeProfiles& n = state->Nodes;
    n.x[0] = 0.25;
    n.P[0] = 12345.6;
    n.PRatio[0] = 0.4567891;
    n.dPdx[0] = -234567;
    n.H[0] = 0.0625;
    // The loops below read VelocityPoints entries from this list and from the exit list, so both
    // must grow if that constant does.
    const double V[] = {200, 180.5, 160.25, 140, 119.5, 99, 78.5, 58, 37.5, 17, 0};
    for (int k = 0; k < VelocityPoints; ++k) n.V[0][k] = V[k];
    n.x[1] = 0.5;
    n.P[1] = 0;
    n.PRatio[1] = 0;
    n.dPdx[1] = -71749.377;
    n.H[1] = 0.002;
    const double exit[] = {200, 182.5830, 164.5920, 146.0269, 126.8879, 107.1749, 86.8879, 66.0269, 44.5920, 22.5830, 0};
    for (int k = 0; k < VelocityPoints; ++k) n.V[1][k] = exit[k];
    RunResults& r = state->Results;
    r.Q = 0.20956658;
    r.Hp = 0.0010478329;
    r.HpRatio = 0.52391646;
    r.Pmax = 860.99252;
    r.xPmax = 0.488;
    return state;
}

// The writers run inside a run's floating-point environment, where the
// fault flags start clear; the test process may have raised some already.
std::string Row(const RunState& state, int i) {
    FloatEnvironmentScope environment;
    std::string row;
    AppendNodeRow(state, i, row, test::Dot);
    return row;
}

// The example node and the default run's exit node, in both units: the
// millimetre rows scale lengths and speeds by 10 and the gradient by the
// extended 0.1, the centimetre rows write the model's units.
struct RowCase {
    const char* name;
    UnitMode unit;
    int node;
    const char* row;
};

// Each case becomes a test of its own, so one wrong row does not hide the others.
class ReportRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ReportRowTest, Text) {
    const RowCase& c = GetParam();
    auto state = ExampleNode(c.unit);
    // The whole row is compared, including the single blank that ends it.
    EXPECT_EQ(Row(*state, c.node), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, ReportRowTest,
    ::testing::Values(
        RowCase{"ExampleMm", UnitMode::Millimetre, 0,
                "  2.50  1.23E+04  0.457 -2.35E+04    0.63  2000.0 1805.0 1602.5 1400.0 1195.0 990.0 785.0 580.0 "
                "375.0 170.0   0.0 "},
        RowCase{"ExitMm", UnitMode::Millimetre, 1,
                "  5.00  0.00E+00  0.000 -7.17E+03    0.02  2000.0 1825.8 1645.9 1460.3 1268.9 1071.7 868.9 660.3 "
                "445.9 225.8   0.0 "},
        RowCase{"ExampleCm", UnitMode::Centimetre, 0,
                " 0.250  1.23E+04  0.4568 -2.35E+05  0.063  200.00 180.50 160.25 140.00 119.50 99.00 78.50 58.00 "
                "37.50 17.00  0.00 "},
        RowCase{"ExitCm", UnitMode::Centimetre, 1,
                " 0.500  0.00E+00  0.0000 -7.17E+04  0.002  200.00 182.58 164.59 146.03 126.89 107.17 86.89 66.03 "
                "44.59 22.58  0.00 "}),
    [](const auto& info) { return std::string(info.param.name); });

// At four decimals -0.00001 shows as 0.0000 with no minus sign, yet it keeps the one blank of a
// negative value, where the positive 0.4568 has two. The 26 characters compared end just inside
// the gradient, which is enough to show that spacing.
TEST(ReportRows, NegativeValueRoundedToZeroKeepsItsSingleBlank) {
    auto state = ExampleNode(UnitMode::Centimetre);
    state->Nodes.PRatio[0] = -0.00001;
    state->Nodes.x[0] = 2.7e-20;
    const std::string row = Row(*state, 0);
    EXPECT_EQ(row.substr(0, 26), " 0.000  1.23E+04 0.0000 -2");
}

// Q = 0.20956658 is shown as 20.957 in millimetre mode, a factor of 100 because it is a flow per
// unit width, while Hp takes a factor of 10 and the ratio and the pressure take none.
TEST(ReportSummary, BothUnits) {
    FloatEnvironmentScope environment;
    auto mm = ExampleNode(UnitMode::Millimetre);
    std::string lines[4];
    BuildSummary(*mm, lines, test::Dot);
    EXPECT_EQ(lines[0], "Flow Rate Q (mm3/s.mm)                =  20.957");
    EXPECT_EQ(lines[1], "Coating Thickness of Product Hp (mm)  =  0.01048");
    EXPECT_EQ(lines[2], "Coating Thickness Ratio Hp/H0         =  0.5239");
    EXPECT_EQ(lines[3], "Maximum Pressure Pmax (Pa)            =  8.61E+02  (at x =    4.880 mm)");
    // The run keeps the position its report's last line shows: writing the
    // results stores it; building the lines alone changes nothing.
    EXPECT_EQ(mm->Results.xPmaxMm, 0);
    {
        test::TempFolder folder;
        RunContext context;
        // The results are added to an existing file, so the conditions have to be written first.
        ASSERT_TRUE(WriteConditions(*mm, "r.txt", test::Dot));
        ASSERT_TRUE(WriteResults(*mm, "r.txt", test::Dot, context));
    }
    // 0.488 cm is 4.88 mm, the position shown as 4.880 in the last line.
    EXPECT_EQ(mm->Results.xPmaxMm, 4.88);

    auto cm = ExampleNode(UnitMode::Centimetre);
    // 7 is neither the initial 0 nor a converted 4.88, so a store of either would be noticed.
    cm->Results.xPmaxMm = 7;
    BuildSummary(*cm, lines, test::Dot);
    EXPECT_EQ(lines[0], "Flow Rate Q (cm3/s.cm)                =  0.20957");
    EXPECT_EQ(lines[1], "Coating Thickness of Product Hp (cm)  =  0.001048");
    EXPECT_EQ(lines[2], "Coating Thickness Ratio Hp/H0         =  0.5239");
    EXPECT_EQ(lines[3], "Maximum Pressure Pmax (Pa)            =  8.61E+02  (at x =   0.4880 cm)");
    EXPECT_EQ(cm->Results.xPmaxMm, 7);  // untouched in centimetre mode
}

// Covers a folder that does not exist, an empty name, and a results header for a file that the
// conditions phase never created. The last must not create the file, or a report could lack its
// first part.
TEST(ReportFile, OpenFailuresWriteNothing) {
    test::TempFolder folder;
    auto state = ExampleNode(UnitMode::Millimetre);
    EXPECT_FALSE(WriteConditions(*state, "missing-folder/result.txt", test::Dot));
    EXPECT_FALSE(WriteConditions(*state, "", test::Dot));
    EXPECT_FALSE(WriteResultsHeader(*state, "not-created.txt"));
    EXPECT_FALSE(std::filesystem::exists("not-created.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A file system takes at most 255 bytes a component, so the names have two:
// a folder of 200 characters and a file. The system takes both names; the
// report takes names of at most 259 characters.
// The limit is the run's, on the name as typed: a name of 260 characters
// that the system would take is refused all the same.
TEST(ReportFile, NameOf259CharactersIsTheLongestTaken) {
    test::TempFolder folder;
    const std::string folderName(200, 'd');
    std::filesystem::create_directory(folderName);
    // 200 + 1 + 54 + 4 = 259 characters; the name after it has one more letter.
    const std::string longest = folderName + "/" + std::string(54, 'a') + ".txt";
    const std::string tooLong = folderName + "/" + std::string(55, 'a') + ".txt";
    ASSERT_EQ(longest.size(), 259u);
    ASSERT_EQ(tooLong.size(), 260u);
    EXPECT_TRUE(ReportNameFits(longest));
    EXPECT_FALSE(ReportNameFits(tooLong));
    for (const std::string& name : {longest, tooLong}) {
        test::RecordingHost host;
        host.fileName = name;
        auto state = std::make_unique<RunState>();
        const RunStatus status = host.Run(*state).status;
        EXPECT_EQ(status, name == longest ? RunStatus::Completed : RunStatus::FileNotCreated) << name.size();
    }
    // This has to come before the file is written below, which then shows that the system itself
    // accepts the name and that the refusal came from the length limit.
    EXPECT_FALSE(std::filesystem::exists(tooLong));
    test::WriteBytes(tooLong, "the system's own file\r\n");
    EXPECT_EQ(test::ReadBytes(tooLong), "the system's own file\r\n");
}

TEST(ReportFile, FileRemovedBetweenPhasesCannotBeAppended) {
    test::TempFolder folder;
    auto state = ExampleNode(UnitMode::Millimetre);
    ASSERT_TRUE(WriteConditions(*state, "result.txt", test::Dot));
    std::filesystem::remove("result.txt");
    EXPECT_FALSE(WriteResultsHeader(*state, "result.txt"));
    // A folder now holds the report's name, so the path exists but cannot be opened for writing;
    // that too gives false and no exception.
    std::filesystem::create_directory("result.txt");
    EXPECT_FALSE(WriteResults(*state, "result.txt", test::Dot, test::OneThread()));
}

TEST(ReportFile, WriteErrorOnAFullDeviceNamesTheSystemError) {
    // On Linux this device opens normally and fails each write with ENOSPC, so the error comes
    // after a successful open.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    auto state = ExampleNode(UnitMode::Millimetre);
    try {
        WriteConditions(*state, "/dev/full", test::Dot);
        // FAIL returns from the test and throws nothing, so the handler below sees only what the
        // writer threw.
        FAIL() << "the write succeeded";
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), "I/O エラー (28)");
    }
}

TEST(ReportFile, SystemErrorsMapByMeaning) {
    EXPECT_EQ(IoErrorMessage(ENOENT), "ファイルが見つかりません");
    EXPECT_EQ(IoErrorMessage(ENOTDIR), "ファイル名の指定が間違っています");
    EXPECT_EQ(IoErrorMessage(EMFILE), "オープンしたファイルが多すぎます");
    EXPECT_EQ(IoErrorMessage(EACCES), "ファイルへのアクセスが拒否されました");
    // ENOSPC has no text of its own here and gets the general I/O message with its number, which
    // is 28 on Linux.
    EXPECT_EQ(IoErrorMessage(ENOSPC), "I/O エラー (28)");
}

TEST(ReportFile, VelocityBeyondTheDoubleRangeWhenScaledIsAnOverflow) {
    test::TempFolder folder;
    auto state = ExampleNode(UnitMode::Millimetre);
    // Rows 0 to N are written, so the table has two rows and the fault lies in the last one.
    state->Nodes.N = 1;
    // This is still a finite double, but ten times it passes the largest double, about 1.797e308,
    // so the fault arises only in the scaling to millimetres.
    state->Nodes.V[1][0] = 1.7e308;
    // Stands in for the conditions phase: the file exists and is empty, so each line counted below
    // comes from the results.
    test::WriteBytes("result.txt", "");
    FloatEnvironmentScope environment;
    try {
        WriteResults(*state, "result.txt", test::Dot, test::OneThread());
        FAIL() << "no fault";
    } catch (const FloatFaultError& e) {
        EXPECT_STREQ(e.what(), OverflowMessage);
    }
    // The row before the faulting one is kept.
    EXPECT_EQ(test::CountLines(test::ReadBytes("result.txt")), 1);
}

}  // namespace
}  // namespace vantrel
