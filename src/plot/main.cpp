// vantrel-plot: the charts of the window's "Graph" for one run, written as
// a PNG or SVG picture without a display. Kept apart from vantrel-cli so
// that the command line starts without Qt.
#include <QApplication>
#include <QString>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/CliHost.h"
#include "cli/RunOptions.h"
#include "model/RunState.h"
#include "plot/ProfileCharts.h"
#include "plot/ProfilePicture.h"
#include "plot/ProfileSnapshot.h"
#include "report/DecimalSeparator.h"
#include "run/CalculationRun.h"

namespace {

using namespace vantrel;

struct PlotOptions {
    RunOptions run;
    std::string picture;
    std::string report;  // empty: the report goes to a temporary folder
    std::optional<int> node;
    bool absoluteHeight = false;
};

// A folder for a report nobody asked for, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-plot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    bool Valid() const { return !path_.empty(); }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

int Usage(const std::string& problem) {
    std::cerr << problem << "\n"
              << "Usage: vantrel-plot -o FILE.png|FILE.svg [--unit mm|cm] [--bead-width L] [--gap H0]"
              << " [--thickness ht] [--angle theta] [--speed U] [--viscosity mu] [--report FILE] [--node I] [--absolute-height]\n"
              << "Run with --help for more information.\n";
    return ExitUsage;
}

// Runs the calculation exactly as vantrel-cli run does; the snapshot when
// it completed, otherwise the exit code.
std::optional<ProfileSnapshot> Calculate(const PlotOptions& options, int& exitCode) {
    TemporaryFolder scratch;
    std::string report = options.report;
    if (report.empty()) {
        if (!scratch.Valid()) {
            std::cerr << "Cannot create a temporary folder for the report\n";
            exitCode = ExitFileCannotOpen;
            return std::nullopt;
        }
        report = scratch.File("result.txt");
    }
    CliHost host(options.run.UnitSelection(), options.run.texts, report, std::cerr);
    const RunOutcome outcome = RunCalculation(ProgramRunState(), ProgramRunControl(), host);
    switch (outcome.status) {
        case RunStatus::InputRefused: exitCode = ExitInputRefused; return std::nullopt;
        case RunStatus::FileNotCreated: exitCode = ExitFileCannotOpen; return std::nullopt;
        case RunStatus::Failed: exitCode = ExitRunFailed; return std::nullopt;
        case RunStatus::Completed: break;
    }
    exitCode = outcome.laterPhaseOpenFailed ? ExitFileCannotOpen : ExitOk;
    return ProfileSnapshot(ProgramRunState());
}

}  // namespace

int main(int argc, char** argv) {
    SetDecimalSeparatorFromEnvironment();

    CLI::App app{"Draws the pressure, gap and velocity profiles of one run as a PNG or SVG picture.",
                 "vantrel-plot"};
    app.set_version_flag("--version", "vantrel-plot 1.2");
    PlotOptions options;
    AddRunOptions(app, options.run);
    app.add_option("-o,--output", options.picture, "Picture to write; .png or .svg")->required();
    app.add_option("--report", options.report,
                   "Also keep the run's report under this name (otherwise it is written to a temporary "
                   "folder and removed)");
    app.add_option("--node", options.node,
                   "Node of the chosen velocity profile (default: the middle node)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--absolute-height", options.absoluteHeight,
                 "Velocity profiles against the height above the web in mm or cm (default: as a fraction "
                 "of the local gap)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Usage(e.what());
    }
    const QString picture = QString::fromLocal8Bit(options.picture.c_str());
    if (!PictureFormatOf(picture)) return Usage("The picture must be a .png or .svg file: " + options.picture);

    int exitCode = ExitOk;
    const std::optional<ProfileSnapshot> run = Calculate(options, exitCode);
    if (!run) return exitCode;
    const int node = options.node.value_or(DefaultChosenNode(*run));
    if (node > run->N()) {
        return Usage("--node " + std::to_string(node) + " lies beyond the exit node " + std::to_string(run->N()));
    }

    // Qt only now: a refused input or a usage error costs no start-up, and
    // the picture needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the session (no runtime folder, no window manager)
    // tell the user of a picture nothing; its errors still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toLocal8Bit().constData() << '\n';
    });
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const HeightScale heights = options.absoluteHeight ? HeightScale::Length : HeightScale::FractionOfGap;
    if (!SaveProfilePicture(picture, *run, node, heights)) {
        std::cerr << "Cannot write the picture to " << options.picture << '\n';
        return ExitFileCannotOpen;
    }
    return exitCode;
}
