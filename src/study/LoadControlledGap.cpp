/*
 * Finds the gap whose run carries a given load by running the model at trial gaps. The two ends of
 * the range are run first; if their loads enclose the requested one, RefineBracket narrows the
 * range, and the gap it finds is run once more. Every trial passes through LoadAt, which writes
 * the gap into the outcome's texts and, when a run does not solve, records why, so that the search
 * can simply return the outcome. The trials share one run state, which holds the latest run.
 */
#include "study/LoadControlledGap.h"

#include <cmath>
#include <memory>
#include <optional>

#include "model/BladeLoad.h"
#include "numbertext/NumberText.h"
#include "study/BracketRefinement.h"
#include "run/SolveConditions.h"

namespace vantrel {

namespace {

constexpr int GapField = static_cast<int>(InputField::MinimumGap);

class LoadSearch {
public:
    // Keeps references to all three arguments, so they must outlive the search; only the texts are
    // copied, since each trial overwrites the gap's.
    LoadSearch(RunState& state, const GapForLoadRequest& request, RunContext& context)
        : state_(state), request_(request), context_(context) {
        outcome_.texts = request.texts;
    }

    GapForLoadOutcome Run() {
        const SearchedGaps gaps = SearchedGapsOf(request_);
        outcome_.smallestGap = gaps.smallest;
        outcome_.largestGap = gaps.largest;

        const std::optional<double> small = LoadAt(outcome_.smallestGap);
        // LoadAt has already set the status and message, so the outcome is complete here and at
        // the other early returns.
        if (!small) return outcome_;
        outcome_.loadAtSmallestGap = *small;
        const std::optional<double> large = LoadAt(outcome_.largestGap);
        if (!large) return outcome_;
        outcome_.loadAtLargestGap = *large;

        const double load = request_.load;
        if (!RangeCarries(gaps, load, *small, *large)) {
            outcome_.status = GapForLoadStatus::NotCarried;
            return outcome_;
        }
        const RefinedPoint found = RefineBracket([this](double gap) { return LoadAt(gap); }, load,
                                                 LoadRelativeTolerance, outcome_.smallestGap, *small,
                                                 outcome_.largestGap, *large, true);
        if (found.failed) return outcome_;

        // The found text once more, so that the state holds its run with
        // every profile formed.
        if (!LoadAt(found.at, ProfileUse::Whole)) return outcome_;
        outcome_.status = GapForLoadStatus::Found;
        outcome_.gap = found.at;
        // The text written by the run just made, so text, figures and state belong to the same
        // run.
        outcome_.gapText = outcome_.texts[GapField];
        outcome_.figures = FiguresOf(state_);
        outcome_.withinTolerance = found.withinTolerance;
        return outcome_;
    }

private:
    // The load of the run with the gap's text in place; nothing when that
    // run is refused or fails (the outcome then says why). The search reads
    // only the load, which needs no profile beyond P: its trials leave the
    // others unformed where they cannot fault.
    std::optional<double> LoadAt(double gap, ProfileUse profiles = ProfileUse::FiguresOnly) {
        // Counted before the run, so a refused or failed one counts too.
        ++outcome_.runs;
        outcome_.texts[GapField] = ShortestText(gap, request_.style);
        const ConditionsOutcome run =
            SolveConditions(state_, request_.unit, outcome_.texts, request_.style, context_, profiles);
        if (run.status != ConditionsStatus::Solved) {
            outcome_.status = run.status == ConditionsStatus::InputRefused ? GapForLoadStatus::InputRefused
                                                                           : GapForLoadStatus::Failed;
            outcome_.message = run.message;
            outcome_.refusal = run.refusal;
            outcome_.fault = run.fault;
            outcome_.likelyCause = run.likelyCause;
            return std::nullopt;
        }
        return BladeLoad(state_.Nodes);
    }

    RunState& state_;
    const GapForLoadRequest& request_;
    RunContext& context_;
    GapForLoadOutcome outcome_;
};

}  // namespace

SearchedGaps SearchedGapsOf(const GapForLoadRequest& request) {
    SearchedGaps gaps;
    // The constant is in cm: 1e-5 cm is 1e-4 mm.
    gaps.smallest = request.unit == UnitMode::Millimetre ? SmallestGapCm * 10 : SmallestGapCm;
    const std::optional<long double> width = ParseNumber(TextOf(request.texts, InputField::BeadWidth), request.style);
    // Checked after narrowing to double, as a long double can be finite and still exceed double's
    // range. The fallback makes both ends equal, which RangeCarries rejects.
    gaps.largest = width && std::isfinite(static_cast<double>(*width)) ? static_cast<double>(*width) : gaps.smallest;
    return gaps;
}

bool RangeCarries(const SearchedGaps& gaps, double load, double atSmallest, double atLargest) {
    // The load falls as the gap opens, so the smallest gap gives the upper bound. With loads of
    // 0.85 and 0.0016 N/m at the ends, 0.5 is carried and 2 is not; a load equal to either end is
    // carried. A NaN fails the comparisons and gives false.
    return gaps.largest > gaps.smallest && load > 0 && load <= atSmallest && load >= atLargest;
}

GapForLoadOutcome FindGapForLoad(RunState& state, const GapForLoadRequest& request, RunContext& context) {
    return LoadSearch(state, request, context).Run();
}

GapForLoadOutcome FindGapForLoad(const GapForLoadRequest& request) {
    // On the heap, as the state is large for a thread's stack.
    auto state = std::make_unique<RunState>();
    RunContext oneThread;
    return FindGapForLoad(*state, request, oneThread);
}

std::string NotCarriedText(const GapForLoadOutcome& found, UnitMode unit, double load, NumberStyle style) {
    const char* length = unit == UnitMode::Millimetre ? " mm" : " cm";
    // The gaps are named from smallest to largest, the loads from the largest gap to the smallest,
    // so both ranges read upwards.
    return "No gap from " + SignificantText(found.smallestGap, 6, style) + " to " +
           SignificantText(found.largestGap, 6, style) + length + " carries " +
           SignificantText(load, 6, style) + " N/m: the range carries " +
           SignificantText(found.loadAtLargestGap, 6, style) + " to " +
           SignificantText(found.loadAtSmallestGap, 6, style) + " N/m.";
}

}  // namespace vantrel
