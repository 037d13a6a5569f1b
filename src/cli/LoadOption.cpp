/*
 * Turns a load given as text into the gap that carries it. The search's texts replace the run's,
 * so that the run after it uses the found gap. An empty return lets the caller go on; an exit code
 * means the reason is already on `err`.
 */
#include "cli/LoadOption.h"

#include <cmath>

#include "model/InputValidation.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// A larger gap carries less load, so the load at the largest gap is printed first and both ranges
// read upwards.
std::string NotCarriedText(const GapForLoadOutcome& found, UnitMode unit, double load, NumberStyle style) {
    const char* length = unit == UnitMode::Millimetre ? " mm" : " cm";
    return "No gap from " + SignificantText(found.smallestGap, 6, style) + " to " +
           SignificantText(found.largestGap, 6, style) + length + " carries " +
           SignificantText(load, 6, style) + " N/m: the range carries " +
           SignificantText(found.loadAtLargestGap, 6, style) + " to " +
           SignificantText(found.loadAtSmallestGap, 6, style) + " N/m.";
}

std::optional<int> ApplyLoadOption(RunOptions& run, const std::string& loadText, NumberStyle style,
                                   GapForLoadOutcome& found, std::ostream& err) {
    const std::optional<long double> parsed = ParseNumber(loadText, style);
    // A number beyond a double turns infinite here and is refused below like text that is no
    // number.
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        err << InputNotProperMessage << '\n' << std::flush;
        return ExitInputRefused;
    }
    GapForLoadRequest request;
    request.unit = run.Unit();
    request.texts = run.texts;
    request.load = load;
    request.style = style;
    found = FindGapForLoad(request);
    if (found.status == GapForLoadStatus::NotCarried) {
        err << NotCarriedText(found, request.unit, load, style) << '\n' << std::flush;
        return ExitNoSolution;
    }
    // Reached with every status but NotCarried; `run` is untouched on the earlier returns.
    run.texts = found.texts;
    if (found.status == GapForLoadStatus::Found && !found.withinTolerance) {
        err << "No gap carries exactly " << SignificantText(load, 10, style)
            << " N/m: the grid's load jumps across it between neighbouring gaps; the run takes the gap whose load "
               "comes closest.\n"
            << std::flush;
    }
    return std::nullopt;
}

}  // namespace vantrel
