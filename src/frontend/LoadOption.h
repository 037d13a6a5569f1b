#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "frontend/RunOptions.h"
#include "study/ContinuousGapForLoad.h"
#include "study/LoadControlledGap.h"
#include "study/SolveOn.h"

namespace vantrel {

// --load F of a program that runs, which excludes --gap (so it is added
// after the run options), and --on continuous|grid, which says what the
// load's gap is solved on and needs --load.
void AddLoadOption(CLI::App& command, std::optional<std::string>& load, SolveOn& on);

// The load a `--load` text gives, or, after the run's input message, the
// line that says why it is refused ("--load \"nan\": not a number") on
// `err`; nothing then.
std::optional<double> ReadLoadOption(const std::string& loadText, NumberStyle style, std::ostream& err);

// What `--load` found, on what it was solved on: the search of that one
// alone has run.
struct LoadOptionOutcome {
    SolveOn on = SolveOn::Continuous;
    double load = 0;  // N/m, as read
    ContinuousGapForLoadOutcome continuous;  // SolveOn::Continuous
    GapForLoadOutcome grid;                  // SolveOn::Grid

    bool Found() const;
    // The found gap's text (in the run's unit) when Found.
    const std::string& GapText() const;
};

// `--load F` of a run, read in `style`: finds the gap that carries F, on
// the model's continuous solution or on the grid (`on`), and puts its text
// in place of the gap's, so that the run that follows is the run of that
// text. Returns an exit code when the command must end here: the load is
// not a number (1, with the run's input message), no gap of the model's
// range carries it (4, with the loads the range carries), or the
// continuous solution meets a floating-point fault (3, with the fault's
// message and its likely cause: no run of the texts has been made, and a
// grid run could solve where the closed form cannot). A search whose texts
// a run refuses, or whose grid run fails, leaves the texts of that run, so
// that the run that follows ends with its own message. `found` receives
// the search's outcome.
std::optional<int> ApplyLoadOption(RunOptions& run, const std::string& loadText, SolveOn on, NumberStyle style,
                                   LoadOptionOutcome& found, std::ostream& err);

}  // namespace vantrel
