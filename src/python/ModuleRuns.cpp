// The Python module's native part, `vantrel._core`: single runs and sweeps
// of the core, their numbers handed over as NumPy arrays. The pure-Python
// package around it turns Python values into texts, outcomes into
// exceptions and columns into a table; this file keeps to the core's terms.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "continuous/ModelSettings.h"
#include "continuous/ModelSolve.h"
#include "continuous/SweepModels.h"
#include "model/BladeLoad.h"
#include "model/RunContext.h"
#include "model/RunState.h"
#include "model/WorkerThreads.h"
#include "numbertext/NumberText.h"
#include "platform/SystemErrorText.h"
#include "quantities/CoatWeight.h"
#include "quantities/ColourInputs.h"
#include "quantities/DisplayUnits.h"
#include "quantities/FigureTarget.h"
#include "quantities/Figures.h"
#include "quantities/Inputs.h"
#include "quantities/ModelFigures.h"
#include "quantities/ModelInputs.h"
#include "quantities/UnitSuffix.h"
#include "run/CalculationRun.h"
#include "study/ContinuousGapForLoad.h"
#include "study/DesignOn.h"
#include "study/DesignRequestCheck.h"
#include "study/DesignSolver.h"
#include "study/LoadControlledGap.h"
#include "run/ReadParameters.h"
#include "run/SolveConditions.h"
#include "study/SolveOn.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"
#include "study/SweepRunner.h"
#include "run/ValidityNotes.h"

namespace py = pybind11;

namespace vantrel {
namespace {

// How often a sweep's caller looks for Ctrl+C: Python runs its signal
// handlers only on the main thread, and only when that thread asks.
constexpr std::chrono::milliseconds InterruptPollInterval{50};

// The decimal separator of the texts a run reads and writes.
enum class DecimalSeparator { Point, Comma };

NumberStyle StyleOf(DecimalSeparator separator) {
    return NumberStyle{separator == DecimalSeparator::Comma ? ',' : '.'};
}

// How a single run ended, as the package tells its callers: the core's
// RunStatus, with a completed run whose report could not be reopened by a
// later writing phase apart (its results are there, its report is not whole).
enum class RunEnd { Completed, InputRefused, FileNotCreated, Failed, LaterPhaseOpenFailed };

// Single runs do all their work on the calling thread. A second thread per
// run pays for itself only on an otherwise idle machine; notebooks call
// runs by the thousand, often from several threads at once, and on a busy
// machine the hand-over to the worker cost more than the run itself.
RunContext& SharedContext() {
    static RunContext context;
    return context;
}

// The coating colour a caller passes (solids, density: None or a float);
// a value out of its range is a ValueError that says why, as the package
// has already checked it.
ColourProperties ColourOf(std::optional<double> solids, std::optional<double> density) {
    ColourProperties colour;
    colour.solids = solids;
    colour.density = density;
    for (const ColourInputDescription& d : ColourInputs) {
        const std::optional<double>& value = colour.*d.value;
        if (!value) continue;
        const std::string problem = ColourRangeProblem(d.input, *value);
        if (!problem.empty() || !std::isfinite(*value)) {
            throw py::value_error(std::string(d.pythonKeyword) + ": " +
                                  (problem.empty() ? std::string("not a finite number") : problem));
        }
    }
    return colour;
}

// A figure's value, or None where the colour does not give it.
py::object FigureField(const RunFigures& f, Figure figure) {
    return FigureKnown(f, figure) ? py::object(py::float_(FigureValue(f, figure))) : py::object(py::none());
}

py::array_t<double> Column(const double* values, int count, long double factor) {
    py::array_t<double> column(count);
    double* out = column.mutable_data();
    for (int i = 0; i < count; ++i) out[i] = DisplayValue(values[i], factor);
    return column;
}

py::array_t<double> Column(const double* values, int count) {
    py::array_t<double> column(count);
    double* out = column.mutable_data();
    for (int i = 0; i < count; ++i) out[i] = values[i];
    return column;
}

// The fields of a solved run, in the run's unit, stored as doubles exactly
// as the node table and the sweep rows store them.
py::dict ResultFields(const RunState& state, const ColourProperties& colour) {
    const DisplayUnits& units = UnitsOf(state.Unit);
    const NodeProfiles& nodes = state.Nodes;
    const int count = nodes.N + 1;
    py::dict fields;
    fields["unit"] = std::string(units.length);
    fields["n"] = nodes.N;
    fields["x"] = Column(nodes.x, count, units.lengthFactor);
    fields["h"] = Column(nodes.H, count, units.lengthFactor);
    fields["p"] = Column(nodes.P, count);
    fields["p_ratio"] = Column(nodes.PRatio, count);
    fields["dpdx"] = Column(nodes.dPdx, count, units.gradientFactor);
    py::array_t<double> v({count, VelocityPoints});
    auto out = v.mutable_unchecked<2>();
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < VelocityPoints; ++k) out(i, k) = DisplayValue(nodes.V[i][k], units.lengthFactor);
    }
    fields["v"] = v;
    // The blade load carried up to each node, as the node table's last
    // column, and the run's figures that the sweep rows hold beside the grid's.
    py::array_t<double> loadToX(count);
    BladeLoadSum load;
    double* loadOut = loadToX.mutable_data();
    for (int i = 0; i < count; ++i) {
        if (i > 0) load.Add(nodes, i - 1);
        loadOut[i] = load.Value();
    }
    fields["load_to_x"] = loadToX;
    const RunFigures f = WithCoatWeights(FiguresOf(state), state.Unit, colour);
    for (const FigureDescription& d : Figures) fields[d.pythonKey] = FigureField(f, d.figure);
    // Where the conditions stretch the thin-film model, as the command line
    // says it under the summary (numbers with "." as Python writes them).
    py::list warnings;
    for (const std::string& note :
         ValidityNotes(state.Parameters, state.Unit, NumberStyle{'.'}, colour.density.value_or(0))) {
        warnings.append(note);
    }
    fields["warnings"] = py::tuple(warnings);
    return fields;
}

