#include "frontend/SolveOnOption.h"

#include <string>

namespace vantrel {

void AddSolveOnOption(CLI::App& command, SolveOn& on) {
    // Read as a name, so that a wrong one is refused in the words --unit's
    // is ("--on: model not in {continuous,grid}").
    command
        .add_option_function<std::string>(
            "--on", [&on](const std::string& name) { on = name == "grid" ? SolveOn::Grid : SolveOn::Continuous; },
            "What the search solves on: \"continuous\" (the model's exact solution of the gap shape, the "
            "grid's figures beside it) or \"grid\" (the 10 um grid's own figures)")
        ->check(CLI::IsMember({"continuous", "grid"}))
        ->default_str("continuous");
}

}  // namespace vantrel
