// A whole calculation run without the window: six arbitrary field texts, an
// arbitrary unit selection and one of a few report names, the report
// perhaps created without the right to write it again. Whatever they hold,
// the run ends in exactly one of these ways, and the report says so:
// - complete: the completion dialog, and a report of N + 18 lines;
// - a report that the later phases may not open again (where the file
//   system refuses its creator, that is unless the harness runs as root
//   and cannot act as an ordinary user): one file message for each later
//   phase that ran, the run going on to its end, and a report of the
//   conditions only;
// - the input message, and an earlier report of that name untouched;
// - the file message (the name cannot be created), that report untouched;
// - a floating-point fault or the search guard while solving, and a report
//   of exactly the conditions and the results headings;
// - an overflow while the rows are written (a velocity beyond the double
//   range once scaled to millimetres), and a report of the header sections
//   followed by the rows written before it.
// Every run leaves the caller's floating-point environment as it found it.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FilePermissionScopes.h"
#include "FloatEnvironment.h"
#include "FuzzCheck.h"
#include "RecordingHost.h"
#include "DefaultRun.h"
#include "Styles.h"
#include "TempFolder.h"
#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "model/PressureSolver.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"

using namespace vantrel;

namespace {

const std::string EarlierReport = "an earlier report\r\n";

struct Workspace {
    std::filesystem::path folder;
    std::string report;    // the name of every run that may create its report
    std::string expected;  // the header sections written apart, for comparison
    std::string tooLong;   // 260 characters, each part within the system's limit
    std::unique_ptr<RunState> state = std::make_unique<RunState>();
};

// The folder outlives every object, so that it can be removed at exit.
char FolderName[] = "/tmp/vantrel-fuzz-XXXXXX";

Workspace& Space() {
    static Workspace space = [] {
        fuzz::Require(::mkdtemp(FolderName) != nullptr, "no temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FolderName, ignored);
        });
        Workspace w;
        w.folder = FolderName;
        w.report = (w.folder / "result.txt").string();
        w.expected = (w.folder / "expected.txt").string();
        // An ordinary user must be able to create the report here.
        std::filesystem::permissions(w.folder, std::filesystem::perms::all);
        // A name the system itself would take: only the 259-character rule
        // refuses it.
        const std::filesystem::path longFolder = w.folder / std::string(200, 'd');
        std::filesystem::create_directory(longFolder);
        w.tooLong = (longFolder / "").string();
        w.tooLong += std::string(260 - w.tooLong.size(), 'r');
        return w;
    }();
    return space;
}

// Names that cannot be created, each beside the report that must stay.
std::string ReportName(std::uint8_t selector) {
    const Workspace& w = Space();
    switch (selector % 8) {
        case 5: return "";
        case 6: return (w.folder / "missing" / "result.txt").string();
        case 7: return w.tooLong;
        default: return w.report;
    }
}

int LineCount(const std::string& text) { return test::CountLines(text); }

std::string Describe(const test::RecordingHost& host, const std::string& report) {
    std::string text = "unit " + std::to_string(host.unit) + ", name [" + host.fileName + "], texts";
    for (const std::string& t : host.texts) text += " [" + t + "]";
    text += "\nevents:";
    for (const std::string& e : host.events) text += " [" + e + "]";
    text += "\nreport: " + std::to_string(report.size()) + " bytes, " + std::to_string(LineCount(report)) + " lines";
    return text;
}

bool IsSolverFault(const std::string& message) {
    return message == DivisionByZeroMessage || message == InvalidOperationMessage ||
           message == OverflowMessage || message == SearchDidNotEndMessage;
}

// The conditions as this run's state writes them.
std::string ConditionsSection(Workspace& w) {
    FloatEnvironmentScope environment;
    fuzz::Require(WriteConditions(*w.state, w.expected, test::Dot), "the conditions cannot be written apart");
    return test::ReadBytes(w.expected);
}