InputTexts TextsOf(const std::vector<std::string>& texts) {
    if (texts.size() != InputFieldCount) throw py::value_error("six input texts are needed");
    InputTexts result;
    for (int f = 0; f < InputFieldCount; ++f) result[f] = texts[f];
    return result;
}

// The fault that ended a calculation as Python names it.
const char* FaultName(CalculationFault fault) {
    switch (fault) {
    case CalculationFault::DivisionByZero: return "division_by_zero";
    case CalculationFault::InvalidOperation: return "invalid_operation";
    case CalculationFault::Overflow: return "overflow";
    case CalculationFault::SearchDidNotEnd: return "search_did_not_end";
    case CalculationFault::None: break;
    }
    return "";
}

// What the run says about why it did not give its results:
// (the refused input's keyword, 'gap "-1": negative') for refused inputs,
// (the fault's name, its likely cause) for a fault of the calculation,
// None otherwise.
py::object Explanation(bool refused, const InputRefusal& refusal, CalculationFault fault,
                       const std::string& likelyCause) {
    if (refused) {
        const char* keyword = DescriptionOf(refusal.field).pythonKeyword;
        return py::make_tuple(keyword, std::string(keyword) + " \"" + refusal.text + "\": " + refusal.why);
    }
    if (fault != CalculationFault::None) return py::make_tuple(FaultName(fault), likelyCause);
    return py::none();
}

// One run: (RunEnd, message, fields or None, (system error code, its
// description) of the report or None, Explanation). With a report path the
// whole run writes its report; without one it is the headless solve. The
// path is bytes as the system takes them (Python passes os.fsencode's).
py::tuple Run(UnitMode unit, const std::vector<std::string>& textList, const std::optional<std::string>& report,
              DecimalSeparator separator, std::optional<double> solids, std::optional<double> density) {
    const NumberStyle style = StyleOf(separator);
    const InputTexts texts = TextsOf(textList);
    const ColourProperties colour = ColourOf(solids, density);
    // About 800 KB: one per call, so that calls from several threads meet nowhere.
    auto state = std::make_unique<RunState>();
    RunEnd status = RunEnd::Failed;
    std::string message;
    int systemError = 0;
    std::string systemProblem;
    InputRefusal refusal;
    CalculationFault fault = CalculationFault::None;
    std::string likelyCause;
    {
        py::gil_scoped_release released;
        if (report) {
            RunRequest request{unit, texts, ReportTarget::Named(*report), style};
            const RunOutcome outcome = RunCalculation(*state, request, SharedContext());
            systemError = outcome.systemError;
            systemProblem = outcome.status == RunStatus::FileNotCreated ? outcome.fileProblem
                            : systemError != 0                           ? SystemErrorDescription(systemError)
                                                                         : std::string();
            refusal = outcome.refusal;
            fault = outcome.fault;
            likelyCause = outcome.likelyCause;
            switch (outcome.status) {
            case RunStatus::Completed:
                status = outcome.laterPhaseOpenFailed ? RunEnd::LaterPhaseOpenFailed : RunEnd::Completed;
                if (outcome.laterPhaseOpenFailed) message = FileCannotOpenMessage;
                break;
            case RunStatus::InputRefused:
                status = RunEnd::InputRefused;
                message = InputNotProperMessage;
                break;
            case RunStatus::FileNotCreated:
                status = RunEnd::FileNotCreated;
                message = FileCannotOpenMessage;
                break;
            case RunStatus::Failed:
                status = RunEnd::Failed;
                message = outcome.errorMessage;
                break;
            }
        } else {
            const ConditionsOutcome outcome = SolveConditions(*state, unit, texts, style, SharedContext());
            switch (outcome.status) {
            case ConditionsStatus::Solved: status = RunEnd::Completed; break;
            case ConditionsStatus::InputRefused: status = RunEnd::InputRefused; break;
            case ConditionsStatus::Failed: status = RunEnd::Failed; break;
            }
            message = outcome.message;
            refusal = outcome.refusal;
            fault = outcome.fault;
            likelyCause = outcome.likelyCause;
        }
    }
    const bool solved = status == RunEnd::Completed || status == RunEnd::LaterPhaseOpenFailed;
    const py::object reportProblem =
        report ? py::object(py::make_tuple(systemError, systemProblem)) : py::object(py::none());
    return py::make_tuple(status, message, solved ? py::object(ResultFields(*state, colour)) : py::object(py::none()),
                          reportProblem, Explanation(status == RunEnd::InputRefused, refusal, fault, likelyCause));
}

py::dict FiguresFields(const RunFigures& f) {
    py::dict fields;
    for (const FigureDescription& d : Figures) fields[d.pythonKey] = FigureField(f, d.figure);
    return fields;
}

