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
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/BladeLoad.h"
#include "model/RunContext.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "platform/SystemErrorText.h"
#include "run/UnitSuffix.h"
#include "report/DisplayUnits.h"
#include "run/CalculationRun.h"
#include "run/DesignRequestCheck.h"
#include "run/DesignSolver.h"
#include "run/LoadControlledGap.h"
#include "run/RunFigures.h"
#include "run/SolveConditions.h"
#include "run/SweepGrid.h"
#include "run/SweepRow.h"
#include "run/SweepRunner.h"

namespace py = pybind11;

namespace vantrel {
namespace {

// How often a sweep's caller looks for Ctrl+C: Python runs its signal
// handlers only on the main thread, and only when that thread asks.
constexpr std::chrono::milliseconds InterruptPollInterval{50};

UnitMode UnitNamed(const std::string& unit) {
    if (unit == "mm") return UnitMode::Millimetre;
    if (unit == "cm") return UnitMode::Centimetre;
    throw py::value_error("unit must be \"mm\" or \"cm\", not \"" + unit + "\"");
}

NumberStyle StyleOf(const std::string& separator) {
    if (separator != "." && separator != ",") {
        throw py::value_error("decimal_separator must be \".\" or \",\", not \"" + separator + "\"");
    }
    return NumberStyle{separator[0]};
}

// Single runs do all their work on the calling thread. A second thread per
// run pays for itself only on an otherwise idle machine; notebooks call
// runs by the thousand, often from several threads at once, and on a busy
// machine the hand-over to the worker cost more than the run itself.
RunContext& SharedContext() {
    static RunContext context;
    return context;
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
py::dict ResultFields(const RunState& state) {
    const DisplayUnits& units = UnitsOf(state.Unit);
    const RunResults& r = state.Results;
    const NodeProfiles& nodes = state.Nodes;
    const int count = nodes.N + 1;
    py::dict fields;
    fields["unit"] = std::string(units.length);
    fields["q"] = DisplayValue(r.Q, units.flowFactor);
    fields["hp"] = DisplayValue(r.Hp, units.lengthFactor);
    fields["hp_ratio"] = r.HpRatio;
    fields["pmax"] = r.Pmax;
    fields["x_pmax"] = DisplayValue(r.xPmax, units.lengthFactor);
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
    const RunFigures f = FiguresOf(state);
    fields["load"] = f.Load;
    fields["hp_continuous"] = f.HpContinuous;
    fields["pmax_continuous"] = f.PmaxContinuous;
    fields["x_pmax_continuous"] = f.xPmaxContinuous;
    fields["load_continuous"] = f.LoadContinuous;
    return fields;
}

InputTexts TextsOf(const std::vector<std::string>& texts) {
    if (texts.size() != InputFieldCount) throw py::value_error("six input texts are needed");
    InputTexts result;
    for (int f = 0; f < InputFieldCount; ++f) result[f] = texts[f];
    return result;
}

// One run: ("completed" | "input_refused" | "file_not_created" | "failed"
// | "later_phase_open_failed", message, fields or None, (system error
// code, its description) of the report or None). With a report path the
// whole run writes its report; without one it is the headless solve. The
// path is bytes as the system takes them (Python passes os.fsencode's).
py::tuple Run(const std::string& unitName, const std::vector<std::string>& textList,
              const std::optional<std::string>& report, const std::string& separator) {
    const UnitMode unit = UnitNamed(unitName);
    const NumberStyle style = StyleOf(separator);
    const InputTexts texts = TextsOf(textList);
    // About 800 KB: one per call, so that calls from several threads meet nowhere.
    auto state = std::make_unique<RunState>();
    std::string status;
    std::string message;
    int systemError = 0;
    std::string systemProblem;
    {
        py::gil_scoped_release released;
        if (report) {
            RunRequest request{unit, texts, ReportTarget::Named(*report), style};
            const RunOutcome outcome = RunCalculation(*state, request, SharedContext());
            systemError = outcome.systemError;
            systemProblem = outcome.status == RunStatus::FileNotCreated ? outcome.fileProblem
                            : systemError != 0                           ? SystemErrorDescription(systemError)
                                                                         : std::string();
            switch (outcome.status) {
            case RunStatus::Completed:
                status = outcome.laterPhaseOpenFailed ? "later_phase_open_failed" : "completed";
                if (outcome.laterPhaseOpenFailed) message = FileCannotOpenMessage;
                break;
            case RunStatus::InputRefused:
                status = "input_refused";
                message = InputNotProperMessage;
                break;
            case RunStatus::FileNotCreated:
                status = "file_not_created";
                message = FileCannotOpenMessage;
                break;
            case RunStatus::Failed:
                status = "failed";
                message = outcome.errorMessage;
                break;
            }
        } else {
            const ConditionsOutcome outcome = SolveConditions(*state, unit, texts, style, SharedContext());
            switch (outcome.status) {
            case ConditionsStatus::Solved: status = "completed"; break;
            case ConditionsStatus::InputRefused: status = "input_refused"; break;
            case ConditionsStatus::Failed: status = "failed"; break;
            }
            message = outcome.message;
        }
    }
    const bool solved = status == "completed" || status == "later_phase_open_failed";
    const py::object reportProblem =
        report ? py::object(py::make_tuple(systemError, systemProblem)) : py::object(py::none());
    return py::make_tuple(status, message, solved ? py::object(ResultFields(*state)) : py::object(py::none()),
                          reportProblem);
}

py::dict FiguresFields(const RunFigures& f) {
    py::dict fields;
    fields["q"] = f.Q;
    fields["hp"] = f.Hp;
    fields["hp_ratio"] = f.HpRatio;
    fields["pmax"] = f.Pmax;
    fields["x_pmax"] = f.xPmax;
    fields["load"] = f.Load;
    fields["hp_continuous"] = f.HpContinuous;
    fields["pmax_continuous"] = f.PmaxContinuous;
    fields["x_pmax_continuous"] = f.xPmaxContinuous;
    fields["load_continuous"] = f.LoadContinuous;
    return fields;
}

// The gap that carries a load (N/m, as a text read in the run's style):
// (status, message, texts of the run to do, within tolerance). The status is
// "found", "not_carried" (message: the loads the model's range carries),
// "input_refused" or "failed" (message: the run's own, texts: that run's).
py::tuple GapForLoad(const std::string& unitName, const std::vector<std::string>& textList,
                     const std::string& loadText, const std::string& separator) {
    const UnitMode unit = UnitNamed(unitName);
    const NumberStyle style = StyleOf(separator);
    const InputTexts texts = TextsOf(textList);
    const std::optional<long double> parsed = ParseNumber(loadText, style);
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        return py::make_tuple("input_refused", std::string(InputNotProperMessage), textList, false);
    }
    GapForLoadRequest request{unit, texts, load, style};
    GapForLoadOutcome found;
    {
        py::gil_scoped_release released;
        found = FindGapForLoad(request);
    }
    std::vector<std::string> foundTexts(found.texts.begin(), found.texts.end());
    switch (found.status) {
    case GapForLoadStatus::Found: return py::make_tuple("found", std::string(), foundTexts, found.withinTolerance);
    case GapForLoadStatus::NotCarried:
        return py::make_tuple("not_carried", NotCarriedText(found, unit, load, style), foundTexts, false);
    case GapForLoadStatus::InputRefused: return py::make_tuple("input_refused", found.message, foundTexts, false);
    case GapForLoadStatus::Failed: break;
    }
    return py::make_tuple("failed", found.message, foundTexts, false);
}

// Design for a target. vary: 0..5 the inputs in order, 6 the load; target:
// 0 Hp, 1 Q, 2 Pmax, 3 load. load: N/m under which every run finds its gap,
// or None. Returns (status, message, solutions, reached_min, reached_max,
// runs), each solution (texts, varied text, varied, achieved, within
// tolerance, figures), with status "solved", "out_of_reach",
// "input_refused" or "failed"; or, for a request the command line refuses
// too, "argument_refused" (message: the argument's name and why) or
// "load_refused" (the load is no finite number; message: why).
py::tuple Design(const std::string& unitName, const std::vector<std::string>& textList, std::optional<double> load,
                 int vary, double from, double to, int target, double targetValue, const std::string& separator,
                 unsigned workers) {
    DesignRequest request;
    request.unit = UnitNamed(unitName);
    request.style = StyleOf(separator);
    request.texts = TextsOf(textList);
    if (vary < 0 || vary > static_cast<int>(DesignInput::Load)) throw py::value_error("no such input to vary");
    if (target < 0 || target > static_cast<int>(DesignQuantity::Load)) throw py::value_error("no such target");
    request.vary = static_cast<DesignInput>(vary);
    request.target = static_cast<DesignQuantity>(target);
    request.loadControlled = load.has_value();
    request.load = load.value_or(0.0);
    request.from = from;
    request.to = to;
    request.targetValue = targetValue;
    request.workers = workers;
    if (const std::optional<DesignRequestProblem> problem = CheckDesignRequest(request)) {
        const std::string reason = std::string(DesignArgumentName(problem->argument)) + ' ' + problem->reason;
        return py::make_tuple(problem->inputRefused ? "load_refused" : "argument_refused", reason, py::list(), 0.0,
                              0.0, 0);
    }
    DesignOutcome outcome;
    {
        py::gil_scoped_release released;
        outcome = SolveDesign(request);
    }
    py::list solutions;
    for (const DesignSolution& s : outcome.solutions) {
        std::vector<std::string> texts(s.texts.begin(), s.texts.end());
        solutions.append(py::make_tuple(texts, s.variedText, s.varied, s.achieved, s.withinTolerance,
                                        FiguresFields(s.figures)));
    }
    const char* status = "failed";
    switch (outcome.status) {
    case DesignStatus::Solved: status = "solved"; break;
    case DesignStatus::OutOfReach: status = "out_of_reach"; break;
    case DesignStatus::InputRefused: status = "input_refused"; break;
    case DesignStatus::Failed: break;
    }
    return py::make_tuple(status, outcome.message, solutions, outcome.reachedMin, outcome.reachedMax, outcome.runs);
}

// Where a sweep keeps its points: sixteen columns of numbers (the six
// inputs, Q, Hp, HpRatio, Pmax, xPmax, the blade load and the continuous
// solution's Hp, Pmax, xPmax and load) and a status code per point, each
// column one array of its own that the sweep's threads fill in place and
// the table takes over as it is, so that a large sweep needs its result's
// memory once. Code 0 is "ok"; the others index the distinct messages
// met, which are few.
class SweepColumns {
public:
    static constexpr int ValueCount = InputFieldCount + 10;

