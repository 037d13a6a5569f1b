/*
 * Lays out a parameter sweep from the typed option texts, runs it and streams its rows as CSV to a
 * file or to standard output. Each input text becomes an axis, the axes form a grid, and RunSweep
 * hands finished rows to a callback that writes them, notes their count and moves the progress
 * bar. Inputs are read before the output is opened, so a sweep that cannot be laid out does not
 * touch the output. From the header on, a failed write travels as an exception to one handler that
 * turns it into an exit code. Messages go to `err`, which keeps standard output free for the rows.
 */
#include "cli/SweepCommand.h"

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

#include "frontend/ColourOptions.h"
#include "frontend/LoadOption.h"
#include "frontend/OutcomeExplanation.h"
#include "frontend/SuffixedInputs.h"
#include "continuous/SweepModels.h"
#include "cli/SweepInterrupt.h"
#include "cli/SweepProgressBar.h"
#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"
#include "report/CsvFields.h"
#include "report/CsvFile.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"
#include "study/SweepRunner.h"

namespace vantrel {

namespace {

// The text describes the CSV's columns, their order and the exit code for Ctrl+C, so a change to
// any of these has to be made here too.
constexpr const char* SweepFooter =
    "Each input is a single value, a list or a range, in the chosen unit:\n"
    "  --angle 60             one value\n"
    "  --angle 30,45,60       a list; \";\" separates items too, and is the only\n"
    "                         separator when the decimal separator is \",\"\n"
    "  --angle 30:60:5        start:stop:step; stop is included when the steps\n"
    "                         reach it within rounding\n"
    "Numbers are typed with the regional decimal separator, like every input.\n"
    "The sweep runs every combination (the last input varies fastest), on all\n"
    "cores, and writes one CSV row per point in that order: the six inputs,\n"
    "Q, Hp, HpRatio, Pmax, xPmax in the chosen unit, the blade load (N/m), the\n"
    "continuous solution's Hp, Pmax, xPmax and load beside the grid's, the wet\n"
    "and dry coat weights (g/m2) of grid and continuous solution (empty without\n"
    "--density, and the dry ones without --solids too; one colour for every\n"
    "point), and a status (\"ok\" or the run's refusal or error message); an\n"
    "input text that is no number of the run stands as typed after an\n"
    "apostrophe ('30.5, 'fast) so that it is not read as a value. Numbers in\n"
    "the CSV are the shortest texts that read back to the same doubles, with\n"
    "\".\" as decimal point whatever the regional setting. Range points are formed in\n"
    "decimal from the typed start and step (2:11:0.3 gives 2, 2.3, 2.6, ...), and\n"
    "each row holds the values a single run of its input texts computes.\n"
    "--load F (a value, list or range, in N/m) takes the gap's place: each\n"
    "point's gap is the one whose continuous load equals F (with --on grid, whose\n"
    "grid run carries it), as `run --load F` finds it; the gap column holds the\n"
    "found gap's text, the figures are the grid run at that gap, and a column\n"
    "\"Load asked (N/m)\" before the status holds F. A point whose load no gap of\n"
    "the model's range carries has an empty gap and says so in its status.\n"
    "With --fluid power-law|carreau or --blade flexible every point solves\n"
    "the continuous model too, whose inputs sweep like the six (--free-length\n"
    "10:20:2); after the status come the model inputs given, the model's\n"
    "figures (and its coat weights with --density, the dry one with --solids)\n"
    "and a \"model status\": \"ok\" or why the model is refused or fails, its\n"
    "figures then empty. The model's inputs vary fastest.\n"
    "Ctrl+C stops the sweep and leaves a CSV of complete rows (exit code 130).";

}  // namespace

// The parser keeps references to members of `options`, so the object must stay alive and in place
// until the command line has been parsed.
void AddSweepCommandOptions(CLI::App& command, SweepCommandOptions& options) {
    AddRunOptions(command, options.run);
    AddColourOptions(command, options.run);
    AddLoadOption(command, options.load, options.on);
    AddModelOptions(command, options.models);
    // capture_default_str takes the value the member holds at this moment for the help, so a
    // default set later would not be shown there.
    command.add_option("-o,--output", options.output, "CSV file (\"-\" for standard output)")
        ->capture_default_str();
    command.add_option("-j,--jobs", options.jobs, "Worker threads (0: one per core)")->capture_default_str();
    command.footer(std::string(SweepFooter) + "\n" + ExitCodesHelp);
}

int ExecuteSweepCommand(const SweepCommandOptions& options, std::ostream& err) {
    // The options are const, so the suffixed inputs are converted in a copy. The axes below are
    // parsed from this copy's texts, not from options.run.
    RunOptions run = options.run;
    if (const std::optional<int> exitCode = ConvertSuffixedSweepInputs(run, options.style, err)) return *exitCode;
    // One colour for the whole sweep.
    const std::optional<ColourProperties> colour = ReadColourOptions(run, options.style, err);
    if (!colour) return ExitInputRefused;
    const UnitMode unit = run.Unit();
    if (const std::optional<int> exitCode = CheckModelUsage(options.models, err)) return *exitCode;
    const SweepModels models = SweepModelsOf(options.models.Choice(), *colour);
    // Indexed by the value of InputField, so an axis's position says which input it is.
    std::array<SweepAxis, InputFieldCount> axes;
    // A pointer, because the grid can only be built inside the try block, once its axes have
    // parsed, but is used after it.
    std::unique_ptr<SweepGrid> grid;
    try {
        for (int field = 0; field < InputFieldCount; ++field) {
            axes[field] =
                SweepAxis::Parse(OptionOf(static_cast<InputField>(field)), run.texts[field], options.style);
        }
        // The loads take the gaps' place in the grid (SweepLoad).
        if (options.load) {
            // Replaces the axis that the loop made from the gap's text, which has to parse even
            // under --load. From here on this axis holds loads, and `load.given` below is what
            // tells RunSweep so.
            axes[static_cast<int>(InputField::MinimumGap)] = SweepAxis::Parse("--load", *options.load, options.style);
        }
        // One axis for each entry of models.inputs, in that order. The text is dereferenced
        // without a test, so the list may name only inputs that have one.
        std::vector<SweepAxis> modelAxes;
        for (const ModelInput input : models.inputs) {
            modelAxes.push_back(SweepAxis::Parse(DescriptionOf(input).option,
                                                 *models.choice.texts[static_cast<int>(input)], options.style));
        }
        // Both sets of axes are moved into the grid and must not be read afterwards. The point
        // count is the product of the axes' lengths: --angle 30:60:5 (7 values) with two speeds
        // and single values elsewhere gives 14 points.
        grid = std::make_unique<SweepGrid>(std::move(axes), std::move(modelAxes));
    } catch (const SweepUsageError& e) {
        err << "vantrel-cli sweep: " << e.what() << '\n' << std::flush;
        return ExitUsage;
    }

    // Held against other writers for the whole sweep.
    CsvFile output;
    // An empty name is refused: only "-" means standard output.
    if (!output.Open(options.output)) {
        err << "Cannot create the CSV file " << (options.output.empty() ? "\"\"" : options.output) << ": "
            << output.OpenError() << '\n' << std::flush;
        return ExitFileCannotOpen;
    }
    // The callback given to RunSweep returns nothing, so a write error leaves it as an exception,
    // which ends the sweep and is reported by the handler below.
    const auto write = [&output](std::string_view rows) {
        if (const int error = output.Write(rows); error != 0) {
            throw std::runtime_error("Cannot write the CSV to " + output.Name() + ": " +
                                     SystemErrorDescription(error) + "; it ends with the last complete row");
        }
    };

    // The model of each point is solved on the sweep's workers, with its row.
    SweepRowTail tail;
    if (models.Adds()) {
        // Runs on several workers at once: it may change only the `row` it is given and only read
        // what it captures. The captures are references, so the models and the grid have to
        // outlive RunSweep.
        tail = [&](std::uint64_t point, const InputTexts& texts, std::string& row) {
            AppendSweepModelCells(models, texts, grid->FurtherTexts(point), unit, options.style, row);
        };
    }

    // Stands before the header is written and lasts until the function returns, so from here on
    // Ctrl+C sets the flag that RunSweep is given instead of ending the process between two
    // writes.
    SweepInterruptScope interrupt;
    // Each way out below calls Finish before it prints, or the message would land on the line of
    // the bar.
    SweepProgressBar progress(grid->PointCount());
    SweepResult result;
    // Declared outside the try block because the out-of-memory handler needs it: when RunSweep
    // throws, `result` is never assigned.
    std::uint64_t rowsWritten = 0;
    try {
        const SweepLoad load{options.load.has_value(), options.on};
        // The columns must stand in the order in which a row is filled: the sweep's own cells
        // first, then the model cells that `tail` appends.
        std::string header = SweepCsvHeader(unit, load.given);
        if (models.Adds()) header += SweepModelHeader(models, unit);
        header += CsvLineEnd;
        // A write that fails here ends the sweep before any point is solved.
        write(header);
        result = RunSweep(*grid, unit, options.style, interrupt.Requested(),
                          [&](std::string_view rows, std::uint64_t rowsSoFar) {
                              // The count and the bar move only after the write has returned, so a
                              // failed write is not counted.
                              write(rows);
                              rowsWritten = rowsSoFar;
                              progress.Update(rowsSoFar);
                          },
                          options.jobs, *colour, load, tail);
        // Closing can bring up an error that the writes did not show, so the CSV counts as written
        // only after this. An interrupted sweep passes here too, since RunSweep then returns
        // normally with `complete` false.
        if (const int error = output.Close(); error != 0) {
            throw std::runtime_error("Cannot write the CSV to " + output.Name() + ": " + SystemErrorDescription(error));
        }
    } catch (const std::runtime_error& e) {
        progress.Finish();
        err << e.what() << '\n' << std::flush;
        return ExitFileCannotOpen;
    } catch (const std::bad_alloc&) {
        // Not even the calling thread has memory for a point. The rows
        // written are whole; the message is put together without the heap.
        progress.Finish();
        err << "Out of memory after " << rowsWritten << " of " << grid->PointCount()
            << " points: the sweep ends, and the CSV " << output.Name() << " ends with the last complete row\n"
            << std::flush;
        return ExitRunFailed;
    }
    progress.Finish();
    // For example "14 points: 12 ok, 2 refused, 0 faulted". Under --load the bracket that follows
    // counts some of the refused again, not further points.
    err << result.rowsWritten << (result.rowsWritten == 1 ? " point: " : " points: ") << result.solved << " ok, "
        << result.refused << " refused, " << result.failed << " faulted";
    if (options.load) err << " (" << result.notCarried << " of the refused with a load no gap carries)";
    err << '\n' << std::flush;
    // Reached after the tally, so an interrupted sweep prints both: what became of the written
    // points, and how many of the grid's points they are.
    if (!result.complete) {
        err << "Sweep interrupted: " << result.rowsWritten << " of " << grid->PointCount()
            << " points written\n" << std::flush;
        return ExitInterrupted;
    }
    return ExitOk;
}

}  // namespace vantrel
