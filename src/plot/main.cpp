// vantrel-plot: the charts of the window's "Graph" for one run, or the
// "Study" window's view of a sweep's CSV, written as a PNG or SVG picture
// without a display. Kept apart from vantrel-cli so
// that the command line starts without Qt.
#include <QApplication>
#include <QFile>
#include <QString>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontend/ArgumentText.h"
#include "frontend/EnvironmentStyle.h"
#include "frontend/HelpFormatter.h"
#include "frontend/LoadOption.h"
#include "frontend/NodeTableOption.h"
#include "frontend/OutcomeExplanation.h"
#include "frontend/RunOptions.h"
#include "frontend/SameFileNames.h"
#include "frontend/SuffixedInputs.h"
#include "model/RunState.h"
#include "platform/CommandLine.h"
#include "plot/ProfileCharts.h"
#include "plot/ProfilePicture.h"
#include "plot/ProfileSnapshot.h"
#include "plot/StudyData.h"
#include "plot/StudyPicture.h"
#include "quantities/FigureTarget.h"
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
    std::optional<std::string> table;  // the node table CSV, as vantrel-cli run writes it
    std::optional<std::string> load;   // N/m: the gap is the one that carries it
    SolveOn on = SolveOn::Continuous;  // what that gap is solved on
    std::optional<int> node;
    bool absoluteHeight = false;
    std::string sweep;   // a sweep CSV to draw instead of a run
    std::string map = "hp";
    std::string target;  // "hp=0.012"
};

int Usage(const std::string& problem) {
    std::cerr << problem << "\n"
              << "Usage: vantrel-plot -o FILE.png|FILE.svg [--unit mm|cm] [--bead-width L] [--gap H0]"
              << " [--thickness ht] [--angle theta] [--speed U] [--viscosity mu] [--load F [--on continuous|grid]]"
              << " [--report FILE]"
              << " [--table FILE.csv] [--node I] [--absolute-height]\n"
              << "       vantrel-plot -o FILE.png|FILE.svg --sweep SWEEP.csv [--map RESULT] [--target RESULT=VALUE]\n"
              << "Run with --help for more information.\n";
    return ExitUsage;
}

// The results a study shows, by the names the options take.
std::optional<Figure> QuantityNamed(const std::string& name) { return FigureNamed(name, InStudy); }

// Qt only once the inputs are known to be good: a refused input or a usage
// error costs no start-up, and the picture needs no display.
std::unique_ptr<QApplication> StartQt(char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the session (no runtime folder, no window manager)
    // tell the user of a picture nothing; its errors still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toLocal8Bit().constData() << '\n';
    });
    static int qtArgc = 1;
    auto application = std::make_unique<QApplication>(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return application;
}

