/*
 * Turns the design command's options into a DesignRequest, has it solved and prints the solutions,
 * each as options that can be run again. ExecuteDesignCommand goes one way: it converts suffixed
 * inputs, reads colour, varied input, range, target and load, checks the whole request, then
 * branches. A model's figure goes to ExecuteModelDesign; a run's figure goes to SolveDesignOn and
 * then to PrintContinuousSolution or PrintSolution. Answers go to out and complaints to err, and
 * the exit code tells a usage error, a refused input, a failed run and an unreachable target
 * apart.
 */
#include "cli/DesignCommand.h"

#include <cmath>
#include <memory>

#include "cli/ModelDesignOutput.h"
#include "frontend/ColourOptions.h"
#include "frontend/LoadOption.h"
#include "frontend/OutcomeExplanation.h"
#include "frontend/SuffixedInputs.h"
#include "numbertext/NumberText.h"
#include "quantities/FigureTarget.h"
#include "quantities/Inputs.h"
#include "quantities/ModelTarget.h"
#include "frontend/SolveOnOption.h"
#include "run/CalculationRun.h"
#include "study/DesignOn.h"
#include "study/DesignRequestCheck.h"
#include "run/ErrorBoxText.h"
#include "run/InputRefusal.h"

namespace vantrel {

namespace {

// The step counts and tolerances are plain text here, tied to no constant, so a change to how a
// design is solved needs this text changed by hand. The 1e-12 also stands in a message of
// PrintContinuousSolution.
constexpr const char* DesignFooter =
    "Finds the values of one input (--vary) within --range a:b for which a run's\n"
    "Hp, Q, Pmax, load or coat weight equals the target, every other input as\n"
    "for run:\n"
    "  --vary angle --range 10:80 --target hp=12um\n"
    "  --load 0.3 --vary speed --range 1000:3000 --target hp=0.01\n"
    "  --density 1600 --vary gap --range 0.005:0.05 --target coat-weight=12g/m2\n"
    "The target is in the run's unit (hp in mm or cm; q in mm3/s.mm or cm3/s.cm;\n"
    "pmax in Pa; load in N/m; coat-weight, the wet colour's, and dry-coat-weight\n"
    "in g/m2) or carries a unit of its kind: hp=10.4um, hp=1mm, q=0.2cm2/s,\n"
    "pmax=1.5kPa, load=0.3kN/m. A coat weight needs --density, the dry one\n"
    "--solids too.\n"
    "--on continuous (the default) meets the target on the model's continuous\n"
    "solution of the gap shape: the range is cut into 1024 steps (of equal ratio\n"
    "when its ends differ more than tenfold), halved where the trend turns, and\n"
    "every extremum between them is located, so that each crossing of the\n"
    "trend, however close to another, is one solution, refined to 1e-12 of the\n"
    "target; the grid is run once at each solution and its values are printed\n"
    "beside the continuous ones, with their differences. --on grid meets it on\n"
    "the grid's own runs: 256 steps, every step that crosses the target refined\n"
    "to 1e-9 of it; the grid's small jumps can add solutions close together.\n"
    "Each solution is printed as the option text that reproduces it; --report\n"
    "writes the grid's run of the first. Under --load every run takes the gap\n"
    "that carries the load. Exit code 4 when no value of the range reaches the\n"
    "target.\n"
    "A figure of a continuous model as the target (blade-hp, blade-coat-weight,\n"
    "...) is met on the model itself, varying a model input or a run's:\n"
    "  --blade flexible --modulus 207 --blade-plate-thickness 0.381\n"
    "    --vary free-length --range 10:20 --target blade-hp=12um\n"
    "every trial a solve of the model, 64 steps, each root refined to a relative\n"
    "1e-6, the model's tolerance; the model's figures are printed at each.";

// The design's name of an input: its option's without "--", or "load".
std::string NameOf(DesignInput input) {
    // Load is answered before the cast because it has no InputField; the other inputs carry their
    // field's value. The + 2 steps over the two dashes, so the option --gap is named gap.
    if (input == DesignInput::Load) return "load";
    return DescriptionOf(static_cast<InputField>(input)).option + 2;
}

// "bead-width, gap, thickness, angle, speed, viscosity or load".
std::string DesignInputNames() {
    std::string names;
    for (const InputDescription& d : Inputs) names += std::string(d.option + 2) + ", ";
    names.resize(names.size() - 2);
    return names + " or load";
}

// The unit comes with a leading space, ready to follow a number. A load has the same unit in
// either UnitMode.
std::string UnitOf(DesignInput input, UnitMode unit) {
    if (input == DesignInput::Load) return " N/m";
    return std::string(" ") + RunUnitOf(DescriptionOf(static_cast<InputField>(input)).kind, unit);
}

const char* NameOf(Figure figure) { return DescriptionOf(figure).designName; }

// A figure without a unit gives an empty text rather than a lone space, so that nothing trails its
// number.
std::string UnitOf(Figure figure, UnitMode unit) {
    const std::string text = RunUnitOf(DescriptionOf(figure).kind, unit);
    return text.empty() ? text : ' ' + text;
}

// A number as a double, infinite when it is too large for one: the
// request's check says what is wrong with that.
std::optional<double> StoredNumber(std::string_view text, NumberStyle style) {
    const std::optional<long double> value = ParseNumber(text, style);
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

int Usage(std::ostream& err, const std::string& message) {
    err << "vantrel-cli design: " << message << '\n' << std::flush;
    return ExitUsage;
}

// Six significant digits, for the figures beside a solution.
std::string Short(double value, NumberStyle style) { return SignificantText(value, 6, style); }

// The first line of a solution: the options that reproduce it.
void PrintSolutionOptions(const DesignSolution& s, int number, const DesignRequest& request, std::ostream& out) {
    // The gap is a result whenever a load is given or varied, so it is shown as well. With --vary
    // angle and --load 0.3 the line names the angle, then --load 0.3, then the gap in brackets;
    // with --vary load the varied text is itself the load, so --load is not written twice.
    const bool underLoad = request.loadControlled || request.vary == DesignInput::Load;
    out << "solution " << number << ": --" << NameOf(request.vary) << ' ' << s.variedText;
    if (request.loadControlled && request.vary != DesignInput::Load) {
        out << " --load " << ShortestText(request.load, request.style);
    }
    if (underLoad) out << " (runs at --gap " << s.texts[static_cast<int>(InputField::MinimumGap)] << ')';
    out << '\n';
}

// A solution on the grid: the grid's run and the continuous solution of
// the same texts.
void PrintSolution(const DesignSolution& s, int number, const DesignRequest& request, std::ostream& out) {
    const NumberStyle sep = request.style;
    const UnitMode unit = request.unit;
    PrintSolutionOptions(s, number, request, out);
    // The value reached and the target are written with ShortestText, not with the six digits of
    // the figures below, so that a small miss between them stays visible.
    out << "  " << NameOf(request.target) << " = " << ShortestText(s.achieved, sep) << UnitOf(request.target, unit)
        << " (target " << ShortestText(request.targetValue, sep) << ')';
    if (!s.withinTolerance) out << ", the nearest: the grid's value jumps across the target here";
    out << '\n';
    const RunFigures& f = s.figures;
    const std::string length = UnitOf(Figure::Hp, unit);
    out << "  grid:       Q " << Short(f.Q, sep) << UnitOf(Figure::Q, unit) << ", Hp " << Short(f.Hp, sep)
        << length << ", Pmax " << Short(f.Pmax, sep) << " Pa at " << Short(f.xPmax, sep) << length << ", load "
        << Short(f.Load, sep) << " N/m\n";
    out << "  continuous: Hp " << Short(f.HpContinuous, sep) << length << ", Pmax " << Short(f.PmaxContinuous, sep)
        << " Pa at " << Short(f.xPmaxContinuous, sep) << length << ", load " << Short(f.LoadContinuous, sep)
        << " N/m\n";
    // The coat weights the colour gives, each beside its continuous twin.
    for (const FigureDescription& d : Figures) {
        if (d.needs == ColourNeed::None || !d.continuous || !FigureKnown(f, d.figure)) continue;
        out << "  " << d.csvName << ": grid " << Short(FigureValue(f, d.figure), sep) << UnitOf(d.figure, unit)
            << ", continuous " << Short(FigureValue(f, *d.continuous), sep) << UnitOf(d.figure, unit) << '\n';
    }
}

// "+4.61 %": a relative difference in per cent, three significant digits.
std::string Percent(double relative, NumberStyle style) {
    // The product is formed in long double and rounded to double once. A relative 0.0461 becomes
    // 4.61 and gets a plus sign; zero and negative values get none.
    const double percent = static_cast<double>(static_cast<long double>(relative) * 100);
    return (percent > 0 ? "+" : "") + SignificantText(percent, 3, style) + " %";
}

// A solution on the continuous solution: its continuous figures, the
// grid's run of the same texts, and how far the grid lies from them.
void PrintContinuousSolution(const DesignSolution& s, int number, const DesignRequest& request, std::ostream& out) {
    const NumberStyle sep = request.style;
    const UnitMode unit = request.unit;
    PrintSolutionOptions(s, number, request, out);
    out << "  " << NameOf(request.target) << " = " << ShortestText(s.achieved, sep) << UnitOf(request.target, unit)
        << " on the continuous solution (target " << ShortestText(request.targetValue, sep) << ')';
    if (!s.withinTolerance) out << ", the nearest: not within 1e-12 of the target";
    // s.achieved is the continuous value here; the target's figure on the grid is read from
    // s.figures only when the grid's run solved.
    if (s.gridSolved) {
        out << ", " << ShortestText(FigureValue(s.figures, request.target), sep) << UnitOf(request.target, unit)
            << " on the grid";
    }
    out << '\n';
    const ContinuousFigures& c = s.continuous;
    const std::string length = UnitOf(Figure::Hp, unit);
    // The coat weights the colour gives, the continuous solution's with the
    // grid's beside them.
    const auto printCoatWeights = [&] {
        // A lambda because these lines are needed on two ways out: after a grid run that did not
        // solve, and after the full comparison.
        for (const ContinuousFigureRow& row : ContinuousFigureRows) {
            const FigureDescription& d = DescriptionOf(row.figure);
            const std::optional<double> value = ContinuousValueOf(c, row.figure);
            if (d.needs == ColourNeed::None || !value) continue;
            out << "  " << d.csvName << ": continuous " << Short(*value, sep) << UnitOf(row.figure, unit);
            if (s.gridSolved) {
                out << ", grid " << Short(FigureValue(s.figures, row.figure), sep) << UnitOf(row.figure, unit);
            }
            out << '\n';
        }
    };
    out << "  continuous: Q " << Short(c.Q, sep) << UnitOf(Figure::Q, unit) << ", Hp " << Short(c.Hp, sep) << length
        << ", Pmax " << Short(c.Pmax, sep) << " Pa at " << Short(c.xPmax, sep) << length << ", load "
        << Short(c.Load, sep) << " N/m\n";
    // Without a solved grid run s.figures is not read: the continuous coat weights are still
    // printed, and the differences are left out.
    if (!s.gridSolved) {
        out << "  grid:       the run does not solve: " << s.gridMessage << '\n';
        printCoatWeights();
        return;
    }
    const RunFigures& f = s.figures;
    out << "  grid:       Q " << Short(f.Q, sep) << UnitOf(Figure::Q, unit) << ", Hp " << Short(f.Hp, sep) << length
        << ", Pmax " << Short(f.Pmax, sep) << " Pa at " << Short(f.xPmax, sep) << length << ", load "
        << Short(f.Load, sep) << " N/m\n";
    // The continuous value is the second argument each time, the base the grid is measured
    // against, so for a positive figure a plus sign means that the grid lies above it.
    out << "  grid against continuous: Q " << Percent(RelativeDifference(f.Q, c.Q), sep) << ", Hp "
        << Percent(RelativeDifference(f.Hp, c.Hp), sep) << ", Pmax " << Percent(RelativeDifference(f.Pmax, c.Pmax), sep)
        << ", xPmax " << Percent(RelativeDifference(f.xPmax, c.xPmax), sep) << ", load "
        << Percent(RelativeDifference(f.Load, c.Load), sep) << '\n';
    printCoatWeights();
}

// The model input of that name ("free-length"), which a model's target may
// vary.
std::optional<ModelInput> ModelInputOfName(std::string_view name) {
    for (const ModelInputDescription& d : ModelInputs) {
        if (name == d.option + 2) return d.input;
    }
    return std::nullopt;
}

int ExecuteModelDesign(DesignRequest request, const DesignCommandOptions& options, std::ostream& out,
                       std::ostream& err) {
    if (!options.report.empty()) return Usage(err, "--report writes a grid's run; a model's figure has none");
    // The varied input's text stands in for one not given, so that the
    // models' usage check finds the input it needs; each trial replaces it.
    if (request.modelVary && !request.models.texts[static_cast<int>(*request.modelVary)]) {
        // With --vary free-length --range 10:20, for example, 10 takes the place of the missing
        // free length. A text that was given is left as it is.
        request.models.texts[static_cast<int>(*request.modelVary)] = ShortestText(request.from, request.style);
    }
    ModelOptions models = options.models;
    models.texts = request.models.texts;
    if (const std::optional<int> exitCode = CheckModelUsage(models, err)) return *exitCode;
    return PrintModelDesign(request, SolveModelDesign(request), out, err);
}

}  // namespace

// An empty result is explained by problem: when it is filled it says what is wrong with the text,
// and when it is empty the caller writes its general message. A null problem is allowed.
std::optional<DesignTarget> ParseDesignTarget(std::string_view text, UnitMode unit, NumberStyle style,
                                             std::string* problem) {
    const FigureTargetReading read = ReadFigureTarget(text, IsDesignTarget, unit, style);
    if (problem != nullptr) *problem = read.problem;
    if (!read.target) return std::nullopt;
    return DesignTarget{read.target->figure, read.target->value};
}

// The reverse of NameOf: names carry no dashes, load is tried apart because it is not among
// Inputs, and the cast relies on DesignInput sharing the values of InputField.
std::optional<DesignInput> ParseDesignInput(std::string_view name) {
    if (name == "load") return DesignInput::Load;
    for (const InputDescription& d : Inputs) {
        if (name == d.option + 2) return static_cast<DesignInput>(d.field);
    }
    return std::nullopt;
}

// Splits at the first colon: 10:80 gives 10 and 80. A missing colon or a side that is no number
// gives nothing. The order of the ends is not tested here, so 80:10 comes back as typed.
std::optional<std::pair<double, double>> ParseDesignRange(std::string_view text, NumberStyle style) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<double> from = StoredNumber(text.substr(0, colon), style);
    const std::optional<double> to = StoredNumber(text.substr(colon + 1), style);
    if (!from || !to) return std::nullopt;
    return std::make_pair(*from, *to);
}

// AddRunOptions has to come before --load is added: get_option looks up --gap among the options
// already registered and throws when it is not there.
void AddDesignCommandOptions(CLI::App& command, DesignCommandOptions& options) {
    AddRunOptions(command, options.run);
    AddColourOptions(command, options.run);
    CLI::Option* load = command.add_option(
        "--load", options.load, "Blade load (N/m): every run's gap is the one at which the bead carries it");
    load->excludes(command.get_option("--gap"));
    command.add_option("--vary", options.vary, "The input to find: " + DesignInputNames())
        ->required();
    command.add_option("--range", options.range, "a:b, the values of the varied input to search")->required();
    command.add_option("--target", options.target,
                       "QUANTITY=VALUE with " + OptionNameList(IsDesignTarget) +
                           ", in the run's unit or with one of its kind (hp=12um, pmax=1.5kPa)")
        ->required();
    command.add_option("--report", options.report, "Write the report of the first solution to this file");
    command.add_option("-j,--jobs", options.jobs, "Worker threads (0: one per core)")->capture_default_str();
    AddSolveOnOption(command, options.on);
    AddModelOptions(command, options.models);
    command.footer(std::string(DesignFooter) + "\n" + ExitCodesHelp);
}

int ExecuteDesignCommand(const DesignCommandOptions& options, std::ostream& out, std::ostream& err) {
    const NumberStyle style = options.style;
    // A copy, because the suffixed inputs are converted in it; the unit, the texts and the colour
    // below must come from this copy and not from options.run.
    RunOptions run = options.run;
    if (const std::optional<int> exitCode = ConvertSuffixedInputs(run, style, err)) return *exitCode;
    DesignRequest request;
    request.unit = run.Unit();
    request.texts = run.texts;
    request.style = style;
    request.workers = options.jobs;
    request.on = options.on;
    const std::optional<ColourProperties> colour = ReadColourOptions(run, style, err);
    if (!colour) return ExitInputRefused;
    request.colour = *colour;

    // "-" is standard output elsewhere; here it carries the solutions.
    if (options.report == "-") {
        return Usage(err, "--report - would mix the report into the solutions on standard output");
    }
    const std::optional<DesignInput> vary = ParseDesignInput(options.vary);
    // A run's input is tried first, and a model's input is looked up only for a name that is none
    // of those. A name unknown to both is a usage error, so past the next test exactly one of vary
    // and modelVary is set.
    request.modelVary = vary ? std::nullopt : ModelInputOfName(options.vary);
    if (!vary && !request.modelVary) return Usage(err, "--vary must be " + DesignInputNames());
    if (vary) request.vary = *vary;
    const std::optional<std::pair<double, double>> range = ParseDesignRange(options.range, style);
    if (!range) return Usage(err, "--range must be two numbers a:b");
    request.from = range->first;
    request.to = range->second;
    request.models = options.models.Choice();
    // The target is offered to both readers in turn. Each tells of a faulty text through its
    // problem, so a text that neither recognises passes both of those tests and is caught below by
    // the absence of a target.
    const ModelTargetReading modelTarget = ReadModelTarget(options.target, request.unit, style);
    if (!modelTarget.problem.empty()) return Usage(err, "--target " + options.target + ": " + modelTarget.problem);
    if (modelTarget.target) {
        request.modelTarget = modelTarget.target->quantity;
        request.targetValue = modelTarget.target->value;
    }
    std::string targetProblem;
    const std::optional<DesignTarget> target = ParseDesignTarget(options.target, request.unit, style, &targetProblem);
    if (!targetProblem.empty()) return Usage(err, "--target " + options.target + ": " + targetProblem);
    if (!target && !request.modelTarget) {
        return Usage(err, "--target must be " + OptionNameList(IsDesignTarget) +
                              " = a number, in the run's unit or with one of its kind (hp=12um)");
    }
    if (target) {
        request.target = target->quantity;
        request.targetValue = target->value;
    }

    // Only --load fills these two fields. With --vary load the loads come from the range instead,
    // which is why PrintSolutionOptions tests the varied input as well as loadControlled.
    if (options.load) {
        const std::optional<double> load = ReadLoadOption(*options.load, style, err);
        if (!load) return ExitInputRefused;
        request.loadControlled = true;
        request.load = *load;
    }
    // Judges the request as a whole, once all its parts are in. A problem is either a refused
    // input, reported under InputNotProperMessage, or a usage error, and the two leave with
    // different exit codes.
    if (const std::optional<DesignRequestProblem> problem = CheckDesignRequest(request)) {
        const std::string argument = std::string("--") + DesignArgumentName(problem->argument);
        if (!problem->inputRefused) return Usage(err, argument + ' ' + problem->reason);
        err << InputNotProperMessage << '\n' << argument << ' ' << problem->reason << '\n' << std::flush;
        return ExitInputRefused;
    }
    if (request.modelTarget) return ExecuteModelDesign(request, options, out, err);
    // A model's input without its model: the models' own usage error.
    if (const std::optional<int> exitCode = CheckModelUsage(options.models, err)) return *exitCode;

    const DesignOutcome outcome = SolveDesignOn(request);
    const bool continuous = request.on == SolveOn::Continuous;
    // On the continuous solution the answers say so; on the grid they are
    // as every design's were before.
    const std::string onWhat = continuous ? " on the continuous solution" : "";
    const UnitMode unit = request.unit;
    const std::string quantity = std::string(NameOf(request.target));
    // Shared by the three answers below: --target hp=12um for a run in mm reads hp = 0.012 mm.
    const std::string targetText = quantity + " = " + ShortestText(request.targetValue, style) +
                                   UnitOf(request.target, unit);
    const std::string rangeText = "--" + std::string(NameOf(request.vary)) + " from " +
                                  ShortestText(request.from, style) + " to " +
                                  ShortestText(request.to, style) + UnitOf(request.vary, unit);

    // Unsolved points do not end the design. They are reported on err whatever the status, so a
    // reader of the solutions also learns that parts of the range could not be searched.
    if (outcome.unsolvedPoints > 0) {
        err << outcome.unsolvedPoints << (continuous ? " of the scan points" : " of the runs")
            << " did not solve; the first, at --" << NameOf(request.vary)
            << ' ' << ShortestText(outcome.firstUnsolvedAt, style) << ": " << outcome.firstUnsolvedMessage
            << '\n' << std::flush;
    }
    // Every status but Solved returns, so the code after the switch can take the solutions as
    // found.
    switch (outcome.status) {
        case DesignStatus::InputRefused:
            err << outcome.message << '\n' << RefusalLine(outcome.firstUnsolvedRefusal) << '\n' << std::flush;
            return ExitInputRefused;
        case DesignStatus::Failed: err << outcome.message << '\n' << std::flush; return ExitRunFailed;
        case DesignStatus::OutOfReach:
            // The reached range describes points that solved, so it is printed only when at least
            // one did.
            if (!outcome.anyPointSolved) {
                // Nothing to reach from: say why the points did not solve.
                out << "No " << rangeText << " gives " << targetText << onWhat
                    << ": no point of the range solved (at --"
                    << NameOf(request.vary) << ' ' << ShortestText(outcome.firstUnsolvedAt, style) << ": "
                    << outcome.firstUnsolvedMessage << ").\n"
                    << std::flush;
                return ExitNoSolution;
            }
            out << "No " << rangeText << " gives " << targetText << onWhat << ": the range reaches " << quantity
                << " from "
                << Short(outcome.reachedMin, style) << " to " << Short(outcome.reachedMax, style)
                << UnitOf(request.target, unit) << ".\n" << std::flush;
            return ExitNoSolution;
        case DesignStatus::Solved: break;
    }
    out << targetText << ", " << rangeText << ": " << outcome.solutions.size()
        << (outcome.solutions.size() == 1 ? " solution" : " solutions") << onWhat << " (" << outcome.scanPoints
        << " scan points, ";
    // On the grid one count of runs is enough; on the continuous solution the trials are
    // closed-form evaluations, and the grid runs made beside them are counted apart.
    if (continuous) {
        out << outcome.evaluations << " closed-form evaluations, " << outcome.runs
            << (outcome.runs == 1 ? " grid run)\n" : " grid runs)\n");
    } else {
        out << outcome.runs << " runs)\n";
    }
    for (std::size_t i = 0; i < outcome.solutions.size(); ++i) {
        if (continuous) {
            PrintContinuousSolution(outcome.solutions[i], static_cast<int>(i + 1), request, out);
        } else {
            PrintSolution(outcome.solutions[i], static_cast<int>(i + 1), request, out);
        }
    }
    out << std::flush;

    // The solutions are already flushed, so a report that fails leaves them on out and changes
    // only the exit code. Solved must come with at least one solution, or front() below would have
    // nothing to return.
    if (!options.report.empty()) {
        const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
        RunContext oneThread;
        RunRequest report;
        report.unit = request.unit;
        // Under a load these texts already hold the gap that carries it, so the report is an
        // ordinary run at a given gap and is passed no load.
        report.texts = outcome.solutions.front().texts;
        report.report = ReportTarget::Named(options.report);
        report.style = options.style;
        const RunOutcome run = RunCalculation(*state, report, oneThread, [&err](const std::string& message) {
            err << message << '\n' << std::flush;
        });
        if (run.status == RunStatus::Failed) err << ErrorBoxText(run.errorMessage) << '\n';
        ExplainRunOutcome(run, report, err);
        // The design itself has succeeded by now, but a report run that did not end well must
        // still show in the exit code.
        if (const ExitCode code = ExitCodeOf(run); code != ExitOk) return code;
    }
    return ExitOk;
}

}  // namespace vantrel