    SweepColumns(std::uint64_t count, UnitMode unit, NumberStyle style)
        : codes_(static_cast<py::ssize_t>(count)), unit_(unit), style_(style) {
        for (int c = 0; c < ValueCount; ++c) {
            values_[c] = py::array_t<double>(static_cast<py::ssize_t>(count));
            valueData_[c] = values_[c].mutable_data();
        }
        codeData_ = codes_.mutable_data();
        messages_.push_back("ok");
    }

    // On the sweep's threads: each point writes its own row only.
    void Record(std::uint64_t row, const InputTexts& texts, const RunState& state, const ConditionsOutcome& outcome) {
        double out[ValueCount];
        for (int f = 0; f < InputFieldCount; ++f) out[f] = InputValue(texts[f]);
        if (outcome.status == ConditionsStatus::Solved) {
            const RunResults& r = state.Results;
            const DisplayUnits& units = UnitsOf(unit_);
            out[6] = DisplayValue(r.Q, units.flowFactor);
            out[7] = DisplayValue(r.Hp, units.lengthFactor);
            out[8] = r.HpRatio;
            out[9] = r.Pmax;
            out[10] = DisplayValue(r.xPmax, units.lengthFactor);
            const RunFigures f = FiguresOf(state);
            out[11] = f.Load;
            out[12] = f.HpContinuous;
            out[13] = f.PmaxContinuous;
            out[14] = f.xPmaxContinuous;
            out[15] = f.LoadContinuous;
            codeData_[row] = 0;
        } else {
            for (int c = 6; c < ValueCount; ++c) out[c] = NAN;
            codeData_[row] = MessageCode(outcome.message);
        }
        for (int c = 0; c < ValueCount; ++c) valueData_[c][row] = out[c];
    }

