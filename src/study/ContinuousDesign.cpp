/*
 * Searches a range of one input for the values at which the closed-form solution meets a target
 * figure. ScanTrendForRoots drives the search and calls back into Evaluate, which solves one value
 * either directly or, under a load, by first finding the gap that carries it. Each root is then
 * evaluated again for its figures and run once on the grid for comparison. Refused, failed and
 * uncarried points do not stop the scan; the first of them explains the outcome when nothing was
 * solved.
 */
#include "study/ContinuousDesign.h"

#include <cfenv>
#include <cmath>
#include <memory>
#include <optional>

#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "model/RunContext.h"
#include "quantities/CoatWeight.h"
#include "study/ContinuousGapForLoad.h"
#include "run/FaultCause.h"
#include "run/ReadParameters.h"
#include "run/SolveConditions.h"
#include "study/TrendRootScan.h"

namespace vantrel {

namespace {

// NotCarried arises only under a load: the inputs are proper, but no gap in the searched range
// bears it. It is neither a refusal nor a failure, so a range made up of such points ends as
// OutOfReach.
enum class PointState { Solved, Refused, Failed, NotCarried };

// The continuous solution of one value of the varied input.
struct ContinuousPoint {
    PointState state = PointState::Solved;
    std::string message;      // why it has no value
    InputRefusal refusal;     // Refused: which input and why
    CalculationFault fault = CalculationFault::None;  // Failed: the fault and its likely cause
    std::string likelyCause;
    InputTexts texts;         // as a run reads them, the found gap in place under a load
    // The text of v itself; when the load is varied it has no place in texts and stands only here.
    std::string variedText;
    // Set only when state is Solved.
    ContinuousFigures figures;
};

class ContinuousDesign {
public:
    explicit ContinuousDesign(const DesignRequest& request) : request_(request) {}

    DesignOutcome Solve() {
        // The closed form in an environment of its own: the caller's flags
        // stay as they were, and a fault here is this design's.
        FloatEnvironmentScope environment;
        TrendScanRequest scan;
        scan.from = request_.from;
        scan.to = request_.to;
        scan.byRatio = ByRatio();
        scan.steps = request_.continuousScanSteps;
        scan.maxDepth = ContinuousDesignMaxDepth;
        scan.target = request_.targetValue;
        scan.rootTolerance = ContinuousTargetRelativeTolerance;
        // Every kind of unsolved point reaches the scan as an empty value, so its reason is lost
        // here and has to be fetched again below.
        const TrendScanOutcome trend = ScanTrendForRoots(
            [this](double v) -> std::optional<double> {
                const ContinuousPoint point = Evaluate(v);
                if (point.state != PointState::Solved) return std::nullopt;
                return ContinuousValueOf(point.figures, request_.target);
            },
            scan);

        DesignOutcome outcome;
        outcome.on = SolveOn::Continuous;
        outcome.scanPoints = trend.points;
        outcome.extrema = trend.extrema;
        outcome.anyPointSolved = trend.anyPointSolved;
        outcome.reachedMin = trend.reachedMin;
        outcome.reachedMax = trend.reachedMax;
        PointState firstUnsolved = PointState::Solved;
        if (trend.unsolvedPoints > 0 || trend.failedRefinements > 0) {
            // The first point without a value, evaluated once more for its
            // message.
            const double at = trend.unsolvedPoints > 0 ? trend.firstUnsolvedAt : trend.firstFailedRefinementAt;
            const ContinuousPoint point = Evaluate(at);
            // Points refused or failed while a root was being refined count along with those of
            // the scan: 3 and 1 give 4.
            outcome.unsolvedPoints = trend.unsolvedPoints + trend.failedRefinements;
            outcome.firstUnsolvedAt = at;
            outcome.firstUnsolvedMessage = point.message;
            outcome.firstUnsolvedRefusal = point.refusal;
            outcome.firstUnsolvedFault = point.fault;
            outcome.firstUnsolvedCause = point.likelyCause;
            firstUnsolved = point.state;
        }

        // One state serves the grid runs of all roots in turn; SolutionAt takes its figures out
        // before the next run reuses it.
        const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
        RunContext oneThread;
        for (const TrendRoot& root : trend.roots) {
            const ContinuousPoint point = Evaluate(root.at);
            if (point.state != PointState::Solved) continue;  // solved in the scan: not met
            outcome.solutions.push_back(SolutionAt(root, point, *state, oneThread));
            // Counts the grid run whether or not it solved.
            ++outcome.runs;
        }
        // Read last, so that the repeated evaluations for the message and for each root are
        // included.
        outcome.evaluations = evaluations_;

        // One solution is enough for Solved, even if parts of the range had no value. Without
        // solutions, a refusal or fault becomes the status only when no point at all was solved;
        // otherwise the target was simply not met, and the unsolved fields still tell of the gaps.
        if (!outcome.solutions.empty()) {
            outcome.status = DesignStatus::Solved;
        } else if (!outcome.anyPointSolved && firstUnsolved == PointState::Refused) {
            outcome.status = DesignStatus::InputRefused;
            outcome.message = outcome.firstUnsolvedMessage;
        } else if (!outcome.anyPointSolved && firstUnsolved == PointState::Failed) {
            outcome.status = DesignStatus::Failed;
            outcome.message = outcome.firstUnsolvedMessage;
        } else {
            outcome.status = DesignStatus::OutOfReach;
        }
        return outcome;
    }

private:
    // Steps of equal ratio when the range spans more than a factor of ten,
    // as the grid's scan takes them.
    bool ByRatio() const {
        // Either end may be the larger. The comparison is strict: 1 to 10 is stepped evenly, 1 to
        // 11 by ratio. A range touching zero or below has no ratio and is stepped evenly.
        const long double from = request_.from;
        const long double to = request_.to;
        return from > 0 && to > 0 && (to > 10 * from || from > 10 * to);
    }

