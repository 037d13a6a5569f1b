#include "study/DesignSolver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "model/FloatFault.h"
#include "model/RunContext.h"
#include "model/SolvedFlowBound.h"
#include "model/WorkerThreads.h"
#include "numbertext/NumberText.h"
#include "quantities/CoatWeight.h"
#include "quantities/DisplayUnits.h"
#include "study/BracketRefinement.h"
#include "run/CalculationRun.h"
#include "study/LoadControlledGap.h"
#include "run/SolveConditions.h"

namespace vantrel {

namespace {

enum class PointState { Solved, Refused, Failed, NotCarried };

struct PointResult {
    PointState state = PointState::Solved;
    double quantity = 0;
    std::string message;  // why it was not solved
    InputRefusal refusal;  // Refused: which input and why
    CalculationFault fault = CalculationFault::None;  // Failed: the fault and its likely cause
    std::string likelyCause;
};

// A scan point's quantity as the pass model bounds it, before (or instead
// of) its run: the run solves, and its quantity lies in [low, high].
struct ModelledPoint {
    bool bounded = false;
    double low = 0;
    double high = 0;
    int side = 0;  // -1 or +1 when the whole bound lies on that side of the target, else 0
};

// The run states of a design's threads, kept from one round of work to the
// next: each is about 800 KB, and taking and giving back that much costs
// more than a round of the model's bounds.
class WorkerStates {
public:
    // Thread t's state, taken on first use. The calling thread's (t = 0)
    // throws when the system refuses it; another thread's is then nothing.
    RunState* At(unsigned t) {
        if (t >= states_.size()) states_.resize(t + 1);
        if (!states_[t]) states_[t] = std::make_unique<RunState>();
        return states_[t].get();
    }

private:
    std::vector<std::unique_ptr<RunState>> states_;
};

// Runs body(state, context, index) for index = 0..count-1 on `workers`
// threads, the calling one among them, each with one run state and one
// context without a worker for all its indices (the threads already fill
// the machine). A thread or a run state that the system refuses (a limit
// on threads or on memory) leaves its indices to the threads that started:
// the calling thread's own state is taken first, so the work can always be
// done there. The first exception of the work ends it and is passed on.
template <class Body>
void ForEachOnWorkers(int count, unsigned workers, WorkerStates& states, const Body& body) {
    if (count <= 0) return;
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&](RunState& state) {
        try {
            RunContext oneThread;
            for (int i = next++; i < count; i = next++) body(state, oneThread, i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
    const unsigned threads = std::min<unsigned>(std::max(workers, 1u), static_cast<unsigned>(count));
    RunState& own = *states.At(0);
    ThreadGroup pool;
    for (unsigned t = 1; t < threads; ++t) {
        RunState* state = nullptr;
        try {
            state = states.At(t);
        } catch (const std::bad_alloc&) {
            break;
        }
        if (!pool.Start([&work, state] { work(*state); })) break;
    }
    work(own);
    pool.Join();
    if (failure) std::rethrow_exception(failure);
}

class Design {
public:
    Design(const DesignRequest& request, const DesignSeams& seams)
        : request_(request), everyPointRun_(seams.everyPointRun), marginScale_(seams.marginScale) {}

    DesignOutcome Solve() {
        const int steps = std::max(request_.scanSteps, 1);
        std::vector<double> values(steps + 1);
        for (int k = 0; k <= steps; ++k) values[k] = ScanValue(k, steps);
        std::vector<PointResult> points(values.size());

        unsigned workers = request_.workers;
        if (workers == 0) workers = OnePerCore();
        // The points the model cannot decide, then the runs of those alone
        // (all of them where the model does not apply).
        const std::vector<int> toRun = ScanPointsToRun(values, workers);
        ForEachOnWorkers(static_cast<int>(toRun.size()), workers, states_,
                         [&](RunState& state, RunContext& context, int i) {
                             points[toRun[i]] = Evaluate(state, context, values[toRun[i]], nullptr);
                         });
        runs_ += static_cast<int>(values.size() - toRun.size());  // each stands for the run the model decided

        DesignOutcome outcome;
        outcome.scanPoints = static_cast<int>(values.size());
        bool reached = false;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (points[k].state != PointState::Solved) {
                NoteUnsolved(outcome, values[k], points[k]);
                continue;
            }
            if (Skipped(k)) continue;
            const double q = points[k].quantity;
            outcome.reachedMin = reached ? std::fmin(outcome.reachedMin, q) : q;
            outcome.reachedMax = reached ? std::fmax(outcome.reachedMax, q) : q;
            reached = true;
        }
        outcome.anyPointSolved = reached;

        // Scan points on the target, and brackets between solved neighbours
        // on either side of it.
        struct Bracket {
            int first;   // scan index; the bracket is first..first+1, or the point alone
            bool alone;
        };
        std::vector<Bracket> brackets;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (points[k].state != PointState::Solved) continue;
            const int side = SideOfPoint(k, points[k]);
            if (side == 0) {
                brackets.push_back({static_cast<int>(k), true});
            } else if (k + 1 < points.size() && points[k + 1].state == PointState::Solved &&
                       side * SideOfPoint(k + 1, points[k + 1]) < 0) {
                brackets.push_back({static_cast<int>(k), false});
            }
        }

        std::vector<std::optional<DesignSolution>> found(brackets.size());
        std::vector<PointResult> refinementFailures(brackets.size());
        std::vector<double> refinementFailedAt(brackets.size());
        ForEachOnWorkers(static_cast<int>(brackets.size()), workers, states_,
                         [&](RunState& state, RunContext& context, int b) {
            const Bracket& bracket = brackets[b];
            const int k = bracket.first;
            double at = values[k];
            bool within = true;
            if (!bracket.alone) {
                const bool ascending = values[k] < values[k + 1];
                const int lo = ascending ? k : k + 1;
                const int hi = ascending ? k + 1 : k;
                PointResult failure;
                const RefinedPoint refined = RefineBracket(
                    [&](double v) -> std::optional<double> {
                        PointResult r = Evaluate(state, context, v, nullptr);
                        if (r.state != PointState::Solved) {
                            failure = r;
                            refinementFailedAt[b] = v;
                            return std::nullopt;
                        }
                        return r.quantity;
                    },
                    request_.targetValue, TargetRelativeTolerance, values[lo], points[lo].quantity, values[hi],
                    points[hi].quantity, Geometric());
                if (refined.failed) {
                    refinementFailures[b] = failure;
                    return;
                }
                at = refined.at;
                within = refined.withinTolerance;
            }
            // The solution's text once more: its run gives the values shown.
            DesignSolution solution;
            const PointResult again = Evaluate(state, context, at, &solution);
            if (again.state != PointState::Solved) {
                refinementFailures[b] = again;
                refinementFailedAt[b] = at;
                return;
            }
            solution.withinTolerance = within && Side(solution.achieved) == 0;
            found[b] = std::move(solution);
        });

        for (std::size_t b = 0; b < brackets.size(); ++b) {
            if (found[b]) {
                outcome.solutions.push_back(std::move(*found[b]));
            } else {
                NoteUnsolved(outcome, refinementFailedAt[b], refinementFailures[b]);
            }
        }
        std::sort(outcome.solutions.begin(), outcome.solutions.end(),
                  [](const DesignSolution& a, const DesignSolution& b) { return a.varied < b.varied; });
        outcome.runs = runs_;

        if (!outcome.solutions.empty()) {
            outcome.status = DesignStatus::Solved;
        } else if (!reached && firstUnsolved_ == PointState::Refused) {
            outcome.status = DesignStatus::InputRefused;
            outcome.message = outcome.firstUnsolvedMessage;
        } else if (!reached && firstUnsolved_ == PointState::Failed) {
            outcome.status = DesignStatus::Failed;
            outcome.message = outcome.firstUnsolvedMessage;
        } else {
            outcome.status = DesignStatus::OutOfReach;
        }
        return outcome;
    }

private:
    // Which scan points must be run, after bounding each on the pass model
    // where the target allows it (a run at its typed gap aiming at Hp, Q
    // or Pmax). A point is left to the model when its bound lies wholly on
    // one side of the target and so do its neighbours' on the same side (no
    // bracket can end there), and when it cannot be an extreme of the range:
    // its bound stays below the greatest lower bound of all bounded points
    // and above their least upper bound, which the range's extremes reach
    // (a bounded point solves).
    std::vector<int> ScanPointsToRun(const std::vector<double>& values, unsigned workers) {
        const int count = static_cast<int>(values.size());
        modelled_.assign(count, ModelledPoint{});
        skippedFlag_.assign(count, 0);
        const bool byModel = !everyPointRun_ && !request_.loadControlled && request_.vary != DesignInput::Load &&
                             (request_.target == Figure::Hp || request_.target == Figure::Q ||
                              request_.target == Figure::Pmax);
        if (byModel) {
            ForEachOnWorkers(count, workers, states_, [&](RunState& state, RunContext&, int k) {
                modelled_[k] = Model(state, values[k]);
            });
        }
        bool any = false;
        double greatestLow = 0;
        double leastHigh = 0;
        for (const ModelledPoint& m : modelled_) {
            if (!m.bounded) continue;
            greatestLow = any ? std::fmax(greatestLow, m.low) : m.low;
            leastHigh = any ? std::fmin(leastHigh, m.high) : m.high;
            any = true;
        }
        const auto known = [&](int k) { return modelled_[k].bounded && modelled_[k].side != 0; };
        std::vector<int> toRun;
        for (int k = 0; k < count; ++k) {
            const ModelledPoint& m = modelled_[k];
            bool needed = !known(k) || m.high >= greatestLow || m.low <= leastHigh;
            if (k > 0) needed = needed || !known(k - 1) || modelled_[k - 1].side != m.side;
            if (k + 1 < count) needed = needed || !known(k + 1) || modelled_[k + 1].side != m.side;
            if (needed) {
                toRun.push_back(k);
            } else {
                skippedFlag_[k] = 1;
            }
        }
        return toRun;
    }

    bool Skipped(std::size_t k) const { return k < skippedFlag_.size() && skippedFlag_[k] != 0; }

    // The side of the target of a solved point: its run's, or its bound's.
    int SideOfPoint(std::size_t k, const PointResult& point) const {
        return Skipped(k) ? modelled_[k].side : Side(point.quantity);
    }

    // The bound of the point of value v, in the target's unit.
    ModelledPoint Model(RunState& state, double v) const {
        InputTexts texts = request_.texts;
        texts[static_cast<int>(request_.vary)] = ShortestText(v, request_.style);
        ModelledPoint m;
        FloatEnvironmentScope environment;
        if (!ReadInputs(state, request_.unit, texts, request_.style)) return m;
        const std::optional<SolvedFlowBound> bound = BoundSolvedFlow(state, marginScale_);
        if (!bound) return m;
        const DisplayUnits& units = UnitsOf(request_.unit);
        m.bounded = true;
        switch (request_.target) {
            case Figure::Hp:
                m.low = DisplayValue(bound->HpLow, units.lengthFactor);
                m.high = DisplayValue(bound->HpHigh, units.lengthFactor);
                break;
            case Figure::Q:
                m.low = DisplayValue(bound->QLow, units.flowFactor);
                m.high = DisplayValue(bound->QHigh, units.flowFactor);
                break;
            case Figure::Pmax:
                m.low = bound->PmaxLow;
                m.high = bound->PmaxHigh;
                break;
            default: return ModelledPoint{};  // a figure the model does not bound
        }
        // Beyond twice the tolerance every value of the bound is on one side.
        const double target = request_.targetValue;
        const double margin = 2 * TargetRelativeTolerance * std::fabs(target);
        if (m.high < target - margin) m.side = -1;
        if (m.low > target + margin) m.side = 1;
        return m;
    }

    // Steps of equal ratio when the range spans more than a factor of ten.
    bool Geometric() const {
        const long double from = request_.from;
        const long double to = request_.to;
        return from > 0 && to > 0 && (to > 10 * from || from > 10 * to);
    }

    double ScanValue(int k, int steps) const {
        const long double from = request_.from;
        const long double to = request_.to;
        if (k == 0) return request_.from;
        if (k == steps) return request_.to;
        const long double fraction = static_cast<long double>(k) / steps;
        if (Geometric()) return static_cast<double>(from * std::exp(fraction * std::log(to / from)));
        return static_cast<double>(from + (to - from) * fraction);
    }

    // -1, 0 or +1: below, on (within the tolerance) or above the target.
    int Side(double q) const {
        const double target = request_.targetValue;
        if (std::fabs(q - target) <= TargetRelativeTolerance * std::fabs(target)) return 0;
        return q < target ? -1 : 1;
    }

    // The run of the varied input's value v (under a load: the run at the
    // gap that carries it). Fills `solution` when given.
    PointResult Evaluate(RunState& state, RunContext& context, double v, DesignSolution* solution) {
        const std::string text = ShortestText(v, request_.style);
        InputTexts texts = request_.texts;
        if (request_.vary != DesignInput::Load) texts[static_cast<int>(request_.vary)] = text;
        PointResult result;
        RunFigures figures;
        if (request_.loadControlled || request_.vary == DesignInput::Load) {
            GapForLoadRequest gap;
            gap.unit = request_.unit;
            gap.texts = texts;
            gap.load = request_.vary == DesignInput::Load ? v : request_.load;
            gap.style = request_.style;
            const GapForLoadOutcome found = FindGapForLoad(state, gap, context);
            runs_ += found.runs;
            switch (found.status) {
                case GapForLoadStatus::Found: break;
                case GapForLoadStatus::NotCarried:
                    result.state = PointState::NotCarried;
                    result.message = NotCarriedMessage(found, gap.load);
                    return result;
                case GapForLoadStatus::InputRefused:
                    result.state = PointState::Refused;
                    result.message = found.message;
                    result.refusal = found.refusal;
                    return result;
                case GapForLoadStatus::Failed:
                    result.state = PointState::Failed;
                    result.message = found.message;
                    result.fault = found.fault;
                    result.likelyCause = found.likelyCause;
                    return result;
            }
            texts = found.texts;
            figures = found.figures;
        } else {
            ++runs_;
            const ConditionsOutcome run =
                SolveConditions(state, request_.unit, texts, request_.style, context, ProfileUse::FiguresOnly);
            if (run.status != ConditionsStatus::Solved) {
                result.state = run.status == ConditionsStatus::InputRefused ? PointState::Refused : PointState::Failed;
                result.message = run.message;
                result.refusal = run.refusal;
                result.fault = run.fault;
                result.likelyCause = run.likelyCause;
                return result;
            }
            figures = FiguresOf(state);
        }
        figures = WithCoatWeights(figures, request_.unit, request_.colour);
        result.quantity = FigureValue(figures, request_.target);
        if (solution != nullptr) {
            solution->texts = texts;
            solution->variedText = text;
            solution->varied = v;
            solution->achieved = result.quantity;
            solution->figures = figures;
        }
        return result;
    }

    std::string NotCarriedMessage(const GapForLoadOutcome& found, double load) const {
        const NumberStyle s = request_.style;
        return "no gap from " + SignificantText(found.smallestGap, 6, s) + " to " +
               SignificantText(found.largestGap, 6, s) + (request_.unit == UnitMode::Millimetre ? " mm" : " cm") +
               " carries " + SignificantText(load, 6, s) + " N/m";
    }

    void NoteUnsolved(DesignOutcome& outcome, double at, const PointResult& point) {
        if (outcome.unsolvedPoints++ == 0) {
            outcome.firstUnsolvedAt = at;
            outcome.firstUnsolvedMessage = point.message;
            outcome.firstUnsolvedRefusal = point.refusal;
            outcome.firstUnsolvedFault = point.fault;
            outcome.firstUnsolvedCause = point.likelyCause;
            firstUnsolved_ = point.state;
        }
    }

    const DesignRequest& request_;
    std::atomic<int> runs_{0};
    PointState firstUnsolved_ = PointState::Solved;
    std::vector<ModelledPoint> modelled_;
    std::vector<char> skippedFlag_;  // points left to the model
    WorkerStates states_;
    bool everyPointRun_ = false;
    long double marginScale_ = 1;
};

}  // namespace



DesignOutcome SolveDesign(const DesignRequest& request, const DesignSeams& seams) {
    return Design(request, seams).Solve();
}

DesignOutcome SolveDesign(const DesignRequest& request) { return SolveDesign(request, DesignSeams{}); }

}  // namespace vantrel
