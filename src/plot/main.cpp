// vantrel-plot: the charts of the window's "Graph" for one run, written as
// a PNG or SVG picture without a display. Kept apart from vantrel-cli so
// that the command line starts without Qt.
#include <QApplication>
#include <QString>
#include <clocale>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/EnvironmentStyle.h"
#include "cli/RunOptions.h"
#include "model/RunState.h"
#include "plot/ProfileCharts.h"
#include "plot/ProfilePicture.h"
#include "plot/ProfileSnapshot.h"
#include "run/CalculationRun.h"
#include "run/ErrorBoxText.h"
#include "run/SolveConditions.h"

namespace {

using namespace vantrel;

struct PlotOptions {
    explicit PlotOptions(NumberStyle style) : run(style), style(style) {}
    RunOptions run;
    NumberStyle style;
    std::string picture;
    std::string report;  // empty: no report, only the profiles
    std::optional<int> node;
    bool absoluteHeight = false;
};

int Usage(const std::string& problem) {
    std::cerr << problem << "\n"
              << "Usage: vantrel-plot -o FILE.png|FILE.svg [--unit mm|cm] [--bead-width L] [--gap H0]"
              << " [--thickness ht] [--angle theta] [--speed U] [--viscosity mu] [--report FILE] [--node I] [--absolute-height]\n"
              << "Run with --help for more information.\n";
    return ExitUsage;
}

// The run's profiles: with --report, the whole run exactly as vantrel-cli
// run does it; otherwise the same calculation without a report. The
// snapshot when it completed, otherwise the exit code.
std::optional<ProfileSnapshot> Calculate(const PlotOptions& options, int& exitCode) {
    const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
    const auto context = RunContext::WithWorker();
    if (options.report.empty()) {
        const ConditionsOutcome outcome =
            SolveConditions(*state, options.run.Unit(), options.run.texts, options.style, *context);
        switch (outcome.status) {
            case ConditionsStatus::InputRefused:
                std::cerr << outcome.message << '\n';
                exitCode = ExitInputRefused;
                return std::nullopt;
            case ConditionsStatus::Failed:
                std::cerr << ErrorBoxText(outcome.message) << '\n';
                exitCode = ExitRunFailed;
                return std::nullopt;
            case ConditionsStatus::Solved: break;
        }
        exitCode = ExitOk;
        return ProfileSnapshot(*state, options.style);
    }
    RunRequest request;
    request.unit = options.run.Unit();
    request.texts = options.run.texts;
    request.report = ReportTarget::Named(options.report);
    request.style = options.style;
    const RunOutcome outcome = RunCalculation(*state, request, *context, [](const std::string& message) {
        std::cerr << message << '\n';
    });
    switch (outcome.status) {
        case RunStatus::InputRefused: exitCode = ExitInputRefused; return std::nullopt;
        case RunStatus::FileNotCreated: exitCode = ExitFileCannotOpen; return std::nullopt;
        case RunStatus::Failed:
            std::cerr << ErrorBoxText(outcome.errorMessage) << '\n';
            exitCode = ExitRunFailed;
            return std::nullopt;
        case RunStatus::Completed: break;
    }
    exitCode = outcome.laterPhaseOpenFailed ? ExitFileCannotOpen : ExitOk;
    return ProfileSnapshot(*state, options.style);
}

}  // namespace

int main(int argc, char** argv) {
    const NumberStyle style = NumberStyleFromEnvironment();

    CLI::App app{"Draws the pressure, gap and velocity profiles of one run as a PNG or SVG picture.",
                 "vantrel-plot"};
    app.set_version_flag("--version", "vantrel-plot 1.2");
    PlotOptions options(style);
    AddRunOptions(app, options.run);
    app.add_option("-o,--output", options.picture, "Picture to write; .png or .svg")->required();
    app.add_option("--report", options.report,
                   "Also write the run's report under this name");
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