// The gap that carries a load (N/m, as a text read in the run's style), on
// the continuous solution or on the grid: (GapForLoadStatus, message, texts
// of the run to do, within tolerance, the found gap in the run's unit,
// Explanation). NotCarried: the message gives the loads the model's range
// carries; InputRefused: the run's own message, the texts that run's;
// Failed: the run's fault, or the continuous solution's (no run made, the
// texts those it faulted on).
py::tuple GapForLoad(UnitMode unit, const std::vector<std::string>& textList, const std::string& loadText,
                     DecimalSeparator separator, SolveOn on) {
    const NumberStyle style = StyleOf(separator);
    const InputTexts texts = TextsOf(textList);
    const std::optional<long double> parsed = ParseNumber(loadText, style);
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        const py::object reason = py::make_tuple(
            "load", std::string("load \"") + loadText + "\": " + (parsed ? "too large for a double" : "not a number"));
        return py::make_tuple(GapForLoadStatus::InputRefused, std::string(InputNotProperMessage), textList, false, 0.0,
                              reason);
    }
    GapForLoadRequest request{unit, texts, load, style};
    GapForLoadStatus status;
    std::string message;
    InputTexts found;
    bool within = false;
    double gap = 0;
    InputRefusal refusal;
    CalculationFault fault = CalculationFault::None;
    std::string likelyCause;
    {
        py::gil_scoped_release released;
        const auto take = [&](const auto& outcome) {
            status = outcome.status;
            message = status == GapForLoadStatus::NotCarried ? NotCarriedText(outcome, unit, load, style)
                                                             : outcome.message;
            found = outcome.texts;
            within = outcome.withinTolerance;
            gap = outcome.gap;
            refusal = outcome.refusal;
            fault = outcome.fault;
            likelyCause = outcome.likelyCause;
        };
        if (on == SolveOn::Continuous) {
            take(FindContinuousGapForLoad(request));
        } else {
            take(FindGapForLoad(request));
        }
    }
    const bool isFound = status == GapForLoadStatus::Found;
    const bool unsolved = status == GapForLoadStatus::InputRefused || status == GapForLoadStatus::Failed;
    return py::make_tuple(status, message, std::vector<std::string>(found.begin(), found.end()), isFound && within,
                          isFound ? gap : 0.0,
                          unsolved ? Explanation(status == GapForLoadStatus::InputRefused, refusal, fault, likelyCause)
                                   : py::object(py::none()));
}

DesignRequest DesignRequestOf(UnitMode unit, const std::vector<std::string>& textList, std::optional<double> load,
                              DesignInput vary, double from, double to, Figure target, double targetValue,
                              DecimalSeparator separator, unsigned workers, SolveOn on = SolveOn::Continuous,
                              std::optional<double> solids = std::nullopt,
                              std::optional<double> density = std::nullopt) {
    DesignRequest request;
    request.on = on;
    // Unchecked here: CheckDesignRequest says what is wrong with them.
    request.colour.solids = solids;
    request.colour.density = density;
    request.unit = unit;
    request.style = StyleOf(separator);
    request.texts = TextsOf(textList);
    request.vary = vary;
    request.target = target;
    request.loadControlled = load.has_value();
    request.load = load.value_or(0.0);
    request.from = from;
    request.to = to;
    request.targetValue = targetValue;
    request.workers = workers;
    return request;
}

// What makes no design, by the check the command line makes: None, or
// (DesignArgument, the reason that follows its name, whether it is a refused
// input rather than a usage error).
py::object CheckDesign(UnitMode unit, const std::vector<std::string>& textList, std::optional<double> load,
                       DesignInput vary, double from, double to, Figure target, double targetValue,
                       DecimalSeparator separator, std::optional<double> solids, std::optional<double> density) {
    const DesignRequest request =
        DesignRequestOf(unit, textList, load, vary, from, to, target, targetValue, separator, 0, SolveOn::Continuous,
                        solids, density);
    const std::optional<DesignRequestProblem> problem = CheckDesignRequest(request);
    if (!problem) return py::none();
    return py::make_tuple(problem->argument, problem->reason, problem->inputRefused);
}

// The continuous figures of a solution by the keys of the figures they
// stand for.
py::dict ContinuousFields(const ContinuousFigures& f) {
    py::dict fields;
    for (const ContinuousFigureRow& row : ContinuousFigureRows) {
        const std::optional<double> value = ContinuousValueOf(f, row.figure);
        fields[DescriptionOf(row.figure).pythonKey] = value ? py::object(py::float_(*value)) : py::object(py::none());
    }
    return fields;
}

// Design for a target, on the continuous solution or on the grid, with
// every run under `load` (N/m) when it is given. Returns (DesignStatus,
// message, solutions, reached_min, reached_max, runs, Explanation of the
// first point that did not solve), each solution
// (texts, varied text, varied, achieved, within tolerance, the grid's
// figures (empty when its run did not solve), the continuous figures, why
// the grid's run did not solve or None). A request that CheckDesign refuses
// is a ValueError.
py::tuple Design(UnitMode unit, const std::vector<std::string>& textList, std::optional<double> load,
                 DesignInput vary, double from, double to, Figure target, double targetValue,
                 DecimalSeparator separator, unsigned workers, SolveOn on, std::optional<double> solids,
                 std::optional<double> density) {
    const DesignRequest request = DesignRequestOf(unit, textList, load, vary, from, to, target, targetValue, separator,
                                                  workers, on, solids, density);
    if (const std::optional<DesignRequestProblem> problem = CheckDesignRequest(request)) {
        throw py::value_error(std::string(DesignArgumentName(problem->argument)) + ' ' + problem->reason);
    }
    DesignOutcome outcome;
    {
        py::gil_scoped_release released;
        outcome = SolveDesignOn(request);
    }
    py::list solutions;
    for (const DesignSolution& s : outcome.solutions) {
        std::vector<std::string> texts(s.texts.begin(), s.texts.end());
        const py::object gridError = s.gridSolved ? py::object(py::none()) : py::object(py::str(s.gridMessage));
        solutions.append(py::make_tuple(texts, s.variedText, s.varied, s.achieved, s.withinTolerance,
                                        s.gridSolved ? FiguresFields(s.figures) : py::dict(),
                                        ContinuousFields(s.continuous), gridError));
    }
    const py::object explanation =
        outcome.status == DesignStatus::InputRefused || outcome.status == DesignStatus::Failed
            ? Explanation(outcome.status == DesignStatus::InputRefused, outcome.firstUnsolvedRefusal,
                          outcome.firstUnsolvedFault, outcome.firstUnsolvedCause)
            : py::object(py::none());
    return py::make_tuple(outcome.status, outcome.message, solutions, outcome.reachedMin, outcome.reachedMax,
                          outcome.runs, explanation);
}

