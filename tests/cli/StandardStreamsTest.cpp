// Where the command line's output cannot go: a full device or a closed
// pipe for the summary, a pipe whose reader leaves for the report. The
// program says so and fails; it never dies of a signal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>

#include "Subprocess.h"
#include "TempFolder.h"

namespace vantrel {
namespace {

TEST(StandardStreams, SummaryOnAFullDeviceFailsWithThree) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    test::TempFolder folder;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const auto r = test::RunProgram(VANTREL_CLI_PATH, {"run"}, {}, full);
    ::close(full);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "Cannot write to standard output: No space left on device\n");
    // The report itself is complete.
    EXPECT_EQ(test::ReadBytes("result.txt"), test::TestData("default-mm.txt"));
}

TEST(StandardStreams, SummaryIntoAPipeWithoutReaderFailsWithThree) {
    test::TempFolder folder;
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    const auto r = test::RunProgram(VANTREL_CLI_PATH, {"run"}, {}, ends[1]);
    ::close(ends[1]);
    EXPECT_EQ(r.exitCode, 3) << "141 would be death by SIGPIPE";
    EXPECT_EQ(r.err, "Cannot write to standard output: Broken pipe\n");
}

// A report on standard output ("-o -") goes into a pipe as one stream. The
// reader takes its first 70,000 bytes and leaves while the largest grid's
// table is still being written: the write fails with EPIPE, the error
// box's message and the line that says where, exit 3.
TEST(StandardStreams, ReportIntoAPipeWhoseReaderLeaves) {
    test::TempFolder folder;
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int writer = ends[1];
    auto running = std::async(std::launch::async, [writer] {
        return test::RunProgram(VANTREL_CLI_PATH, {"run", "--bead-width", "60", "-o", "-"}, {}, writer);
    });
    std::size_t received = 0;
    char buffer[4096];
    // Not blocking: a program that ended early must fail the test, not hold it.
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    while (received < 70000) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0) received += static_cast<std::size_t>(n);
        if (n <= 0) ::usleep(1000);
        if (running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
    }
    ::close(ends[0]);
    const auto r = running.get();
    ::close(writer);
    EXPECT_GE(received, 70000u);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "I/O エラー (32)\nCannot write the report on standard output: Broken pipe; it keeps what was "
                     "written before the error\n");
}

// A named pipe would be opened once per writing phase, and its reader would
// get the conditions alone: it is refused before anything is written.
TEST(StandardStreams, ReportIntoANamedPipeIsRefusedAtOnce) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto r = test::RunProgram(VANTREL_CLI_PATH, {"run", "-o", "pipe"});
    char buffer[16];
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 0) << "the reader got part of a report";
    ::close(reader);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "File can not open!\nCannot create the report \"pipe\": it is a named pipe, and a report is "
                     "written in phases that each open it again\n");
}

}  // namespace
}  // namespace vantrel
