#include "frontend/SolveOnOption.h"

#include <map>
#include <string>

namespace vantrel {

void AddSolveOnOption(CLI::App& command, SolveOn& on) {
    const std::map<std::string, SolveOn> names{{"continuous", SolveOn::Continuous}, {"grid", SolveOn::Grid}};
    command
        .add_option("--on", on,
                    "What the search solves on: \"continuous\" (the model's exact solution of the gap shape, the "
                    "grid's figures beside it) or \"grid\" (the 10 um grid's own figures)")
        ->transform(CLI::CheckedTransformer(names, CLI::ignore_case))
        ->default_str("continuous");
}

}  // namespace vantrel