// The models a run adds: the choice by the names of the model table
// ("power-law", "flexible", "stiff") and the inputs' texts by their Python
// keywords. A name or keyword that the table does not hold is a ValueError.
ModelChoice ModelChoiceOf(const std::string& fluid, const std::string& blade, const std::string& mode,
                          const std::map<std::string, std::string>& inputs) {
    auto indexOf = [](const auto& names, const std::string& name, const char* what) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (name == names[i]) return static_cast<int>(i);
        }
        throw py::value_error(std::string("no ") + what + " is named " + name);
    };
    ModelChoice choice;
    choice.fluid = static_cast<FluidModel>(indexOf(FluidModelNames, fluid, "liquid"));
    choice.blade = static_cast<BladeModel>(indexOf(BladeModelNames, blade, "blade"));
    choice.mode = static_cast<FlexibleBladeMode>(indexOf(BladeModeNames, mode, "blade mode"));
    for (const auto& [keyword, text] : inputs) {
        bool found = false;
        for (const ModelInputDescription& d : ModelInputs) {
            if (keyword == d.pythonKeyword) {
                choice.texts[static_cast<int>(d.input)] = text;
                found = true;
            }
        }
        if (!found) throw py::value_error("no input of a model is named " + keyword);
    }
    return choice;
}

// The models' settings for the run of these six texts: (settings or None,
// None or (keyword or None, text, reason, whether a usage error)). Texts
// that the run refuses give neither: the run then refuses them itself.
std::pair<std::optional<ModelSettings>, py::object> ReadModels(UnitMode unit, const std::vector<std::string>& textList,
                                                               DecimalSeparator separator, const ModelChoice& choice) {
    RunParameters parameters;
    if (!ReadParameters(parameters, unit, TextsOf(textList), StyleOf(separator))) return {std::nullopt, py::none()};
    ModelReading reading = ReadModelSettings(choice, parameters, unit, StyleOf(separator));
    if (!reading.refusal) return {std::move(reading.settings), py::none()};
    const ModelRefusal& r = *reading.refusal;
    const py::object keyword = r.input ? py::object(py::str(DescriptionOf(*r.input).pythonKeyword)) : py::none();
    return {std::nullopt, py::make_tuple(keyword, r.text, r.reason, r.usage)};
}

py::object CheckModels(UnitMode unit, const std::vector<std::string>& texts, DecimalSeparator separator,
                       const std::string& fluid, const std::string& blade, const std::string& mode,
                       const std::map<std::string, std::string>& inputs) {
    return ReadModels(unit, texts, separator, ModelChoiceOf(fluid, blade, mode, inputs)).second;
}

py::dict BlockFields(const ModelFigureValues& values, ModelBlock block) {
    py::dict fields;
    for (const ModelFigureDescription& d : ModelFigures) {
        if (d.block == block) fields[d.pythonKey] = ModelFigureValue(values, d.figure);
    }
    return fields;
}

// Solves the models of a run of these texts: ("solved", "", fluid figures or
// None, blade figures or None), or ("refused" or "failed", the reason, None,
// None). A refusal CheckModels would give is a ValueError.
py::tuple SolveModelsOf(UnitMode unit, const std::vector<std::string>& texts, DecimalSeparator separator,
                        const std::string& fluid, const std::string& blade, const std::string& mode,
                        const std::map<std::string, std::string>& inputs) {
    auto [settings, refusal] = ReadModels(unit, texts, separator, ModelChoiceOf(fluid, blade, mode, inputs));
    if (!settings) throw py::value_error("the models' inputs are refused: check them first");
    ModelSolveOutcome outcome;
    {
        py::gil_scoped_release released;
        outcome = SolveModels(*settings, unit);
    }
    if (outcome.status != ModelSolveStatus::Solved) {
        return py::make_tuple(outcome.status == ModelSolveStatus::Refused ? "refused" : "failed", outcome.message,
                              py::none(), py::none());
    }
    const py::object fluidFields =
        settings->fluid != FluidModel::Newtonian ? py::object(BlockFields(outcome.figures, ModelBlock::Fluid)) : py::none();
    const py::object bladeFields =
        settings->blade == BladeModel::Flexible ? py::object(BlockFields(outcome.figures, ModelBlock::Blade)) : py::none();
    return py::make_tuple("solved", std::string(), fluidFields, bladeFields);
}

// Where a sweep keeps its points: a column of numbers for each input and
// each figure of the figure table, as the sweep's CSV has them, and a
// status code per point, each
// column one array of its own that the sweep's threads fill in place and
// the table takes over as it is, so that a large sweep needs its result's
// memory once. Code 0 is "ok"; the others index the distinct messages
// met, which are few. Under a load one column more holds the load asked.
class SweepColumns {
public:
    static constexpr int ValueCount = InputFieldCount + FigureCount + 1;

    SweepColumns(std::uint64_t count, UnitMode unit, NumberStyle style, const ColourProperties& colour,
                 bool underLoad)
        : columnCount_(SweepCsvColumnCountOf(underLoad) - 1), codes_(static_cast<py::ssize_t>(count)), unit_(unit),
          style_(style), colour_(colour) {
        for (int c = 0; c < columnCount_; ++c) {
            values_[c] = py::array_t<double>(static_cast<py::ssize_t>(count));
            valueData_[c] = values_[c].mutable_data();
        }
        codeData_ = codes_.mutable_data();
        messages_.push_back("ok");
    }