    // Varying the load implies a search for the gap, even when the request is not marked as load
    // controlled.
    bool UnderLoad() const { return request_.loadControlled || request_.vary == DesignInput::Load; }

    // Solves one value of the varied input. Apart from a varied load, v enters the calculation
    // only through its text, so the figures belong to exactly the texts that are reported and
    // later run on the grid.
    ContinuousPoint Evaluate(double v) {
        ContinuousPoint point;
        point.variedText = ShortestText(v, request_.style);
        point.texts = request_.texts;
        // The enum value serves as the index into the texts, so the order of DesignInput must
        // match theirs. Load has no slot and must not be cast.
        if (request_.vary != DesignInput::Load) point.texts[static_cast<int>(request_.vary)] = point.variedText;
        if (UnderLoad()) {
            EvaluateUnderLoad(v, point);
            return point;
        }
        // Counted before the texts are read, so a refused point counts too. Under a load the gap
        // search reports its own number instead.
        ++evaluations_;
        RunParameters parameters;
        if (!ReadParameters(parameters, request_.unit, point.texts, request_.style, &point.refusal)) {
            point.state = PointState::Refused;
            point.message = InputNotProperMessage;
            return point;
        }
        // Floating-point flags are sticky: one raised while reading the texts would otherwise be
        // taken for a fault of the solution. The environment scope in Solve keeps this clearing
        // from the caller's flags.
        std::feclearexcept(FE_ALL_EXCEPT);
        const ContinuousSolution solution = ClosedFormSolution(parameters);
        Settle(solution);
        if (const int flags = RaisedFaultFlags(); flags != 0) {
            point.state = PointState::Failed;
            point.message = FloatFaultMessage(FirstFault(flags));
            point.fault = CalculationFaultOf(FirstFault(flags));
            point.likelyCause = LikelyFaultCause(parameters, point.fault);
            return point;
        }
        point.figures = WithCoatWeights(ContinuousFiguresOf(parameters, solution, request_.unit), request_.unit,
                                        request_.colour);
        return point;
    }

    // Finds the gap for the load and takes figures from that solution. When the load is varied, v
    // is passed on as a number; otherwise v is already in the texts and the request's fixed load
    // applies.
    void EvaluateUnderLoad(double v, ContinuousPoint& point) {
        GapForLoadRequest gap;
        gap.unit = request_.unit;
        gap.texts = point.texts;
        gap.load = request_.vary == DesignInput::Load ? v : request_.load;
        gap.style = request_.style;
        const ContinuousGapForLoadOutcome found = FindContinuousGapForLoad(gap);
        evaluations_ += found.evaluations;
        point.texts = found.texts;
        // Found and NotCarried return at once, the latter with a message built here; the other two
        // break out to share the search's own message below.
        switch (found.status) {
            case GapForLoadStatus::Found:
                point.figures = WithCoatWeights(ContinuousFiguresOf(found.parameters, found.solution, request_.unit),
                                                request_.unit, request_.colour);
                return;
            case GapForLoadStatus::NotCarried:
                point.state = PointState::NotCarried;
                point.message = NotCarriedMessage(found, gap.load);
                return;
            case GapForLoadStatus::InputRefused:
                point.state = PointState::Refused;
                point.refusal = found.refusal;
                break;
            case GapForLoadStatus::Failed:
                point.state = PointState::Failed;
                point.fault = found.fault;
                point.likelyCause = found.likelyCause;
                break;
        }
        point.message = found.message;
    }

    // The gaps are printed without conversion, so both limits must already be in the run's unit.
    std::string NotCarriedMessage(const ContinuousGapForLoadOutcome& found, double load) const {
        const NumberStyle s = request_.style;
        return "no gap from " + SignificantText(found.smallestGap, 6, s) + " to " +
               SignificantText(found.largestGap, 6, s) + (request_.unit == UnitMode::Millimetre ? " mm" : " cm") +
               " carries " + SignificantText(load, 6, s) + " N/m on the continuous solution";
    }

    // The root's texts, with the grid's one run of them beside the
    // continuous figures.
    DesignSolution SolutionAt(const TrendRoot& root, const ContinuousPoint& point, RunState& state,
                              RunContext& context) const {
        DesignSolution solution;
        solution.on = SolveOn::Continuous;
        solution.texts = point.texts;
        solution.variedText = point.variedText;
        solution.varied = root.at;
        solution.continuous = point.figures;
        // Dereferenced without a test: the scan accepted this root because the same evaluation
        // gave a value.
        solution.achieved = *ContinuousValueOf(point.figures, request_.target);
        solution.withinTolerance = root.withinTolerance;
        // The grid reads the same texts, with any found gap in place. If it does not solve, the
        // root remains a solution with its continuous figures, and only the grid's message is
        // added.
        const ConditionsOutcome grid = SolveConditions(state, request_.unit, point.texts, request_.style, context,
                                                       ProfileUse::FiguresOnly);
        solution.gridSolved = grid.status == ConditionsStatus::Solved;
        if (solution.gridSolved) {
            solution.figures = WithCoatWeights(FiguresOf(state), request_.unit, request_.colour);
        } else {
            solution.gridMessage = grid.message;
        }
        return solution;
    }

    // Held by reference, so the request must outlive this object.
    const DesignRequest& request_;
    int evaluations_ = 0;
};

}  // namespace

DesignOutcome SolveContinuousDesign(const DesignRequest& request) { return ContinuousDesign(request).Solve(); }

}  // namespace vantrel
