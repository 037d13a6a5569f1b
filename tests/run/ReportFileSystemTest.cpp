// What a run shows and what its report file holds when the file system
// refuses, fills up or changes under it.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "DefaultRun.h"
#include "Styles.h"
#include "FileSystemFaults.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

const std::string EarlierReport = "an earlier report\r\n";
const std::string FileMessage = std::string("message:") + FileCannotOpenMessage;
const std::vector<std::string> CompletionEvents = {"completion", "refresh"};

// Line counts of the default millimetre report's sections.
constexpr int ConditionLines = 9;
constexpr int HeaderLines = 12;

struct ProgramRun {
    std::unique_ptr<RunState> state = std::make_unique<RunState>();
    RunOutcome Perform(test::RecordingHost& host) { return host.Run(*state); }
};

std::string DefaultReport() { return test::TestData("default-mm.txt"); }

// A path of folders and a file name with exactly `characters` characters,
// each character "é" (two bytes), so that no part exceeds the system's 255
// bytes for one name.
std::string MultiByteName(int characters) {
    std::string name;
    int left = characters;
    while (left > 0) {
        const int part = std::min(left, 100);
        for (int i = 0; i < part; ++i) name += "\xC3\xA9";
        left -= part;
        if (left > 0) {
            fs::create_directories(name);
            name += '/';
            --left;
        }
    }
    return name;
}

// ---------------------------------------------------------------------------
// Names that cannot be created: the file message, nothing solved, and the
// folder exactly as it was, an earlier report of the same name included.

struct RefusedNameCase {
    const char* label;
    std::function<std::string()> prepare;  // makes the folder; returns the name
};

void PrintTo(const RefusedNameCase& c, std::ostream* os) { *os << c.label; }

class RefusedNameTest : public ::testing::TestWithParam<RefusedNameCase> {};