    // On the sweep's threads: each point writes its own row only.
    // `loadAsked`: the point's load text, under a load.
    void Record(std::uint64_t row, const InputTexts& texts, const RunState& state, const ConditionsOutcome& outcome,
                const std::string* loadAsked) {
        double out[ValueCount];
        for (int f = 0; f < InputFieldCount; ++f) out[f] = InputValue(texts[f]);
        if (loadAsked != nullptr) out[SweepCsvLoadAskedColumn] = InputValue(*loadAsked);
        // As the CSV row: a figure the colour does not give is NaN, and so
        // is one not known after a fault only in P/Pmax.
        if (outcome.status == ConditionsStatus::Solved) {
            const RunFigures f = WithCoatWeights(FiguresOf(state), unit_, colour_);
            for (const FigureDescription& d : Figures) {
                out[SweepCsvColumnOf(d.figure)] = FigureKnown(f, d.figure) ? FigureValue(f, d.figure) : NAN;
            }
            codeData_[row] = 0;
        } else if (outcome.failedOnlyInPressureRatio) {
            const RunFigures f = WithCoatWeights(FiguresOf(state), unit_, colour_);
            for (const FigureDescription& d : Figures) {
                out[SweepCsvColumnOf(d.figure)] =
                    d.solvedBeforePressureRatio && FigureKnown(f, d.figure) ? FigureValue(f, d.figure) : NAN;
            }
            codeData_[row] = MessageCode(outcome.message);
        } else {
            for (const FigureDescription& d : Figures) out[SweepCsvColumnOf(d.figure)] = NAN;
            codeData_[row] = MessageCode(outcome.message);
        }
        for (int c = 0; c < columnCount_; ++c) valueData_[c][row] = out[c];
    }

    // The messages met so far, the model's with the grid's.
    std::vector<std::string> Messages() {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }

    std::int32_t MessageCode(const std::string& message) {
        if (message == SweepSolvedStatus) return 0;
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = 1; i < messages_.size(); ++i) {
            if (messages_[i] == message) return static_cast<std::int32_t>(i);
        }
        messages_.push_back(message);
        return static_cast<std::int32_t>(messages_.size() - 1);
    }

    // ([a column per input and figure, and the load asked], codes, messages).
    py::tuple Take() {
        py::list columns;
        for (int c = 0; c < columnCount_; ++c) columns.append(values_[c]);
        return py::make_tuple(columns, codes_, messages_);
    }

private:
    // The value the sweep's CSV shows for an input text; not a number: NaN.
    double InputValue(const std::string& text) const {
        const std::optional<long double> value = ParseNumber(text, style_);
        const double stored = value ? static_cast<double>(*value) : 0.0;
        return value && std::isfinite(stored) ? stored : NAN;
    }

    const int columnCount_;
    std::array<py::array_t<double>, ValueCount> values_;
    std::array<double*, ValueCount> valueData_{};
    py::array_t<std::int32_t> codes_;
    std::int32_t* codeData_;
    std::mutex mutex_;
    std::vector<std::string> messages_;
    UnitMode unit_;
    NumberStyle style_;
    ColourProperties colour_;
};

// The models of a sweep from Python's request: the choice by name, and the
// model inputs swept by keyword, each axis after the six grid axes.
SweepModels SweepModelsOfAxes(const std::string& fluid, const std::string& blade, const std::string& mode,
                              const std::vector<std::string>& modelInputs,
                              const std::vector<std::vector<std::string>>& axisTexts, const ColourProperties& colour) {
    std::map<std::string, std::string> inputs;
    for (std::size_t k = 0; k < modelInputs.size(); ++k) {
        if (inputs.count(modelInputs[k]) != 0) throw py::value_error("the model input " + modelInputs[k] + " is given twice");
        inputs[modelInputs[k]] = axisTexts[InputFieldCount + k].front();
    }
    return SweepModelsOf(ModelChoiceOf(fluid, blade, mode, inputs), colour);
}

// The model's columns of a sweep beside SweepColumns: a column of numbers
// for each model input swept and each of the model's quantities, and a
// model status code per point, its messages among the grid's.
class SweepModelColumns {
public:
    SweepModelColumns(std::uint64_t count, const SweepModels& models, UnitMode unit, NumberStyle style,
                      SweepColumns& messages)
        : models_(models), unit_(unit), style_(style), messages_(messages), codes_(static_cast<py::ssize_t>(count)) {
        const std::size_t columns = models.inputs.size() + models.quantities.size();
        for (std::size_t c = 0; c < columns; ++c) {
            values_.emplace_back(static_cast<py::ssize_t>(count));
            data_.push_back(values_.back().mutable_data());
        }
        codeData_ = codes_.mutable_data();
    }

    // On the sweep's threads: each point writes its own row only.
    void Record(std::uint64_t row, const InputTexts& texts, const std::vector<std::string>& inputTexts) {
        const std::size_t inputs = models_.inputs.size();
        for (std::size_t k = 0; k < inputs; ++k) {
            data_[k][row] = ModelInputValue(models_.inputs[k], inputTexts[k], unit_, style_).value_or(NAN);
        }
        const SweepModelPoint point = SolveSweepModels(models_, texts, inputTexts, unit_, style_);
        for (std::size_t k = 0; k < point.values.size(); ++k) data_[inputs + k][row] = point.values[k].value_or(NAN);
        codeData_[row] = messages_.MessageCode(point.status);
    }

