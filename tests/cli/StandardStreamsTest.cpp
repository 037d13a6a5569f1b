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

// The reader takes the report's first 70,000 bytes and leaves while the
// largest grid's table is still being written: the write fails with EPIPE,
// the error box's message, exit 3.
TEST(StandardStreams, ReportIntoAPipeWhoseReaderLeaves) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto running = std::async(std::launch::async, [] {
        return test::RunProgram(VANTREL_CLI_PATH, {"run", "--bead-width", "60", "-o", "pipe"});
    });
    std::size_t received = 0;
    char buffer[4096];
    while (received < 70000) {
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0) received += static_cast<std::size_t>(n);
        if (n <= 0) ::usleep(1000);
        if (running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
    }
    ::close(reader);
    const auto r = running.get();
    EXPECT_GE(received, 70000u);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "I/O エラー (32)\n");
}

}  // namespace
}  // namespace vantrel
