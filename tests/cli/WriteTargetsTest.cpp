// The three writers of the command line (the report, the sweep CSV, the
// node table) against targets that cannot take them: a pipe without a
// reader, a full device, a file another run holds. Each is refused or
// fails with a message that names it, at once, and a held file is left as
// it was.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

// Under `timeout`, so that a writer that hangs fails the test instead of
// holding it.
test::ProcessResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"30", VANTREL_CLI_PATH});
    return test::RunProgram("/usr/bin/timeout", args, {"LC_ALL=C"});
}

enum class Writer { Report, Sweep, Table };

std::vector<std::string> ArgsWriting(Writer writer, const std::string& target) {
    switch (writer) {
        case Writer::Report: return {"run", "-o", target};
        case Writer::Sweep: return {"sweep", "--angle", "30,60", "-o", target};
        case Writer::Table: return {"run", "-o", "report.txt", "--table", target};
    }
    return {};
}

struct TargetCase {
    const char* name;
    Writer writer;
    const char* target;  // "fifo": a pipe without a reader; "held": a file another run holds
    int exitCode;
    const char* errStart;
};

class WriteTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WriteTargetTest, RefusedOrFailedWithItsMessage) {
    const TargetCase& c = GetParam();
    test::TempFolder folder;
    std::string target = c.target;
    int held = -1;
    if (target == "fifo") {
        ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    }
    if (target == "held") {
        test::WriteBytes("held", "another run's text\r\n");
        held = ::open("held", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
    }
    if (target == "/dev/full" && !std::filesystem::exists(target)) GTEST_SKIP() << "no /dev/full";
    const auto r = Cli(ArgsWriting(c.writer, target));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The node table's message follows the run's summary lines.
    if (c.writer == Writer::Table) {
        EXPECT_NE(r.err.find(c.errStart), std::string::npos) << r.err;
    } else {
        EXPECT_EQ(r.err.substr(0, std::string(c.errStart).size()), c.errStart) << r.err;
    }
    if (held >= 0) {
        EXPECT_EQ(test::ReadBytes("held"), "another run's text\r\n");
        ::close(held);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteTargetTest,
    ::testing::Values(
        // Each phase would open a pipe again: it is refused, reader or not.
        TargetCase{"ReportIntoAPipeWithoutReader", Writer::Report, "fifo", 2,
                   "File can not open!\nCannot create the report \"fifo\": it is a named pipe, and a report is "
                   "written in phases that each open it again\n"},
        TargetCase{"SweepIntoAPipeWithoutReader", Writer::Sweep, "fifo", 2,
                   "Cannot create the CSV file fifo: No such device or address\n"},
        TargetCase{"TableIntoAPipeWithoutReader", Writer::Table, "fifo", 2,
                   "Cannot write the node table to fifo: No such device or address\n"},
        TargetCase{"ReportOnAFullDevice", Writer::Report, "/dev/full", 3, "I/O エラー (28)\n"},
        TargetCase{"SweepOnAFullDevice", Writer::Sweep, "/dev/full", 2,
                   "Cannot write the CSV to /dev/full: No space left on device; it ends with the last complete row\n"},
        TargetCase{"TableOnAFullDevice", Writer::Table, "/dev/full", 2,
                   "Cannot write the node table to /dev/full: No space left on device; it ends with the last "
                   "complete row\n"},
        TargetCase{"ReportHeldByAnotherRun", Writer::Report, "held", 2,
                   "File can not open!\nCannot create the report \"held\": another run is writing it\n"},
        TargetCase{"SweepHeldByAnotherRun", Writer::Sweep, "held", 2,
                   "Cannot create the CSV file held: another run is writing it\n"},
        TargetCase{"TableHeldByAnotherRun", Writer::Table, "held", 2,
                   "Cannot write the node table to held: another run is writing it\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A device is shared by every program on the machine: a lock another
// program holds on /dev/null does not refuse a writer, and no writer
// refuses another (runs in parallel all write /dev/null and /dev/full).
TEST(WriteTargets, ADeviceIsWrittenWhateverLocksOthersHold) {
    test::TempFolder folder;
    const int held = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    for (const Writer writer : {Writer::Report, Writer::Sweep, Writer::Table}) {
        const auto r = Cli(ArgsWriting(writer, "/dev/null"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    ::close(held);
}

TEST(WriteTargets, TableNamingTheReportsFileIsAUsageError) {
    test::TempFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"run", "--table", "result.txt"},
          std::vector<std::string>{"run", "-o", "r.txt", "--table", "./r.txt"}}) {
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, 64) << r.err;
        EXPECT_NE(r.err.find("names the report's own file"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists("result.txt"));
        EXPECT_FALSE(std::filesystem::exists("r.txt"));
    }
}

TEST(WriteTargets, TableOnStandardOutputHasItToItself) {
    test::TempFolder folder;
    const auto toFile = Cli({"run", "--table", "nodes.csv"});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    const auto toOut = Cli({"run", "--table", "-"});
    ASSERT_EQ(toOut.exitCode, 0) << toOut.err;
    EXPECT_EQ(toOut.out, test::ReadBytes("nodes.csv"));
    EXPECT_EQ(toOut.err, toFile.out);  // the summary
}

// A disk that fills during a sweep leaves the CSV cut back to its last
// complete row (a small file system in memory, when one can be mounted).
TEST(WriteTargets, FullDiskCutsTheCsvBackToItsLastCompleteRow) {
    test::TempFolder folder;
    std::filesystem::create_directory("small");
    if (::geteuid() != 0 ||
        test::RunProgram("/bin/mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", "small"}).exitCode != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const auto r = Cli({"sweep", "--bead-width", "1:60:0.5", "--viscosity", "0.005;" + std::string(3000, 'x'),
                        "-o", "small/sweep.csv"});
    const std::string csv = test::ReadBytes("small/sweep.csv");
    test::RunProgram("/bin/umount", {"small"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("Cannot write the CSV to small/sweep.csv: No space left on device"), std::string::npos)
        << r.err;
    ASSERT_GT(csv.size(), 0u);
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

// Two programs started at once on one report, round after round, however
// they fall: each either writes its whole report or is refused at once
// with the reason and exit code 2, and the file is always one whole report.
TEST(WriteTargets, TwoRunsOnOneReportNeverMixIt) {
    test::TempFolder folder;
    const std::vector<std::string> wide = {"run", "--bead-width", "60"};
    const std::vector<std::string> narrow = {"run", "--bead-width", "1"};
    const auto with = [](std::vector<std::string> args, const char* report) {
        args.insert(args.end(), {"-o", report});
        return args;
    };
    ASSERT_EQ(Cli(with(wide, "wide.txt")).exitCode, 0);
    ASSERT_EQ(Cli(with(narrow, "narrow.txt")).exitCode, 0);
    const std::string wideReport = test::ReadBytes("wide.txt");
    const std::string narrowReport = test::ReadBytes("narrow.txt");
    const std::string refusal = "File can not open!\nCannot create the report \"r.txt\": another run is writing it\n";
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove("r.txt");
        auto first = std::async(std::launch::async, [&] { return Cli(with(wide, "r.txt")); });
        auto second = std::async(std::launch::async, [&] { return Cli(with(narrow, "r.txt")); });
        const test::ProcessResult a = first.get();
        const test::ProcessResult b = second.get();
        const std::string report = test::ReadBytes("r.txt");
        for (const test::ProcessResult* r : {&a, &b}) {
            EXPECT_TRUE(r->exitCode == 0 || (r->exitCode == 2 && r->err == refusal)) << r->exitCode << ": " << r->err;
        }
        EXPECT_FALSE(a.exitCode == 2 && b.exitCode == 2) << "both refused";
        // A refused run leaves the other's report; two that ran one after
        // the other leave the later one's.
        if (a.exitCode == 2) {
            EXPECT_TRUE(report == narrowReport) << "round " << round;
        }
        if (b.exitCode == 2) {
            EXPECT_TRUE(report == wideReport) << "round " << round;
        }
        EXPECT_TRUE(report == wideReport || report == narrowReport) << "round " << round << ": mixed reports";
    }
}

// "-" is standard output for the report as for the CSV and the table: the
// report's bytes go there, the summary to the error stream, and no file
// named "-" appears. Both on standard output at once is a usage error.
TEST(WriteTargets, ADashSendsTheReportToStandardOutput) {
    test::TempFolder folder;
    const auto r = Cli({"run", "-o", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out == test::TestData("default-mm.txt")) << "standard output is not the report";
    EXPECT_EQ(r.err.rfind("Flow Rate Q (mm3/s.mm)                =  20.957\n", 0), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists("-"));
    const auto both = Cli({"run", "-o", "-", "--table", "-"});
    EXPECT_EQ(both.exitCode, 64) << both.err;
    EXPECT_EQ(both.err.rfind("--table - names the report's own standard output\n", 0), 0u) << both.err;
    EXPECT_EQ(both.out, "");
}

// An empty name is no file and not standard output: each writer refuses it
// before anything is written.
TEST(WriteTargets, EmptyNamesAreRefused) {
    test::TempFolder folder;
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"run", "-o", ""}, 2, "File can not open!\nCannot create the report \"\": the name is empty\n"},
        {{"run", "--table", ""}, 2, "Cannot write the node table to \"\": the name is empty\n"},
        {{"sweep", "--angle", "30,60", "-o", ""}, 2, "Cannot create the CSV file \"\": the name is empty\n"},
    };
    for (const auto& c : cases) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << ' ' << c.args[1];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "something was written";
    }
}

}  // namespace
}  // namespace vantrel