    py::list Columns() const {
        py::list columns;
        for (const py::array_t<double>& column : values_) columns.append(column);
        return columns;
    }
    const py::array_t<std::int32_t>& Codes() const { return codes_; }

private:
    const SweepModels& models_;
    UnitMode unit_;
    NumberStyle style_;
    SweepColumns& messages_;
    std::vector<py::array_t<double>> values_;
    std::vector<double*> data_;
    py::array_t<std::int32_t> codes_;
    std::int32_t* codeData_;
};

// Points first .. first + count - 1 of the product of six axes of texts, on
// `threads` threads (0: every core), with the GIL released. Ctrl+C stops the
// sweep and raises KeyboardInterrupt; `cancelled()` returning true stops it
// and raises RuntimeError (asked as often as Ctrl+C is looked for: off the
// main thread, where Python sees no signals, a Dask chunk learns so that its
// sweep was cancelled). With `loadOn` the gap's axis holds loads (N/m),
// each point's gap found on it (SweepLoad).
// Returns ([columns], codes, messages).
py::tuple Sweep(UnitMode unit, const std::vector<std::vector<std::string>>& axisTexts, DecimalSeparator separator,
                unsigned threads, std::uint64_t first, std::optional<std::uint64_t> count,
                const py::object& cancelled, std::optional<double> solids, std::optional<double> density,
                std::optional<SolveOn> loadOn, const std::string& fluid, const std::string& blade,
                const std::string& mode, const std::vector<std::string>& modelInputs) {
    const NumberStyle style = StyleOf(separator);
    const ColourProperties colour = ColourOf(solids, density);
    if (axisTexts.size() != InputFieldCount + modelInputs.size()) {
        throw py::value_error("six input axes and one for each model input are needed");
    }
    std::array<SweepAxis, InputFieldCount> axes;
    for (std::size_t f = 0; f < axisTexts.size(); ++f) {
        if (axisTexts[f].empty()) throw py::value_error("an input of a sweep has no values");
    }
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::FromTexts(axisTexts[f], style);
    const SweepModels models = SweepModelsOfAxes(fluid, blade, mode, modelInputs, axisTexts, colour);
    std::vector<SweepAxis> modelAxes;
    for (const ModelInput input : models.inputs) {
        for (std::size_t k = 0; k < modelInputs.size(); ++k) {
            if (modelInputs[k] == DescriptionOf(input).pythonKeyword) {
                modelAxes.push_back(SweepAxis::FromTexts(axisTexts[InputFieldCount + k], style));
            }
        }
    }
    std::optional<SweepGrid> grid;
    try {
        grid.emplace(std::move(axes), std::move(modelAxes));
    } catch (const SweepUsageError& e) {
        throw py::value_error(e.what());
    }
    if (first > grid->PointCount()) throw py::value_error("the first point lies beyond the sweep");
    const std::uint64_t points = std::min(count.value_or(grid->PointCount()), grid->PointCount() - first);

    const SweepLoad load{loadOn.has_value(), loadOn.value_or(SolveOn::Continuous)};
    SweepColumns columns(points, unit, style, colour, load.given);
    std::optional<SweepModelColumns> modelColumns;
    if (models.Adds()) modelColumns.emplace(points, models, unit, style, columns);
    std::atomic<bool> stop{false};
    const SweepPointVisitor visit = [&columns, &modelColumns, &grid, first, load](
                                        std::uint64_t point, const InputTexts& texts, const RunState& state,
                                        const ConditionsOutcome& outcome) {
        if (!load.given) {
            columns.Record(point - first, texts, state, outcome, nullptr);
        } else {
            const std::string loadAsked = grid->PointTexts(point)[static_cast<int>(InputField::MinimumGap)];
            columns.Record(point - first, texts, state, outcome, &loadAsked);
        }
        // The model of the point, on the sweep's thread that ran its grid,
        // at the texts the grid ran (under a load, the found gap's).
        if (modelColumns) modelColumns->Record(point - first, texts, grid->FurtherTexts(point));
    };
    SweepResult result;
    bool interrupted = false;
    {
        py::gil_scoped_release released;
        // The sweep goes on a thread of its own, so that this one can look
        // for Ctrl+C while it runs; without a thread to be had, here.
        std::promise<SweepResult> ended;
        std::future<SweepResult> running = ended.get_future();
        ThreadGroup sweepThread;  // joined before `ended` goes, whatever leaves this block
        const bool started = sweepThread.Start([&] {
            try {
                ended.set_value(VisitSweep(*grid, first, points, unit, style, stop, visit, threads, load));
            } catch (...) {
                ended.set_exception(std::current_exception());
            }
        });
        if (!started) {
            try {
                ended.set_value(VisitSweep(*grid, first, points, unit, style, stop, visit, threads, load));
            } catch (...) {
                ended.set_exception(std::current_exception());
            }
        }
        while (running.wait_for(InterruptPollInterval) != std::future_status::ready) {
            if (interrupted) continue;
            py::gil_scoped_acquire held;
            if (PyErr_CheckSignals() != 0) {
                interrupted = true;
                stop = true;
            } else if (!cancelled.is_none()) {
                try {
                    if (cancelled().cast<bool>()) {
                        interrupted = true;
                        stop = true;
                        PyErr_SetString(PyExc_RuntimeError, "the sweep was cancelled");
                    }
                } catch (py::error_already_set& e) {
                    // The sweep cannot be left running without its caller:
                    // it stops, and the error passes on.
                    interrupted = true;
                    stop = true;
                    e.restore();
                }
            }
        }
        result = running.get();  // a failure of the sweep itself passes on
    }
    if (interrupted) throw py::error_already_set();
    if (!result.complete) throw std::runtime_error("the sweep ended before its last point");
    py::tuple taken = columns.Take();
    if (!modelColumns) return py::make_tuple(taken[0], taken[1], taken[2], py::none());
    py::list all = taken[0];
    for (const py::handle column : modelColumns->Columns()) all.append(column);
    return py::make_tuple(all, taken[1], columns.Messages(), modelColumns->Codes());
}

