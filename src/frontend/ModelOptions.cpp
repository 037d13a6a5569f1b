/*
 * Carries the model options from the command line to the printed blocks. ReadModelOptions turns
 * the names and texts into settings before the run and needs the run's final texts, since the
 * models are read against its parameters; PrintModelBlocks later solves those settings.
 * CheckModelUsage looks at the choice of options alone and needs no run texts. Refusals met before
 * solving go through PrintModelRefusal, which decides between ExitUsage and ExitInputRefused.
 */
#include "frontend/ModelOptions.h"

#include <algorithm>

#include "continuous/ModelBlockText.h"
#include "continuous/ModelSolve.h"
#include "model/InputValidation.h"
#include "run/ReadParameters.h"

namespace vantrel {

namespace {

// Gives the position of the name, or the table's size when it is absent. Choice() casts the result
// to an enum, so each table must list its names in the order of the enum's values.
template <class Names>
int IndexOf(const Names& names, const std::string& name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

template <class Names>
std::vector<std::string> Listed(const Names& names) {
    return {names.begin(), names.end()};
}

constexpr const char* ModelUsage =
    "Usage: vantrel-cli [run] ... [--fluid power-law --consistency m --index n | --fluid carreau "
    "--zero-shear-viscosity mu0 --time-constant lambda --index n] [--blade flexible --free-length l "
    "(--blade-stiffness D | --modulus E --blade-plate-thickness t) [--blade-mode stiff|bent]]";

// The option, its text and the reason; after a choice that makes no model
// the usage, else the program's message before them.
int PrintModelRefusal(const ModelRefusal& r, std::ostream& err) {
    // An empty text is left out of a usage refusal, which then names the bare option (--index:
    // ...). A refused value keeps its quotes even when empty (--index "": ...), so that an empty
    // argument can be seen.
    const std::string named =
        r.input ? std::string(DescriptionOf(*r.input).option) + (r.text.empty() && r.usage ? "" : " \"" + r.text + "\"")
                : std::string("The model");
    if (r.usage) {
        err << named << ": " << r.reason << '\n' << ModelUsage << '\n' << std::flush;
        return ExitUsage;
    }
    err << InputNotProperMessage << '\n' << named << ": " << r.reason << '\n' << std::flush;
    return ExitInputRefused;
}

}  // namespace

// Relies on the IsMember checks of AddModelOptions: a name outside its table would give an index
// one past the last enum value.
ModelChoice ModelOptions::Choice() const {
    ModelChoice choice;
    choice.fluid = static_cast<FluidModel>(IndexOf(FluidModelNames, fluid));
    choice.blade = static_cast<BladeModel>(IndexOf(BladeModelNames, blade));
    choice.mode = static_cast<FlexibleBladeMode>(IndexOf(BladeModeNames, mode));
    choice.texts = texts;
    return choice;
}

void AddModelOptions(CLI::App& command, ModelOptions& options) {
    command.add_option("--fluid", options.fluid,
                       "The liquid of a continuous solution printed after the summary: newtonian (the run's own; "
                       "nothing more is printed), power-law or carreau, on the run's rigid blade")
        ->check(CLI::IsMember(Listed(FluidModelNames)))
        ->capture_default_str();
    command.add_option("--blade", options.blade,
                       "rigid (the run's own) or flexible: the blade as a cantilever in equilibrium with the bead, "
                       "printed after the summary")
        ->check(CLI::IsMember(Listed(BladeModelNames)))
        ->capture_default_str();
    command.add_option("--blade-mode", options.mode,
                       "How the flexible blade meets the web: stiff (it stands off at the set gap) or bent (pressed "
                       "on and bent until its bevel lies on the film)")
        ->check(CLI::IsMember(Listed(BladeModeNames)))
        ->capture_default_str();
    for (const ModelInputDescription& d : ModelInputs) {
        std::string help = d.help;
        // A null defaultText means there is no default to show. The default goes into the help
        // only and is not stored in options.texts, so ReadModelOptions can still tell a given
        // option from one left out.
        if (d.defaultText != nullptr) help += std::string(" (default ") + d.defaultText + ")";
        command.add_option(d.option, options.texts[static_cast<int>(d.input)], help);
    }
}

std::optional<int> ReadModelOptions(const ModelOptions& options, const RunOptions& run, NumberStyle style,
                                    std::optional<ModelSettings>& settings, std::ostream& err) {
    // Cleared first, so that every early return, with or without an exit code, leaves the caller
    // without settings from before.
    settings.reset();
    const ModelChoice choice = options.Choice();
    const bool anyText = std::any_of(choice.texts.begin(), choice.texts.end(),
                                     [](const std::optional<std::string>& t) { return t.has_value(); });
    // Texts count even when the choice adds no model: --index given on its own still reaches
    // ReadModelSettings instead of being passed over in silence.
    if (!choice.AddsAModel() && !anyText) return std::nullopt;
    RunParameters parameters;
    // Texts the run refuses end it with its own message.
    if (!ReadParameters(parameters, run.Unit(), run.texts, style)) return std::nullopt;
    ModelReading reading = ReadModelSettings(choice, parameters, run.Unit(), style);
    // The refusal is looked at before the settings are moved out, so a refused reading leaves
    // `settings` empty.
    if (reading.refusal) return PrintModelRefusal(*reading.refusal, err);
    settings = std::move(reading.settings);
    return std::nullopt;
}

std::optional<int> CheckModelUsage(const ModelOptions& options, std::ostream& err) {
    // Values are not read here; only the combination of options is judged.
    if (const std::optional<ModelRefusal> usage = ModelUsageProblem(options.Choice())) {
        return PrintModelRefusal(*usage, err);
    }
    return std::nullopt;
}

int PrintModelBlocks(const ModelSettings& settings, UnitMode unit, NumberStyle style, std::ostream& out,
                     std::ostream& err) {
    const ModelSolveOutcome solved = SolveModels(settings, unit);
    // Nothing has gone to `out` at this point, so a failed solve leaves no partial block there.
    // Every status other than Solved and Refused ends as ExitRunFailed.
    if (solved.status != ModelSolveStatus::Solved) {
        err << "The continuous model: " << solved.message << '\n' << std::flush;
        return solved.status == ModelSolveStatus::Refused ? ExitInputRefused : ExitRunFailed;
    }
    // The order of this list is the order of the printed blocks, fluid before blade.
    for (const ModelBlock block : {ModelBlock::Fluid, ModelBlock::Blade}) {
        for (const std::string& line : ModelBlockLines(settings, solved.figures, block, unit, style)) out << line << '\n';
    }
    out << std::flush;
    return ExitOk;
}

}  // namespace vantrel