// The conditions and the headings as this run's state writes them.
std::string HeaderSections(Workspace& w) {
    FloatEnvironmentScope environment;
    fuzz::Require(WriteConditions(*w.state, w.expected, test::Dot) && WriteResultsHeader(*w.state, w.expected),
                  "the header sections cannot be written apart");
    return test::ReadBytes(w.expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Workspace& w = Space();
    fuzz::ByteReader in(data, size);
    test::RecordingHost host;
    host.unit = in.Take<std::uint8_t>();
    const std::uint8_t nameSelector = in.Take<std::uint8_t>();
    host.fileName = ReportName(nameSelector);
    // The high bit creates the report without the right to write it again.
    const bool readOnlyReport = nameSelector >= 0x80 && host.fileName == w.report;
    // The rest is the six texts, one per line; missing ones are empty.
    std::string_view rest = in.Rest();
    for (std::string& text : host.texts) {
        const std::size_t end = rest.find('\n');
        text = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    // A report created anew takes the creation mask; an earlier one of a
    // read-only run would keep its permissions.
    std::filesystem::remove(w.report);
    const std::string earlier = readOnlyReport ? "" : EarlierReport;
    if (!readOnlyReport) test::WriteBytes(w.report, EarlierReport);
    *w.state = RunState{};
    const test::FloatEnvironment before = test::FloatEnvironment::Current();
    RunOutcome outcome;
    if (readOnlyReport) {
        const test::ReadOnlyNewFilesScope readOnly;
        outcome = host.Run(*w.state);
    } else {
        outcome = host.Run(*w.state);
    }
    const std::string report = test::ReadBytes(w.report);
    const std::string what = Describe(host, report);
    fuzz::Require(test::FloatEnvironment::Current() == before, "the run changed the floating-point environment",
                  what);

    std::vector<std::string> events = host.events;
    if (outcome.laterPhaseOpenFailed) {
        fuzz::Require(readOnlyReport, "a later phase could not open a report it may write", what);
        // Each later phase that ran showed the message, and wrote nothing.
        int fileMessages = 0;
        while (!events.empty() && events.front() == std::string("message:") + FileCannotOpenMessage) {
            events.erase(events.begin());
            ++fileMessages;
        }
        fuzz::Require(fileMessages == (outcome.status == RunStatus::Completed ? 2 : 1),
                      "one file message for each later phase that ran", what);
        fuzz::Require(report == ConditionsSection(w), "a report that could not be opened again holds its conditions",
                      what);
    }
    const int N = w.state->Nodes.N;
    switch (outcome.status) {
        case RunStatus::Completed:
            fuzz::Require(events == std::vector<std::string>{"completion", "refresh"}, "completed run events", what);
            fuzz::Require(N >= 1 && N < MaxNodes, "node count outside the arrays", what);
            if (outcome.laterPhaseOpenFailed) break;
            fuzz::Require(LineCount(report) == N + 18, "a complete report has N + 18 lines", what);
            fuzz::Require(report.rfind(HeaderSections(w), 0) == 0, "a complete report starts with its header sections",
                          what);
            break;
        case RunStatus::InputRefused:
            fuzz::Require(events == std::vector<std::string>{std::string("message:") + InputNotProperMessage},
                          "refused input events", what);
            fuzz::Require(report == earlier, "refused input touched the report", what);
            break;
        case RunStatus::FileNotCreated:
            fuzz::Require(events == std::vector<std::string>{std::string("message:") + FileCannotOpenMessage},
                          "file message events", what);
            fuzz::Require(host.fileName != w.report, "the report name could not be created", what);
            fuzz::Require(report == earlier, "a report that could not be created touched another", what);
            fuzz::Require(host.fileName.empty() || !std::filesystem::exists(host.fileName),
                          "a name that could not be created exists", what);
            break;
        case RunStatus::Failed: {
            fuzz::Require(events == std::vector<std::string>{"error:" + outcome.errorMessage}, "fault events", what);
            fuzz::Require(IsSolverFault(outcome.errorMessage), "an unexpected error", what + "\n" + outcome.errorMessage);
            if (outcome.laterPhaseOpenFailed) break;
            const std::string header = HeaderSections(w);
            fuzz::Require(report.rfind(header, 0) == 0, "a faulted report starts with its header sections", what);
            if (report.size() != header.size()) {
                // Only an overflow while the rows are written leaves more.
                const int rows = LineCount(report) - 12;
                fuzz::Require(outcome.errorMessage == OverflowMessage && rows >= 1 && rows <= N + 1 &&
                                  report.back() == '\n',
                              "a faulted report holds more than its header sections", what);
            }
            break;
        }
    }
    return 0;
}