TEST_P(RefusedNameTest, FileMessageAndTheFolderUntouched) {
    test::TempFolder folder;
    test::WriteBytes("result.txt", EarlierReport);
    test::RecordingHost host;
    host.fileName = GetParam().prepare();
    const std::vector<std::string> before = test::FolderContents(folder.Path());
    ProgramRun run;
    const RunOutcome outcome = run.Perform(host);
    EXPECT_EQ(outcome.status, RunStatus::FileNotCreated);
    EXPECT_EQ(host.events, std::vector<std::string>{FileMessage});
    EXPECT_EQ(run.state->Nodes.N, 0) << "the solver ran";
    EXPECT_EQ(test::FolderContents(folder.Path()), before);
    EXPECT_EQ(test::ReadBytes("result.txt"), EarlierReport);
    std::error_code refused;
    if (fs::is_regular_file(host.fileName, refused) && host.fileName != "result.txt") {
        EXPECT_EQ(test::ReadBytes(host.fileName), EarlierReport);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNameTest,
    ::testing::Values(
        RefusedNameCase{"FolderThatDoesNotExist", [] { return std::string("missing/result.txt"); }},
        RefusedNameCase{"EmptyName", [] { return std::string(); }},
        RefusedNameCase{"Over259Characters",
                        [] {
                            // An earlier report under the very name, which
                            // the system itself would accept.
                            const std::string name = MultiByteName(260);
                            test::WriteBytes(name, EarlierReport);
                            return name;
                        }},
        RefusedNameCase{"PartOver255Bytes", [] { return std::string(256, 'n'); }},
        RefusedNameCase{"TrailingSlash", [] { return std::string("result.txt/"); }},
        RefusedNameCase{"FileUsedAsFolder", [] { return std::string("result.txt/inner.txt"); }},
        RefusedNameCase{"ExistingFolder",
                        [] {
                            fs::create_directory("folder");
                            return std::string("folder");
                        }},
        RefusedNameCase{"CurrentFolder", [] { return std::string("."); }},
        // The system would read the name only up to the NUL, and so
        // empty the earlier report.
        RefusedNameCase{"EmbeddedNul", [] { return std::string("result.txt\0.new", 15); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReportFileSystem, NameOf259CharactersIsTheLongestCreated) {
    test::TempFolder folder;
    test::RecordingHost host;
    host.fileName = MultiByteName(259);
    ProgramRun run;
    EXPECT_EQ(run.Perform(host).status, RunStatus::Completed);
    EXPECT_EQ(test::ReadBytes(host.fileName), DefaultReport());

    host.fileName = MultiByteName(260);
    host.events.clear();
    EXPECT_EQ(run.Perform(host).status, RunStatus::FileNotCreated);
    EXPECT_EQ(host.events, std::vector<std::string>{FileMessage});
    EXPECT_FALSE(fs::exists(host.fileName));
}

TEST(ReportFileSystem, PipeWithoutReaderIsRefusedAtOnce) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo("pipe", 0666), 0);
    test::RecordingHost host;
    host.fileName = "pipe";
    ProgramRun run;
    // Waiting for a reader would hang the run for ever: end the test
    // instead of the suite.
    ::alarm(30);
    const RunOutcome outcome = run.Perform(host);
    ::alarm(0);
    EXPECT_EQ(outcome.status, RunStatus::FileNotCreated);
    EXPECT_EQ(host.events, std::vector<std::string>{FileMessage});
}

// ---------------------------------------------------------------------------
// Read-only folder and file. As root the test takes an ordinary user's
// identity, since permissions do not bite the superuser.

TEST(ReportFileSystem, ReadOnlyFolderRefusesANewReport) {
    test::TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                       fs::perms::group_read | fs::perms::group_exec);
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    test::RecordingHost host;
    host.fileName = "locked/result.txt";
    ProgramRun run;
    RunOutcome outcome;
    {
        test::OrdinaryUserScope user;
        if (!user.Available()) {
            GTEST_SKIP() << "running as root without the right to act as an ordinary user: "
                            "a read-only folder does not refuse root";
        }
        outcome = run.Perform(host);
    }
    EXPECT_EQ(outcome.status, RunStatus::FileNotCreated);
    EXPECT_EQ(host.events, std::vector<std::string>{FileMessage});
    EXPECT_TRUE(fs::is_empty("locked"));
}

TEST(ReportFileSystem, ReadOnlyReportIsLeftUntouched) {
    test::TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::all);
    test::WriteBytes("result.txt", EarlierReport);
    fs::permissions("result.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    test::RecordingHost host;
    ProgramRun run;
    RunOutcome outcome;
    {
        test::OrdinaryUserScope user;
        if (!user.Available()) {
            GTEST_SKIP() << "running as root without the right to act as an ordinary user: "
                            "a read-only file does not refuse root";
        }
        outcome = run.Perform(host);
    }
    EXPECT_EQ(outcome.status, RunStatus::FileNotCreated);
    EXPECT_EQ(host.events, std::vector<std::string>{FileMessage});
    EXPECT_EQ(test::ReadBytes("result.txt"), EarlierReport);
}

// ---------------------------------------------------------------------------
// A report that the run creates but may not open again: each later phase
// shows "File can not open!", writes nothing, and the run goes on to its
// end. When the right to write comes back while the second phase's message
// is shown, the third phase appends again.

struct LaterPhaseCase {
    const char* label;
    bool writableAgainAtTheMessage;
    int messages;
};

void PrintTo(const LaterPhaseCase& c, std::ostream* os) { *os << c.label; }

class LaterPhaseRefusedTest : public ::testing::TestWithParam<LaterPhaseCase> {};

TEST_P(LaterPhaseRefusedTest, MessageAndTheRunGoesOnToItsEnd) {
    const LaterPhaseCase& c = GetParam();
    test::TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::all);
    // The message box is up between the second phase and the solver.
    test::RecordingHost host;
    if (c.writableAgainAtTheMessage) {
        host.onMessage = [](const std::string&) {
            fs::permissions("result.txt", fs::perms::owner_read | fs::perms::owner_write);
        };
    }
    ProgramRun run;
    RunOutcome outcome;
    {
        test::ReadOnlyNewFilesScope readOnly;
        if (!readOnly.Available()) {
            GTEST_SKIP() << "running as root without the right to act as an ordinary user: "
                            "a read-only file does not refuse root";
        }
        outcome = run.Perform(host);
    }
    EXPECT_EQ(outcome.status, RunStatus::Completed);
    EXPECT_TRUE(outcome.laterPhaseOpenFailed);
    std::vector<std::string> events(static_cast<std::size_t>(c.messages), FileMessage);
    events.insert(events.end(), CompletionEvents.begin(), CompletionEvents.end());
    EXPECT_EQ(host.events, events);
    // The solver and the profiles ran as in any run.
    EXPECT_EQ(run.state->Nodes.N, 500);
    EXPECT_EQ(run.state->Results.xPmax, 0.488);
    // The conditions, and the rows and the summary of a third phase that
    // could append, without the headings of the second.
    const std::string full = DefaultReport();
    std::string expected = test::FirstLines(full, ConditionLines);
    if (c.writableAgainAtTheMessage) expected += full.substr(test::FirstLines(full, HeaderLines).size());
    EXPECT_EQ(test::FirstDifference(test::ReadBytes("result.txt"), expected), "");
}