    // ([sixteen columns], codes, messages).
    py::tuple Take() {
        py::list columns;
        for (const py::array_t<double>& column : values_) columns.append(column);
        return py::make_tuple(columns, codes_, messages_);
    }

private:
    // The value the sweep's CSV shows for an input text; not a number: NaN.
    double InputValue(const std::string& text) const {
        const std::optional<long double> value = ParseNumber(text, style_);
        const double stored = value ? static_cast<double>(*value) : 0.0;
        return value && std::isfinite(stored) ? stored : NAN;
    }

    std::int32_t MessageCode(const std::string& message) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = 1; i < messages_.size(); ++i) {
            if (messages_[i] == message) return static_cast<std::int32_t>(i);
        }
        messages_.push_back(message);
        return static_cast<std::int32_t>(messages_.size() - 1);
    }

    std::array<py::array_t<double>, ValueCount> values_;
    std::array<double*, ValueCount> valueData_{};
    py::array_t<std::int32_t> codes_;
    std::int32_t* codeData_;
    std::mutex mutex_;
    std::vector<std::string> messages_;
    UnitMode unit_;
    NumberStyle style_;
};

// Points first .. first + count - 1 of the product of six axes of texts, on
// `threads` threads (0: every core), with the GIL released. Ctrl+C stops the
// sweep and raises KeyboardInterrupt; `cancelled()` returning true stops it
// and raises RuntimeError (asked as often as Ctrl+C is looked for: off the
// main thread, where Python sees no signals, a Dask chunk learns so that its
// sweep was cancelled).
// Returns ([columns], codes, messages).
py::tuple Sweep(const std::string& unitName, const std::vector<std::vector<std::string>>& axisTexts,
                const std::string& separator, unsigned threads, std::uint64_t first,
                std::optional<std::uint64_t> count, const py::object& cancelled) {
    const UnitMode unit = UnitNamed(unitName);
    const NumberStyle style = StyleOf(separator);
    if (axisTexts.size() != InputFieldCount) throw py::value_error("six input axes are needed");
    std::array<SweepAxis, InputFieldCount> axes;
    for (int f = 0; f < InputFieldCount; ++f) {
        if (axisTexts[f].empty()) throw py::value_error("an input of a sweep has no values");
        axes[f] = SweepAxis::FromTexts(axisTexts[f], style);
    }
    std::optional<SweepGrid> grid;
    try {
        grid.emplace(std::move(axes));
    } catch (const SweepUsageError& e) {
        throw py::value_error(e.what());
    }
    if (first > grid->PointCount()) throw py::value_error("the first point lies beyond the sweep");
    const std::uint64_t points = std::min(count.value_or(grid->PointCount()), grid->PointCount() - first);

    SweepColumns columns(points, unit, style);
    std::atomic<bool> stop{false};
    const SweepPointVisitor visit = [&columns, first](std::uint64_t point, const InputTexts& texts,
                                                      const RunState& state, const ConditionsOutcome& outcome) {
        columns.Record(point - first, texts, state, outcome);
    };
    SweepResult result;
    bool interrupted = false;
    {
        py::gil_scoped_release released;
        // The sweep goes on a thread of its own, so that this one can look
        // for Ctrl+C while it runs.
        auto running = std::async(std::launch::async, [&] {
            return VisitSweep(*grid, first, points, unit, style, stop, visit, threads);
        });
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
    return columns.Take();
}

}  // namespace
}  // namespace vantrel