// The names of the model's columns of a sweep, after the grid's: the
// inputs swept, the figures and coat weights, and "model status".
std::vector<std::string> SweepModelColumnNames(UnitMode unit, const std::string& fluid, const std::string& blade,
                                               const std::string& mode, const std::vector<std::string>& modelInputs,
                                               std::optional<double> solids, std::optional<double> density) {
    const std::vector<std::vector<std::string>> texts(InputFieldCount + modelInputs.size(), {"0"});
    const SweepModels models = SweepModelsOfAxes(fluid, blade, mode, modelInputs, texts, ColourOf(solids, density));
    std::vector<std::string> names;
    for (const ModelInput input : models.inputs) names.push_back(ColumnNameOf(input, unit));
    for (const ModelQuantity& q : models.quantities) names.push_back(ColumnNameOf(q, models.choice.fluid, unit));
    names.push_back("model status");
    return names;
}

// A choice of models and inputs that makes no model, as (keyword or None,
// reason), or None.
py::object SweepModelUsage(const std::string& fluid, const std::string& blade, const std::string& mode,
                           const std::vector<std::string>& modelInputs) {
    std::map<std::string, std::string> inputs;
    for (const std::string& keyword : modelInputs) inputs[keyword] = "0";
    const std::optional<ModelRefusal> usage = ModelUsageProblem(ModelChoiceOf(fluid, blade, mode, inputs));
    if (!usage) return py::none();
    const py::object keyword =
        usage->input ? py::object(py::str(DescriptionOf(*usage->input).pythonKeyword)) : py::none();
    return py::make_tuple(keyword, usage->reason);
}

}  // namespace
}  // namespace vantrel