INSTANTIATE_TEST_SUITE_P(Phases, LaterPhaseRefusedTest,
                         ::testing::Values(LaterPhaseCase{"BothLaterPhases", false, 2},
                                           LaterPhaseCase{"HeadingsOnly", true, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// A full device. The first phase writes to /dev/full itself; a device that
// fills up at a given size shows what reaches the file in each phase.

TEST(ReportFileSystem, FullDeviceInTheConditionsIsAnIoError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    test::TempFolder folder;
    test::RecordingHost host;
    host.fileName = "/dev/full";
    ProgramRun run;
    const RunOutcome outcome = run.Perform(host);
    EXPECT_EQ(outcome.status, RunStatus::Failed);
    EXPECT_EQ(outcome.errorMessage, "I/O エラー (28)");
    EXPECT_EQ(host.events, std::vector<std::string>{"error:I/O エラー (28)"});
    EXPECT_EQ(run.state->Nodes.N, 0) << "the solver ran";
}

struct FillingCase {
    const char* label;
    int linesThatFit;  // whole lines of the report before the device is full
    int bytesBeyond;   // and so many bytes of the next line
};

void PrintTo(const FillingCase& c, std::ostream* os) { *os << c.label; }

class DeviceFillsUpTest : public ::testing::TestWithParam<FillingCase> {};

TEST_P(DeviceFillsUpTest, IoErrorAndTheFileKeepsWhatReachedIt) {
    const FillingCase& c = GetParam();
    test::TempFolder folder;
    test::WriteBytes("result.txt", EarlierReport);
    const std::string full = DefaultReport();
    const std::size_t room = test::FirstLines(full, c.linesThatFit).size() + c.bytesBeyond;
    test::RecordingHost host;
    ProgramRun run;
    RunOutcome outcome;
    {
        test::FileSizeLimitScope device(room);
        outcome = run.Perform(host);
    }
    EXPECT_EQ(outcome.status, RunStatus::Failed);
    EXPECT_EQ(host.events, std::vector<std::string>{"error:I/O エラー (27)"});  // EFBIG
    // The first phase has emptied the earlier report before the device filled.
    EXPECT_EQ(test::ReadBytes("result.txt"), full.substr(0, room));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, DeviceFillsUpTest,
    ::testing::Values(FillingCase{"Conditions", 0, 0}, FillingCase{"ConditionsHalfWritten", 3, 10},
                      FillingCase{"Headings", ConditionLines, 0}, FillingCase{"Rows", HeaderLines + 100, 37},
                      FillingCase{"Summary", HeaderLines + 501 + 2, 5}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Another program changes the file between the phases. The phases are
// driven here in the run's order, with the solver between the second and
// the third, so that the change falls exactly between two of them. A
// phase that returns false makes the run show "File can not open!" and go
// on; an error ends the run with its message.

enum class Change { Remove, Folder, OtherFile, FullDevice };

struct PhasesOutcome {
    bool headingsWritten = false;
    bool resultsWritten = false;
    std::string error;
};

PhasesOutcome WritePhasesAround(RunState& state, const std::string& name, int changeAfterPhase,
                                const std::function<void()>& change) {
    PhasesOutcome outcome;
    FloatEnvironmentScope environment;
    try {
        if (!WriteConditions(state, name, test::Dot)) throw RunError("the conditions could not be written");
        if (changeAfterPhase == 1) change();
        outcome.headingsWritten = WriteResultsHeader(state, name);
        SolvePressure(state, test::OneThread());
        ComputeProfiles(state, test::OneThread());
        if (changeAfterPhase == 2) change();
        outcome.resultsWritten = WriteResults(state, name, test::Dot, test::OneThread());
    } catch (const RunError& e) {
        outcome.error = e.what();
    }
    return outcome;
}

struct BetweenPhasesCase {
    const char* label;
    int after;
    Change change;
    bool headingsWritten;
    bool resultsWritten;
    const char* error;
};

void PrintTo(const BetweenPhasesCase& c, std::ostream* os) { *os << c.label; }

class ChangedBetweenPhasesTest : public ::testing::TestWithParam<BetweenPhasesCase> {};

TEST_P(ChangedBetweenPhasesTest, LaterPhasesMeetWhatTheyFind) {
    const BetweenPhasesCase& c = GetParam();
    if (c.change == Change::FullDevice && !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    test::TempFolder folder;
    test::RecordingHost host;
    auto state = std::make_unique<RunState>();
    {
        FloatEnvironmentScope environment;
        ASSERT_TRUE(ReadInputs(*state, host.Request().unit, host.texts, host.style));
    }
    const std::string other = "another program's file\r\n";
    const auto change = [&] {
        // The replaced report lives on under a second name.
        fs::create_hard_link("result.txt", "kept.txt");
        fs::remove("result.txt");
        switch (c.change) {
            case Change::Remove: break;
            case Change::Folder: fs::create_directory("result.txt"); break;
            case Change::OtherFile: test::WriteBytes("result.txt", other); break;
            case Change::FullDevice: fs::create_symlink("/dev/full", "result.txt"); break;
        }
    };
    const PhasesOutcome outcome = WritePhasesAround(*state, "result.txt", c.after, change);
    EXPECT_EQ(outcome.headingsWritten, c.headingsWritten);
    EXPECT_EQ(outcome.resultsWritten, c.resultsWritten);
    EXPECT_EQ(outcome.error, c.error);

    const std::string full = DefaultReport();
    const std::string beforeChange = test::FirstLines(full, c.after == 1 ? ConditionLines : HeaderLines);
    EXPECT_EQ(test::ReadBytes("kept.txt"), beforeChange);
    switch (c.change) {
        case Change::Remove: EXPECT_FALSE(fs::exists(fs::symlink_status("result.txt"))); break;
        case Change::Folder: EXPECT_TRUE(fs::is_directory("result.txt") && fs::is_empty("result.txt")); break;
        case Change::OtherFile:
            EXPECT_EQ(test::ReadBytes("result.txt"), other + full.substr(beforeChange.size()));
            break;
        case Change::FullDevice: EXPECT_TRUE(fs::is_symlink("result.txt")); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBetweenPhasesTest,
    ::testing::Values(
        BetweenPhasesCase{"RemovedAfterConditions", 1, Change::Remove, false, false, ""},
        BetweenPhasesCase{"RemovedAfterHeadings", 2, Change::Remove, true, false, ""},
        BetweenPhasesCase{"FolderAfterConditions", 1, Change::Folder, false, false, ""},
        BetweenPhasesCase{"FolderAfterHeadings", 2, Change::Folder, true, false, ""},
        BetweenPhasesCase{"OtherFileAfterConditions", 1, Change::OtherFile, true, true, ""},
        BetweenPhasesCase{"OtherFileAfterHeadings", 2, Change::OtherFile, true, true, ""},
        BetweenPhasesCase{"FullDeviceForHeadings", 1, Change::FullDevice, false, false, "I/O エラー (28)"},
        BetweenPhasesCase{"FullDeviceForResults", 2, Change::FullDevice, true, false, "I/O エラー (28)"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// A long series of runs under one name, completed, faulted and refused in
// turn: each leaves exactly its own report (a refused one the previous
// report), and no run keeps a file open.

TEST(ReportFileSystem, LongSeriesOfRunsUnderOneName) {
    test::TempFolder folder;
    struct Kind {
        std::array<std::string, InputFieldCount> texts;
        RunStatus status;
    };
    const Kind kinds[] = {
        {{"0.5", "0.02", "0.1", "60.0", "2000.0", "0.005"}, RunStatus::Completed},
        {{"0.2", "0.02", "0.1", "60.0", "2000.0", "0.005"}, RunStatus::Completed},
        {{"0.2", "0", "0.1", "60.0", "2000.0", "0.005"}, RunStatus::Failed},
        {{"0.2", "0.02", "0.1", "60.0", "fast", "0.005"}, RunStatus::InputRefused},
    };
    std::string reports[std::size(kinds)];
    const int descriptors = test::OpenDescriptorCount();
    ProgramRun run;
    test::RecordingHost host;
    test::OpenFileLimitScope fewFiles(8);
    std::string previous;
    for (int i = 0; i < 4000; ++i) {
        const std::size_t k = static_cast<std::size_t>(i * 7 % 11) % std::size(kinds);
        host.texts = kinds[k].texts;
        ASSERT_EQ(run.Perform(host).status, kinds[k].status) << "run " << i;
        const std::string report = test::ReadBytes("result.txt");
        if (kinds[k].status == RunStatus::InputRefused) {
            ASSERT_EQ(report, previous) << "run " << i;
        } else {
            if (reports[k].empty()) reports[k] = report;
            ASSERT_EQ(report, reports[k]) << "run " << i;
        }
        previous = report;
    }
    EXPECT_EQ(test::CountLines(reports[0]), 50 + 18);
    EXPECT_EQ(test::CountLines(reports[1]), 20 + 18);
    EXPECT_EQ(test::CountLines(reports[2]), HeaderLines);
    EXPECT_EQ(test::OpenDescriptorCount(), descriptors);
    EXPECT_EQ(test::FolderContents(folder.Path()), std::vector<std::string>{"result.txt"});
}

}  // namespace
}  // namespace vantrel