// vantrel-plot --sweep: the study view of a sweep's CSV.
int DrawSweep(const PlotOptions& options, const QString& picture, char** argv) {
    StudyViewOptions view;
    const std::optional<Figure> map = QuantityNamed(options.map);
    if (!map) return Usage("--map takes " + OptionNameList(InStudy) + ": " + options.map);
    view.mapQuantity = *map;
    // The target's value is in the sweep's unit, or carries a unit of its
    // own kind; the sweep's unit is known once the file is read, and the
    // target is checked before that, so that a usage error reads no file.
    // 1e4000 reads as a number but is stored as infinity, which no result
    // reaches: refused as "inf" is.
    const auto readTarget = [&](UnitMode unit, std::optional<FigureTarget>& target) -> std::optional<int> {
        const FigureTargetReading read = ReadFigureTarget(options.target, InStudy, unit, options.style);
        if (!read.problem.empty()) return Usage("--target " + options.target + ": " + read.problem);
        if (!read.target || !std::isfinite(read.target->value)) {
            return Usage("--target takes RESULT=VALUE with a finite value, in the sweep's unit or with one of its "
                         "kind, such as hp=0.012 or hp=12um: " + options.target);
        }
        target = read.target;
        return std::nullopt;
    };
    std::optional<FigureTarget> target;
    if (!options.target.empty()) {
        if (const std::optional<int> usage = readTarget(UnitMode::Millimetre, target)) return *usage;
    }
    QFile file(QString::fromLocal8Bit(options.sweep.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "Cannot read the sweep " << options.sweep << '\n';
        return ExitFileCannotOpen;
    }
    QString error;
    std::optional<StudyData> data = StudyData::FromSweepCsv(file.readAll(), error);
    if (!data) {
        std::cerr << options.sweep << ": " << error.toLocal8Bit().constData() << '\n';
        return ExitInputRefused;
    }
    data->style = options.style;
    if (target) {
        if (const std::optional<int> usage = readTarget(data->unit, target)) return *usage;
        view.targetQuantity = target->figure;
        view.target = target->value;
    }
    const auto application = StartQt(argv);
    if (!SaveStudyPicture(picture, *data, view)) {
        std::cerr << "Cannot write the picture to " << options.picture << '\n';
        return ExitFileCannotOpen;
    }
    return ExitOk;
}

// The run's profiles: with --report, the whole run exactly as vantrel-cli
// run does it; otherwise the same calculation without a report. The
// snapshot when it completed, otherwise the exit code.
std::optional<ProfileSnapshot> Calculate(const PlotOptions& options, RunState& runState, int& exitCode) {
    RunState* const state = &runState;
    // No worker, as for vantrel-cli run: one run in a process of its own
    // pays more for a fresh thread and its fresh scratch than it saves.
    const auto context = std::make_unique<RunContext>();
    if (options.report.empty()) {
        const ConditionsOutcome outcome =
            SolveConditions(*state, options.run.Unit(), options.run.texts, options.style, *context);
        // The same lines as vantrel-cli run gives: the message, then what
        // was wrong.
        ExplainConditionsOutcome(outcome, std::cerr);
        switch (outcome.status) {
            case ConditionsStatus::InputRefused: exitCode = ExitInputRefused; return std::nullopt;
            case ConditionsStatus::Failed: exitCode = ExitRunFailed; return std::nullopt;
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
    if (outcome.status == RunStatus::Failed) std::cerr << ErrorBoxText(outcome.errorMessage) << '\n';
    ExplainRunOutcome(outcome, request, std::cerr);
    exitCode = ExitCodeOf(outcome);
    if (outcome.status != RunStatus::Completed) return std::nullopt;
    return ProfileSnapshot(*state, options.style);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = SplitEmptyAssignments(platform::CommandLineArguments(argc, argv));
    // A batch job may fix the separator whatever the regional setting.
    const NumberStyle style = StyleOfArguments(args, NumberStyleFromEnvironment());

    CLI::App app{"Draws the pressure, gap and velocity profiles of one run as a PNG or SVG picture.",
                 "vantrel-plot"};
    app.set_version_flag("--version", "vantrel-plot 1.2");
    app.formatter(std::make_shared<HelpFormatter>());
    PlotOptions options(style);
    AddRunOptions(app, options.run);
    AddLoadOption(app, options.load, options.on);
    AddDecimalSeparatorOption(app, options.run);
    app.add_option("-o,--output", options.picture, "Picture to write; .png or .svg")->required();
    app.add_option("--report", options.report,
                   "Also write the run's report under this name");
    AddNodeTableOption(app, options.table, "\"-\" writes it to standard output");
    app.add_option("--node", options.node,
                   "Node of the chosen velocity profile (default: the node whose profile differs most from the "
                   "three always drawn, at node 0, at the maximum pressure and at the exit)")
        ->check(CLI::Range(0, MaxNodes - 1));
    app.add_flag("--absolute-height", options.absoluteHeight,
                 "Velocity profiles against the height above the web in mm or cm (default: as a fraction "
                 "of the local gap)");
    app.add_option("--sweep", options.sweep,
                   "Draw the study view of this CSV of vantrel-cli sweep instead of a run: curves when one input "
                   "varies, a map when two do (the run's options are then not used)");
    app.add_option("--map", options.map, "With --sweep: the result a map shows: " + OptionNameList(InStudy))
        ->capture_default_str();
    app.add_option("--target", options.target,
                   "With --sweep: mark where a result meets a value, in its unit or with one of its kind, such as "
                   "hp=0.012 or hp=12um");
    // CLI11 takes the arguments in reverse order and consumes them.
    const std::vector<std::string> typed = args;
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
            return Usage(UnexpectedArgumentsMessage(app, typed, app.remaining()));
        }
        return Usage(e.what());
    }
    const QString picture = QString::fromLocal8Bit(options.picture.c_str());
    if (!PictureFormatOf(picture)) return Usage("The picture must be a .png or .svg file: " + options.picture);
    // The picture would overwrite the report it was asked to keep.
    if (!options.report.empty() && NameTheSameFile(options.report, options.picture)) {
        return Usage("--report " + options.report + " names the picture's own file");
    }
    if (!options.sweep.empty()) return DrawSweep(options, picture, argv);
    const char* const tableUsage = "Usage: vantrel-plot -o FILE.png ... [--report FILE] [--table OTHER_FILE.csv]";
    if (const std::optional<int> refused =
            RefuseNodeTableName(options.table, {options.picture, "picture"}, tableUsage, std::cerr)) {
        return *refused;
    }
    if (!options.report.empty()) {
        if (const std::optional<int> refused =
                RefuseNodeTableName(options.table, {options.report, "report"}, tableUsage, std::cerr)) {
            return *refused;
        }
    }
    // Engineering units ("20um", "1500m/min") as the command line reads them.
    if (const std::optional<int> refused = ConvertSuffixedInputs(options.run, style, std::cerr)) return *refused;
    if (options.load) {
        LoadOptionOutcome found;
        if (const std::optional<int> refused =
                ApplyLoadOption(options.run, *options.load, options.on, style, found, std::cerr)) {
            return *refused;
        }
    }

    int exitCode = ExitOk;
    const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
    const std::optional<ProfileSnapshot> run = Calculate(options, *state, exitCode);
    if (!run) return exitCode;

    const int node = options.node.value_or(DefaultChosenNode(*run));
    if (node > run->N()) {
        return Usage("--node " + std::to_string(node) + " lies beyond the exit node " + std::to_string(run->N()));
    }

    const auto application = StartQt(argv);
    const HeightScale heights = options.absoluteHeight ? HeightScale::Length : HeightScale::FractionOfGap;
    if (!SaveProfilePicture(picture, *run, node, heights)) {
        std::cerr << "Cannot write the picture to " << options.picture << '\n';
        return ExitFileCannotOpen;
    }
    if (options.table) {
        if (const int tableExit = WriteNodeTableOption(*options.table, *state, std::cout, std::cerr);
            tableExit != ExitOk) {
            return tableExit;
        }
    }
    return exitCode;
}
