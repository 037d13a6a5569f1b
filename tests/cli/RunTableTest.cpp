/*
 * Checks the node table that --table writes beside the report, by running the program as a child
 * process and comparing its file with the table built in this process from the same inputs. The
 * report must stay as it is without the option, and a table appears only after a run that
 * completes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "RecordingHost.h"
#include "Subprocess.h"
#include "TempFolder.h"
#include "report/NodeTable.h"
#include "run/CalculationRun.h"

namespace vantrel {
namespace {

test::ProcessResult Cli(const std::vector<std::string>& args) { return test::RunProgram(VANTREL_CLI_PATH, args); }

// The table an in-process run of the same texts gives.
std::string ExpectedTable(test::RecordingHost host) {
    // The host is a copy, so the caller's stays unchanged. The separate name keeps this run from
    // overwriting the report of the child process.
    host.fileName = "in-process.txt";
    auto state = std::make_unique<RunState>();
    EXPECT_EQ(host.Run(*state).status, RunStatus::Completed);
    return NodeTableText(*state);
}

TEST(RunTable, WrittenBesideTheUnchangedReportInBothUnits) {
    test::TempFolder folder;
    const auto mm = Cli({"run", "--table", "mm.csv"});
    ASSERT_EQ(mm.exitCode, 0) << mm.err;
    EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
    const std::string mmTable = test::ReadBytes("mm.csv");
    EXPECT_EQ(mmTable, ExpectedTable(test::RecordingHost()));
    // One header line, then the nodes: 5 mm at 0.01 mm makes 500 spacings, which have 501 end
    // points.
    EXPECT_EQ(test::CountLines(mmTable), 1 + 501);
    EXPECT_EQ(mmTable.substr(0, 6), "x (mm)");

    const auto cm = Cli({"--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness", "0.01", "--speed",
                         "200", "-o", "cm.txt", "--table", "cm.csv"});
    ASSERT_EQ(cm.exitCode, 0) << cm.err;
    EXPECT_EQ(test::ReadBytes("cm.txt"), test::TestData("default-cm.txt"));
    EXPECT_EQ(test::ReadBytes("cm.csv"), ExpectedTable(test::RecordingHost::Centimetre()));
}

TEST(RunTable, TableThatCannotBeWrittenExitsWithTwoAfterTheReport) {
    test::TempFolder folder;
    const auto r = Cli({"--table", "missing/table.csv"});
    EXPECT_EQ(r.exitCode, 2);
    // The table is written last, so its failure costs only the exit code and leaves the report
    // whole.
    EXPECT_EQ(r.err, "Cannot write the node table to missing/table.csv: No such file or directory\n");
    EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
}

TEST(RunTable, NoTableWhenTheRunDoesNotComplete) {
    test::TempFolder folder;
    EXPECT_EQ(Cli({"--speed", "fast", "--table", "t.csv"}).exitCode, 1);
    // Unlike the refused speed, this run gets as far as starting its report before it faults, and
    // still must leave no table.
    EXPECT_EQ(Cli({"--angle", "0", "--table", "t.csv"}).exitCode, 3);
    EXPECT_FALSE(std::filesystem::exists("t.csv"));
}

}  // namespace
}  // namespace vantrel
