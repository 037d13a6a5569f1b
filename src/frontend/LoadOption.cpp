#include "frontend/LoadOption.h"

#include <cmath>

#include "model/InputValidation.h"
#include "numbertext/NumberText.h"

namespace vantrel {

void AddLoadOption(CLI::App& command, std::optional<std::string>& load) {
    CLI::Option* option = command.add_option(
        "--load", load,
        "Blade load per unit width (N/m): the run's minimum gap is the one at which the bead carries it");
    option->excludes(command.get_option("--gap"));
}

std::optional<double> ReadLoadOption(const std::string& loadText, NumberStyle style, std::ostream& err) {
    const std::optional<long double> parsed = ParseNumber(loadText, style);
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        err << InputNotProperMessage << '\n'
            << "--load \"" << loadText << "\": " << (parsed ? "too large for a double" : "not a number") << '\n'
            << std::flush;
        return std::nullopt;
    }
    return load;
}

std::optional<int> ApplyLoadOption(RunOptions& run, const std::string& loadText, NumberStyle style,
                                   GapForLoadOutcome& found, std::ostream& err) {
    const std::optional<double> read = ReadLoadOption(loadText, style, err);
    if (!read) return ExitInputRefused;
    const double load = *read;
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