PYBIND11_MODULE(_core, m) {
    using namespace vantrel;
    m.doc() = "Native part of the vantrel package: use the functions of vantrel itself.";
    m.attr("__version__") = VANTREL_VERSION;

    // The choices that cross into the core, by the names the package's
    // keywords use. The order of Input is the order of a run's six texts.
    py::enum_<UnitMode>(m, "Unit").value("mm", UnitMode::Millimetre).value("cm", UnitMode::Centimetre);
    py::enum_<DecimalSeparator>(m, "DecimalSeparator")
        .value("point", DecimalSeparator::Point)
        .value("comma", DecimalSeparator::Comma);
    py::enum_<InputField> inputs(m, "Input");
    for (const InputDescription& d : Inputs) inputs.value(d.pythonKeyword, d.field);
    py::enum_<DesignInput> varied(m, "DesignInput");
    for (const InputDescription& d : Inputs) varied.value(d.pythonKeyword, static_cast<DesignInput>(d.field));
    varied.value("load", DesignInput::Load);
    // The design's targets: the figures of the figure table that are one.
    py::enum_<Figure> targets(m, "DesignQuantity");
    for (const Figure f : StudyFigures) {
        if (IsDesignTarget(f)) targets.value(DescriptionOf(f).pythonKey, f);
    }
    for (const FigureDescription& d : Figures) {
        if (!InStudy(d.figure) && IsDesignTarget(d.figure)) targets.value(d.pythonKey, d.figure);
    }
    py::enum_<DesignArgument>(m, "DesignArgument")
        .value("vary", DesignArgument::Vary)
        .value("range", DesignArgument::Range)
        .value("target", DesignArgument::Target)
        .value("load", DesignArgument::Load)
        .value("solids", DesignArgument::Solids)
        .value("density", DesignArgument::Density)
        .value("on", DesignArgument::On);
    py::enum_<RunEnd>(m, "RunEnd")
        .value("completed", RunEnd::Completed)
        .value("input_refused", RunEnd::InputRefused)
        .value("file_not_created", RunEnd::FileNotCreated)
        .value("failed", RunEnd::Failed)
        .value("later_phase_open_failed", RunEnd::LaterPhaseOpenFailed);
    py::enum_<GapForLoadStatus>(m, "GapForLoadStatus")
        .value("found", GapForLoadStatus::Found)
        .value("not_carried", GapForLoadStatus::NotCarried)
        .value("input_refused", GapForLoadStatus::InputRefused)
        .value("failed", GapForLoadStatus::Failed);
    py::enum_<SolveOn>(m, "SolveOn").value("continuous", SolveOn::Continuous).value("grid", SolveOn::Grid);
    py::enum_<DesignStatus>(m, "DesignStatus")
        .value("solved", DesignStatus::Solved)
        .value("out_of_reach", DesignStatus::OutOfReach)
        .value("input_refused", DesignStatus::InputRefused)
        .value("failed", DesignStatus::Failed);

    m.def("run", &Run, py::arg("unit"), py::arg("texts"), py::arg("report"), py::arg("decimal_separator"),
          py::arg("solids") = py::none(), py::arg("density") = py::none());
    m.def("sweep", &Sweep, py::arg("unit"), py::arg("axes"), py::arg("decimal_separator"), py::arg("threads") = 0,
          py::arg("first") = 0, py::arg("count") = py::none(), py::arg("cancelled") = py::none(),
          py::arg("solids") = py::none(), py::arg("density") = py::none(), py::arg("load_on") = py::none(),
          py::arg("fluid") = FluidModelNames[0],
          py::arg("blade") = BladeModelNames[0], py::arg("mode") = BladeModeNames[0],
          py::arg("model_inputs") = std::vector<std::string>{});
    m.def("sweep_model_columns", &SweepModelColumnNames, py::arg("unit"), py::arg("fluid"), py::arg("blade"),
          py::arg("mode"), py::arg("model_inputs"), py::arg("solids") = py::none(), py::arg("density") = py::none());
    m.def("sweep_model_usage", &SweepModelUsage, py::arg("fluid"), py::arg("blade"), py::arg("mode"),
          py::arg("model_inputs"));
    m.def("gap_for_load", &GapForLoad, py::arg("unit"), py::arg("texts"), py::arg("load"),
          py::arg("decimal_separator"), py::arg("on"));
    m.def("check_design", &CheckDesign, py::arg("unit"), py::arg("texts"), py::arg("load"), py::arg("vary"),
          py::arg("start"), py::arg("stop"), py::arg("target"), py::arg("value"), py::arg("decimal_separator"),
          py::arg("solids") = py::none(), py::arg("density") = py::none());
    m.def("design", &Design, py::arg("unit"), py::arg("texts"), py::arg("load"), py::arg("vary"), py::arg("start"),
          py::arg("stop"), py::arg("target"), py::arg("value"), py::arg("decimal_separator"),
          py::arg("workers") = 0, py::arg("on") = SolveOn::Continuous, py::arg("solids") = py::none(),
          py::arg("density") = py::none());
    m.def("sweep_columns", &SweepCsvHeader, py::arg("unit"), py::arg("under_load") = false);
    // A target's value typed with a unit of its figure's kind ("10.4um",
    // "1.5kPa") or in the run's unit: (the value or None, why the unit does
    // not fit or "").
    m.def(
        "figure_value",
        [](Figure figure, const std::string& text, UnitMode unit, DecimalSeparator separator) {
            const SuffixedValue read = ReadFigureValue(figure, text, unit, StyleOf(separator));
            return py::make_tuple(read.value ? py::object(py::float_(*read.value)) : py::object(py::none()),
                                  read.problem);
        },
        py::arg("figure"), py::arg("text"), py::arg("unit"), py::arg("decimal_separator"));
    // A colour input's text, with or without a unit of its kind ("65%",
    // "1.6g/cm3"): (the value or None, why it is refused or "").
    py::enum_<ColourInput> colourInputs(m, "ColourInput");
    for (const ColourInputDescription& d : ColourInputs) colourInputs.value(d.pythonKeyword, d.input);
    m.def(
        "colour_input",
        [](ColourInput input, const std::string& text, DecimalSeparator separator) {
            const ColourInputReading read = ReadColourInput(input, text, StyleOf(separator));
            return py::make_tuple(read.value ? py::object(py::float_(*read.value)) : py::object(py::none()),
                                  read.problem);
        },
        py::arg("input"), py::arg("text"), py::arg("decimal_separator"));
    m.def(
        "convert_unit_suffix",
        [](InputField field, const std::string& text, UnitMode unit, DecimalSeparator separator) {
            const SuffixConversion c = ConvertUnitSuffix(field, text, unit, StyleOf(separator));
            return py::make_tuple(c.text, c.problem);
        },
        py::arg("field"), py::arg("text"), py::arg("unit"), py::arg("decimal_separator"));
    // The window's default text of each input, with a full stop.
    py::dict defaults;
    for (const InputDescription& d : Inputs) defaults[py::cast(d.field)] = d.defaultText;
    m.attr("DEFAULT_TEXTS") = defaults;
    // The figures of a run, by their keys in a result, in the table's order.
    py::list figureKeys;
    for (const FigureDescription& d : Figures) figureKeys.append(d.pythonKey);
    m.attr("FIGURE_KEYS") = py::tuple(figureKeys);
    m.attr("MAX_SWEEP_POINTS") = MaxSweepPoints;
    m.def("check_models", &CheckModels, py::arg("unit"), py::arg("texts"), py::arg("decimal_separator"),
          py::arg("fluid"), py::arg("blade"), py::arg("mode"), py::arg("inputs"));
    m.def("solve_models", &SolveModelsOf, py::arg("unit"), py::arg("texts"), py::arg("decimal_separator"),
          py::arg("fluid"), py::arg("blade"), py::arg("mode"), py::arg("inputs"));
    // The models' inputs by keyword, with the models that take each
    // ("power-law", "carreau", "flexible"), and each block's figure keys,
    // in the tables' order.
    py::dict modelInputs;
    for (const ModelInputDescription& d : ModelInputs) {
        py::list models;
        if ((d.usedBy & UsedByPowerLaw) != 0) models.append(FluidModelNames[1]);
        if ((d.usedBy & UsedByCarreau) != 0) models.append(FluidModelNames[2]);
        if ((d.usedBy & UsedByFlexibleBlade) != 0) models.append(BladeModelNames[1]);
        modelInputs[d.pythonKeyword] = py::tuple(models);
    }
    m.attr("MODEL_INPUTS") = modelInputs;
    py::list fluidKeys, bladeKeys;
    for (const ModelFigureDescription& d : ModelFigures) (d.block == ModelBlock::Fluid ? fluidKeys : bladeKeys).append(d.pythonKey);
    m.attr("FLUID_FIGURE_KEYS") = py::tuple(fluidKeys);
    m.attr("BLADE_FIGURE_KEYS") = py::tuple(bladeKeys);
    py::dict tolerances;
    tolerances["fluid_bead"] = static_cast<double>(FluidBeadTolerance);
    tolerances["model"] = static_cast<double>(ModelTolerance);
    tolerances["blade_bead"] = static_cast<double>(BladeBeadTolerance);
    m.attr("MODEL_TOLERANCES") = tolerances;
    // The most threads a sweep or a design can be asked for (the native
    // argument is unsigned; the core starts no more than it has work for).
    m.attr("MAX_WORKERS") = std::numeric_limits<unsigned>::max();
}
