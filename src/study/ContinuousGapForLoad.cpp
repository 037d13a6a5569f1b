/*
 * Finds the gap at which the closed-form load equals the load asked for. The search takes the load
 * at both ends of the range, stops if the range does not carry the load, and otherwise narrows the
 * bracket between the ends. Each trial goes through LoadAt, which writes the gap's text into the
 * outcome itself, so the outcome doubles as working state and its texts are those of the last gap
 * tried unless they are put back.
 */
#include "study/ContinuousGapForLoad.h"

#include <cmath>
#include <optional>

#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "study/BracketRefinement.h"
#include "run/FaultCause.h"
#include "run/ReadParameters.h"

namespace vantrel {

namespace {

// The gap's place among the input texts; each trial overwrites this one text and leaves the others
// as the request gave them.
constexpr int GapField = static_cast<int>(InputField::MinimumGap);

class ContinuousLoadSearch {
public:
    explicit ContinuousLoadSearch(const GapForLoadRequest& request) : request_(request) {
        outcome_.texts = request.texts;
    }

    ContinuousGapForLoadOutcome Run() {
        // The closed form in an environment of its own: the caller's flags
        // stay as they were, and a fault here is this search's.
        FloatEnvironmentScope environment;
        const SearchedGaps gaps = SearchedGapsOf(request_);
        outcome_.smallestGap = gaps.smallest;
        outcome_.largestGap = gaps.largest;

        const std::optional<double> small = LoadAt(outcome_.smallestGap);
        if (!small) return outcome_;
        outcome_.loadAtSmallestGap = *small;
        const std::optional<double> large = LoadAt(outcome_.largestGap);
        if (!large) return outcome_;
        outcome_.loadAtLargestGap = *large;

        const double load = request_.load;
        // The load at the largest gap was taken last, so its text is still in place; the smallest
        // gap's text is put back for the outcome of a load that is not carried.
        if (!RangeCarries(gaps, load, *small, *large)) {
            outcome_.status = GapForLoadStatus::NotCarried;
            outcome_.texts[GapField] = ShortestText(outcome_.smallestGap, request_.style);
            return outcome_;
        }
        // The loads already taken at the two ends are handed over with them. The last argument is
        // the one for which the grid design passes its Geometric(). When an evaluation fails in
        // here, LoadAt has already set the status and message, so returning the outcome is enough.
        const RefinedPoint found = RefineBracket([this](double gap) { return LoadAt(gap); }, load,
                                                 ContinuousLoadRelativeTolerance, outcome_.smallestGap, *small,
                                                 outcome_.largestGap, *large, true);
        if (found.failed) return outcome_;

        // The found text once more, so that the outcome holds its reading.
        if (!LoadAt(found.at)) return outcome_;
        outcome_.status = GapForLoadStatus::Found;
        outcome_.gap = found.at;
        outcome_.gapText = outcome_.texts[GapField];
        outcome_.withinTolerance = found.withinTolerance;
        return outcome_;
    }

private:
    // The continuous load of the texts with the gap's text in place; nothing
    // when a run would refuse them or the closed form faults (the outcome
    // then says why).
    std::optional<double> LoadAt(double gap) {
        // Counted before the texts are read, so refused and faulted trials count too, as does the
        // repeat at the found gap.
        ++outcome_.evaluations;
        outcome_.texts[GapField] = ShortestText(gap, request_.style);
        RunParameters parameters;
        if (!ReadParameters(parameters, request_.unit, outcome_.texts, request_.style, &outcome_.refusal)) {
            outcome_.status = GapForLoadStatus::InputRefused;
            outcome_.message = InputNotProperMessage;
            return std::nullopt;
        }
        // Floating-point flags stay raised until cleared. Clearing them after the texts are read
        // leaves only the closed form's own flags for the test below.
        std::feclearexcept(FE_ALL_EXCEPT);
        const ContinuousSolution solution = ClosedFormSolution(parameters);
        Settle(solution);
        if (const int flags = RaisedFaultFlags(); flags != 0) {
            outcome_.status = GapForLoadStatus::Failed;
            outcome_.message = FloatFaultMessage(FirstFault(flags));
            outcome_.fault = CalculationFaultOf(FirstFault(flags));
            outcome_.likelyCause = LikelyFaultCause(parameters, outcome_.fault);
            return std::nullopt;
        }
        // Stored only after a clean evaluation; a refused or faulted one leaves the previous
        // trial's parameters and solution here, while the texts are already the new ones.
        outcome_.parameters = parameters;
        outcome_.solution = solution;
        return solution.Load;
    }

    // Held by reference, so the request must outlive the search; FindContinuousGapForLoad uses the
    // search up within one expression.
    const GapForLoadRequest& request_;
    ContinuousGapForLoadOutcome outcome_;
};

}  // namespace

ContinuousGapForLoadOutcome FindContinuousGapForLoad(const GapForLoadRequest& request) {
    return ContinuousLoadSearch(request).Run();
}

// The load falls as the gap grows, so the load at the largest gap is printed first, as the lower
// end of the range carried.
std::string NotCarriedText(const ContinuousGapForLoadOutcome& found, UnitMode unit, double load, NumberStyle style) {
    const char* length = unit == UnitMode::Millimetre ? " mm" : " cm";
    return "No gap from " + SignificantText(found.smallestGap, 6, style) + " to " +
           SignificantText(found.largestGap, 6, style) + length + " carries " +
           SignificantText(load, 6, style) + " N/m on the continuous solution: the range carries " +
           SignificantText(found.loadAtLargestGap, 6, style) + " to " +
           SignificantText(found.loadAtSmallestGap, 6, style) + " N/m.";
}

}  // namespace vantrel
