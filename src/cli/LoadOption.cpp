#include "cli/LoadOption.h"

#include <cmath>

#include "model/InputValidation.h"
#include "report/DecimalSeparator.h"
#include "report/ParseNumber.h"
#include "report/ShortestText.h"

namespace vantrel {

std::string NotCarriedText(const GapForLoadOutcome& found, UnitMode unit, double load, char separator) {
    const char* length = unit == UnitMode::Millimetre ? " mm" : " cm";
    return "No gap from " + SignificantText(found.smallestGap, 6, separator) + " to " +
           SignificantText(found.largestGap, 6, separator) + length + " carries " +
           SignificantText(load, 6, separator) + " N/m: the range carries " +
           SignificantText(found.loadAtLargestGap, 6, separator) + " to " +
           SignificantText(found.loadAtSmallestGap, 6, separator) + " N/m.";
}

std::optional<int> ApplyLoadOption(RunOptions& run, const std::string& loadText, GapForLoadOutcome& found,
                                   std::ostream& err) {
    const char separator = DecimalSeparator();
    const std::optional<long double> parsed = ParseNumber(loadText, separator);
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        err << InputNotProperMessage << '\n' << std::flush;
        return ExitInputRefused;
    }
    GapForLoadRequest request;
    request.unit = run.UnitSelection() == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;
    request.texts = run.texts;
    request.load = load;
    request.separator = separator;
    found = FindGapForLoad(request);
    if (found.status == GapForLoadStatus::NotCarried) {
        err << NotCarriedText(found, request.unit, load, separator) << '\n' << std::flush;
        return ExitNoSolution;
    }
    run.texts = found.texts;
    if (found.status == GapForLoadStatus::Found && !found.withinTolerance) {
        err << "No gap carries exactly " << SignificantText(load, 10, separator)
            << " N/m: the grid's load jumps across it between neighbouring gaps; the run takes the gap whose load "
               "comes closest.\n"
            << std::flush;
    }
    return std::nullopt;
}

}  // namespace vantrel
