// vantrel-cli: the calculation of the window from the command line, for
// batch work and parameter sweeps.
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>
#include <string_view>

#include <CLI/CLI.hpp>

#include "frontend/ArgumentText.h"
#include "cli/DesignCommand.h"
#include "frontend/HelpFormatter.h"
#include "frontend/EnvironmentStyle.h"
#include "cli/RunCommand.h"
#include "cli/StandardOutputCheck.h"
#include "cli/SweepCommand.h"
#include "platform/CommandLine.h"
#include "platform/StandardStreams.h"

int main(int argc, char** argv) {
    using namespace vantrel;
    platform::PrepareStandardStreams();
    std::vector<std::string> args = SplitEmptyAssignments(platform::CommandLineArguments(argc, argv));
    // A batch job may fix the separator whatever the regional setting.
    const NumberStyle style = StyleOfArguments(args, NumberStyleFromEnvironment());

    CLI::App app{"Blade coater lubrication analysis: writes the report of one run.", "vantrel-cli"};
    app.set_version_flag("--version", "vantrel-cli 1.2");
    // Before the commands are added: each takes its parent's formatter.
    app.formatter(std::make_shared<HelpFormatter>());
    app.require_subcommand(0, 1);
    app.fallthrough(false);
    app.footer(std::string("Without a subcommand the options are those of run (see run --help).\n") + ExitCodesHelp);

    // Plain `vantrel-cli [options]` is a run.
    const bool namesCommand = !args.empty() && (args[0] == "run" || args[0] == "sweep" || args[0] == "design");
    const bool asksVersion = !args.empty() && args[0] == "--version";
    const bool asksHelp = !args.empty() && (args[0] == "-h" || args[0] == "--help");
    if (!namesCommand && !asksHelp && !asksVersion) args.insert(args.begin(), "run");
    // Only the command that is run is built, or all of them for the
    // program's help: a short run then sets up no parser it does not use.
    const auto builds = [&](std::string_view name) { return asksHelp || (!args.empty() && args[0] == name); };

    RunCommandOptions runOptions(style);
    SweepCommandOptions sweepOptions(style);
    DesignCommandOptions designOptions(style);
    CLI::App* run = nullptr;
    CLI::App* sweep = nullptr;
    CLI::App* design = nullptr;
    if (builds("run")) {
        run = app.add_subcommand("run", "One calculation run with its report (the default command)");
        AddRunCommandOptions(*run, runOptions);
        run->footer(ExitCodesHelp);
        AddDecimalSeparatorOption(*run, runOptions.run);
    }
    if (builds("sweep")) {
        sweep = app.add_subcommand("sweep", "Runs every combination of lists and ranges of the inputs into a CSV");
        AddSweepCommandOptions(*sweep, sweepOptions);
        AddDecimalSeparatorOption(*sweep, sweepOptions.run);
    }
    if (builds("design")) {
        design = app.add_subcommand(
            "design", "Finds the values of one input that give a target Hp, Q, Pmax, load or coat weight");
        AddDesignCommandOptions(*design, designOptions);
        AddDecimalSeparatorOption(*design, designOptions.run);
    }

    // CLI11 takes the arguments in reverse order and consumes them.
    const bool sweeping = !args.empty() && args[0] == "sweep";
    const bool designing = !args.empty() && args[0] == "design";
    const std::vector<std::string> typed = args;
    std::reverse(args.begin(), args.end());
    CLI::App* const command = sweeping ? sweep : designing ? design : run;

    try {
        app.parse(args);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
            // After --version no command is built: the program's own
            // options are the ones the typo is matched against.
            CLI::App& parsedBy = command != nullptr ? *command : app;
            std::vector<std::string> unexpected = command != nullptr ? command->remaining() : std::vector<std::string>{};
            for (const std::string& arg : app.remaining()) unexpected.push_back(arg);
            message = UnexpectedArgumentsMessage(parsedBy, typed, unexpected);
        }
        if (designing) {
            std::cerr << message << "\n"
                      << "Usage: vantrel-cli design --vary INPUT --range a:b --target QUANTITY=VALUE"
                      << " [--load F] [--on continuous|grid] [inputs as for run] [--report FILE] [-j JOBS]\n"
                      << "Run with design --help for more information.\n";
            return ExitUsage;
        }
        std::cerr << message << "\n" << "Usage: vantrel-cli " << (sweeping ? "sweep" : "[run]")
                  << " [--unit mm|cm] [--bead-width L] [--gap H0" << (sweeping ? "]" : " | --load F [--on continuous|grid]]")
                  << " [--thickness ht] [--angle theta] [--speed U] [--viscosity mu] [-o FILE]"
                  << (sweeping ? " [-j JOBS]" : " [--table FILE.csv]") << "\n"
                  << "Run with " << (sweeping ? "sweep " : "") << "--help for more information.\n";
        return ExitUsage;
    }
    if (sweep != nullptr && sweep->parsed()) return ExecuteSweepCommand(sweepOptions, std::cerr);
    const int exitCode = design != nullptr && design->parsed() ? ExecuteDesignCommand(designOptions, std::cout, std::cerr)
                                          : ExecuteRunCommand(runOptions, std::cout, std::cerr);
    return SummaryReachedStandardOutput(std::cout, std::cerr) || exitCode != ExitOk ? exitCode : ExitRunFailed;
}
