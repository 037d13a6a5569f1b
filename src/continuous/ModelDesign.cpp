/*
 * Finds the values of one input at which a figure of a continuous model meets a target. The scan
 * sees the model only as a function from a number to an optional value; Evaluate provides it by
 * putting the number's text among the request's texts, reading them and solving. The scan hands
 * back numbers alone, so the settings and figures of a root, and the message of the first unsolved
 * point, come from evaluating there once more. The status is settled last, from the solutions and
 * from that first unsolved point.
 */
#include "continuous/ModelDesign.h"

#include <optional>

#include "continuous/ModelSolve.h"
#include "quantities/Inputs.h"
#include "run/ReadParameters.h"
#include "study/TrendRootScan.h"

namespace vantrel {

namespace {

enum class PointState { Solved, Refused, Failed };

// The models' solve at one value of the varied input.
struct ModelPoint {
    // Stays Solved unless Evaluate returns early; the settings and figures are filled only in that
    // case.
    PointState state = PointState::Solved;
    std::string message;  // why it has no value
    std::string variedText;
    std::optional<ModelSettings> settings;
    ModelFigureValues figures;
    std::optional<double> value;  // the target quantity
};

// Serves one call of Solve: solves_ is not reset, so a second call would go on counting from the
// first.
class ModelDesign {
public:
    explicit ModelDesign(const DesignRequest& request) : request_(request) {}

    ModelDesignOutcome Solve() {
        TrendScanRequest scan;
        scan.from = request_.from;
        scan.to = request_.to;
        scan.byRatio = ByRatio();
        scan.steps = ModelDesignScanSteps;
        scan.maxDepth = ModelDesignMaxDepth;
        scan.target = request_.targetValue;
        scan.rootTolerance = ModelTargetRelativeTolerance;
        scan.shapeTolerance = ModelShapeTolerance;
        scan.slopeStepFraction = ModelSlopeStepFraction;
        // The scan learns only that a point has no value, not why, as the state and the message
        // are dropped here.
        const TrendScanOutcome trend = ScanTrendForRoots([this](double v) { return Evaluate(v).value; }, scan);

        ModelDesignOutcome outcome;
        outcome.scanPoints = trend.points;
        outcome.anyPointSolved = trend.anyPointSolved;
        outcome.reachedMin = trend.reachedMin;
        outcome.reachedMax = trend.reachedMax;
        PointState firstUnsolved = PointState::Solved;
        if (trend.unsolvedPoints > 0 || trend.failedRefinements > 0) {
            // An unsolved scan point goes before a failed refinement, even though the count below
            // adds the two together.
            const double at = trend.unsolvedPoints > 0 ? trend.firstUnsolvedAt : trend.firstFailedRefinementAt;
            // The same number gives the same text, so this meets the same refusal or failure again
            // and recovers its message.
            const ModelPoint point = Evaluate(at);
            outcome.unsolvedPoints = trend.unsolvedPoints + trend.failedRefinements;
            outcome.firstUnsolvedAt = at;
            outcome.firstUnsolvedMessage = point.message;
            firstUnsolved = point.state;
        }
        for (const TrendRoot& root : trend.roots) {
            ModelPoint point = Evaluate(root.at);
            // A value implies that the settings were filled, which the dereference further down
            // relies on.
            if (!point.value) continue;
            ModelDesignSolution solution;
            solution.variedText = point.variedText;
            solution.varied = root.at;
            solution.achieved = *point.value;
            solution.withinTolerance = root.withinTolerance;
            solution.settings = std::move(*point.settings);
            solution.figures = point.figures;
            outcome.solutions.push_back(std::move(solution));
        }
        // Read after the evaluations above, so that they are counted too.
        outcome.solves = solves_;

        // One solution is enough for Solved, whatever other points were refused. Without a
        // solution, a refusal or failure becomes the status only when no point at all was solved:
        // with 60 points solved, 4 refused and no root, the status is OutOfReach and the refusals
        // show only in unsolvedPoints.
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
    // as every design's scan takes them.
    bool ByRatio() const {
        const long double from = request_.from;
        const long double to = request_.to;
        // Holds for a range typed in either direction. 1 to 20 is stepped by ratio; 1 to 10,
        // exactly a factor of ten, is not, and neither is a range with an end at zero or below,
        // where a ratio has no meaning.
        return from > 0 && to > 0 && (to > 10 * from || from > 10 * to);
    }

    // Goes through three stages, each of which can end it with a message: the grid's inputs, the
    // model's inputs, which are read against the parameters just obtained, and the solve.
    ModelPoint Evaluate(double v) {
        ModelPoint point;
        point.variedText = ShortestText(v, request_.style);
        // Copies, so that one trial's text does not stay in the request for the next.
        InputTexts texts = request_.texts;
        ModelChoice choice = request_.models;
        if (request_.modelVary) {
            choice.texts[static_cast<int>(*request_.modelVary)] = point.variedText;
        } else {
            texts[static_cast<int>(request_.vary)] = point.variedText;
        }
        RunParameters parameters;
        InputRefusal refusal;
        if (!ReadParameters(parameters, request_.unit, texts, request_.style, &refusal)) {
            point.state = PointState::Refused;
            point.message = std::string(DescriptionOf(refusal.field).option) + " \"" + refusal.text + "\": " + refusal.why;
            return point;
        }
        ModelReading reading = ReadModelSettings(choice, parameters, request_.unit, request_.style);
        if (reading.refusal) {
            const ModelRefusal& r = *reading.refusal;
            point.state = PointState::Refused;
            // A refusal tied to an input shows its option and text; one that concerns the model as
            // a whole has neither and starts with "the model: ".
            point.message = (r.input ? std::string(DescriptionOf(*r.input).option) + " \"" + r.text + "\": "
                                     : std::string("the model: ")) +
                            r.reason;
            return point;
        }
        // Counted before the outcome is known: a solve that fails counts, a text refused while
        // reading does not.
        ++solves_;
        const ModelSolveOutcome solved = SolveModels(*reading.settings, request_.unit);
        if (solved.status != ModelSolveStatus::Solved) {
            point.state = solved.status == ModelSolveStatus::Refused ? PointState::Refused : PointState::Failed;
            point.message = "the continuous model: " + solved.message;
            return point;
        }
        point.settings = std::move(reading.settings);
        point.figures = solved.figures;
        point.value = ValueOf(*request_.modelTarget, solved.figures, request_.unit, request_.colour);
        return point;
    }

    // A reference, so the request has to outlive this object; SolveModelDesign uses a temporary
    // that ends within its own call.
    const DesignRequest& request_;
    int solves_ = 0;
};

}  // namespace

ModelDesignOutcome SolveModelDesign(const DesignRequest& request) { return ModelDesign(request).Solve(); }

}  // namespace vantrel
