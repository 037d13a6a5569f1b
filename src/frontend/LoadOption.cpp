/*
 * Turns the text of --load into the gap a run uses: the text is read as a finite double, one
 * search looks for the gap that carries it, and the search's texts replace the run's.
 * ApplyLoadOption drives these steps and picks the search by `on`; LoadOptionOutcome keeps the
 * result of that search. A returned exit code ends the command, while an empty optional lets the
 * run go on with the texts now in `run`.
 */
#include "frontend/LoadOption.h"

#include <cmath>

#include "frontend/SolveOnOption.h"
#include "model/InputValidation.h"
#include "numbertext/NumberText.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

// --gap must already be on the command, because get_option throws for a name it does not know. For
// the same reason AddSolveOnOption comes before the lookup of --on.
void AddLoadOption(CLI::App& command, std::optional<std::string>& load, SolveOn& on) {
    CLI::Option* option = command.add_option(
        "--load", load,
        "Blade load per unit width (N/m): the run's minimum gap is the one at which the bead carries it, on the "
        "model's continuous solution (the grid's figures at that gap beside it) or, with --on grid, on the grid");
    option->excludes(command.get_option("--gap"));
    AddSolveOnOption(command, on);
    command.get_option("--on")->needs(option);
}

std::optional<double> ReadLoadOption(const std::string& loadText, NumberStyle style, std::ostream& err) {
    const std::optional<long double> parsed = ParseNumber(loadText, style);
    // The 0.0 is only a placeholder, as !parsed is tested first. Where long double has the wider
    // range, a text such as 1e400 can parse and then become infinite as a double, which is why the
    // two refusals have different reasons.
    const double load = parsed ? static_cast<double>(*parsed) : 0.0;
    if (!parsed || !std::isfinite(load)) {
        err << InputNotProperMessage << '\n'
            << "--load \"" << loadText << "\": " << (parsed ? "too large for a double" : "not a number") << '\n'
            << std::flush;
        return std::nullopt;
    }
    return load;
}

// Only the outcome that `on` selects was filled by a search; the status of the other one means
// nothing.
bool LoadOptionOutcome::Found() const {
    return on == SolveOn::Continuous ? continuous.status == GapForLoadStatus::Found
                                     : grid.status == GapForLoadStatus::Found;
}

// The reference points into this object, so it must not be kept longer than the outcome.
const std::string& LoadOptionOutcome::GapText() const {
    return on == SolveOn::Continuous ? continuous.gapText : grid.gapText;
}

namespace {

// run.texts changes only after the NotCarried return, so a load that no gap carries leaves the
// run's texts as they were. Any other status hands on the texts of the search.
std::optional<int> ApplyOnGrid(RunOptions& run, const GapForLoadRequest& request, LoadOptionOutcome& found,
                               std::ostream& err) {
    found.grid = FindGapForLoad(request);
    const GapForLoadOutcome& grid = found.grid;
    if (grid.status == GapForLoadStatus::NotCarried) {
        err << NotCarriedText(grid, request.unit, request.load, request.style) << '\n' << std::flush;
        return ExitNoSolution;
    }
    run.texts = grid.texts;
    // This is a note and not a refusal: the function still returns no exit code and the run uses
    // the closest gap.
    if (grid.status == GapForLoadStatus::Found && !grid.withinTolerance) {
        err << "No gap carries exactly " << SignificantText(request.load, 10, request.style)
            << " N/m: the grid's load jumps across it between neighbouring gaps; the run takes the gap whose load "
               "comes closest.\n"
            << std::flush;
    }
    return std::nullopt;
}

// Unlike the grid search, a Failed status ends the command here, before run.texts is replaced.
std::optional<int> ApplyOnContinuous(RunOptions& run, const GapForLoadRequest& request, LoadOptionOutcome& found,
                                     std::ostream& err) {
    found.continuous = FindContinuousGapForLoad(request);
    const ContinuousGapForLoadOutcome& continuous = found.continuous;
    switch (continuous.status) {
        case GapForLoadStatus::NotCarried:
            err << NotCarriedText(continuous, request.unit, request.load, request.style) << '\n' << std::flush;
            return ExitNoSolution;
        case GapForLoadStatus::Failed:
            // The fault of the closed form at the texts it last took, with
            // the cause a run of them would name.
            err << ErrorBoxText(continuous.message) << '\n';
            if (!continuous.likelyCause.empty()) err << continuous.likelyCause << '\n';
            err << std::flush;
            return ExitRunFailed;
        // Refused texts take the same way as found ones, so that the run itself words the refusal.
        // The note below is for Found alone.
        case GapForLoadStatus::InputRefused:
        case GapForLoadStatus::Found: break;
    }
    run.texts = continuous.texts;
    if (continuous.status == GapForLoadStatus::Found && !continuous.withinTolerance) {
        err << "No gap carries exactly " << SignificantText(request.load, 10, request.style)
            << " N/m on the continuous solution within 1e-12 of it; the run takes the gap whose load comes "
               "closest.\n"
            << std::flush;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ApplyLoadOption(RunOptions& run, const std::string& loadText, SolveOn on, NumberStyle style,
                                   LoadOptionOutcome& found, std::ostream& err) {
    // Set before anything can return, so that Found() and GapText() ask the right search even
    // after a refused load.
    found.on = on;
    const std::optional<double> read = ReadLoadOption(loadText, style, err);
    if (!read) return ExitInputRefused;
    found.load = *read;
    GapForLoadRequest request;
    request.unit = run.Unit();
    request.texts = run.texts;
    request.load = *read;
    request.style = style;
    return on == SolveOn::Grid ? ApplyOnGrid(run, request, found, err) : ApplyOnContinuous(run, request, found, err);
}

}  // namespace vantrel