PYBIND11_MODULE(_core, m) {
    m.doc() = "Native part of the vantrel package: use the functions of vantrel itself.";
    m.def("run", &vantrel::Run, py::arg("unit"), py::arg("texts"), py::arg("report"), py::arg("decimal_separator"));
    m.def("sweep", &vantrel::Sweep, py::arg("unit"), py::arg("axes"), py::arg("decimal_separator"),
          py::arg("threads") = 0, py::arg("first") = 0, py::arg("count") = py::none(),
          py::arg("cancelled") = py::none());
    m.def("gap_for_load", &vantrel::GapForLoad, py::arg("unit"), py::arg("texts"), py::arg("load"),
          py::arg("decimal_separator"));
    m.def("design", &vantrel::Design, py::arg("unit"), py::arg("texts"), py::arg("load"), py::arg("vary"),
          py::arg("start"), py::arg("stop"), py::arg("target"), py::arg("value"), py::arg("decimal_separator"),
          py::arg("workers") = 0);
    m.def("sweep_columns", [](const std::string& unit) { return vantrel::SweepCsvHeader(vantrel::UnitNamed(unit)); },
          py::arg("unit"));
    m.def(
        "convert_unit_suffix",
        [](int field, const std::string& text, const std::string& unit, const std::string& separator) {
            if (field < 0 || field >= vantrel::InputFieldCount) throw py::value_error("no such input");
            const vantrel::SuffixConversion c = vantrel::ConvertUnitSuffix(
                static_cast<vantrel::InputField>(field), text, vantrel::UnitNamed(unit), vantrel::StyleFromSetting(separator));
            return py::make_tuple(c.text, c.problem);
        },
        py::arg("field"), py::arg("text"), py::arg("unit"), py::arg("decimal_separator"));
    m.attr("DEFAULT_TEXTS") = std::vector<std::string>{"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    m.attr("MAX_SWEEP_POINTS") = vantrel::MaxSweepPoints;
    // The most threads a sweep or a design can be asked for (the native
    // argument is unsigned; the core starts no more than it has work for).
    m.attr("MAX_WORKERS") = std::numeric_limits<unsigned>::max();
}
