#pragma once
#include <CLI/CLI.hpp>

#include "study/SolveOn.h"

namespace vantrel {

// --on continuous|grid of a program that finds a gap for a load or a
// design's value; continuous unless given.
void AddSolveOnOption(CLI::App& command, SolveOn& on);

}  // namespace vantrel
