#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "frontend/ModelOptions.h"
#include "frontend/RunOptions.h"
#include "study/DesignSolver.h"
#include "study/SolveOn.h"

namespace vantrel {

struct DesignCommandOptions {
    explicit DesignCommandOptions(NumberStyle style) : run(style), style(style) {}
    RunOptions run;                   // the inputs that are not varied
    NumberStyle style;                // of the texts, the numbers printed and the report
    std::optional<std::string> load;  // N/m: every run's gap is the one that carries it
    std::string vary;                 // bead-width, gap, thickness, angle, speed, viscosity or load
    std::string range;                // "a:b" in the run's unit
    std::string target;               // "hp=0.012", "hp=12um", "q=24", "pmax=800", "load=0.15"
    std::string report;               // the report of the first solution, when named
    unsigned jobs = 0;                // 0: one worker per core
    SolveOn on = SolveOn::Continuous; // --on: the continuous solution's figures, or the grid's
    ModelOptions models;              // the model whose figure is the target (--blade flexible ...)
};

void AddDesignCommandOptions(CLI::App& command, DesignCommandOptions& options);

// Prints every solution with its values, or the range the scan reaches: on
// the continuous solution each with the grid's run at it beside, on the
// grid (--on grid) as every design did before the continuous one.
// Exit codes: 0 solved, 4 no solution, 1 and 3 when no scan point could be
// run (the run's refusal or error), 2 when the report cannot be written,
// 64 for options that do not make a design.
int ExecuteDesignCommand(const DesignCommandOptions& options, std::ostream& out, std::ostream& err);

// The pieces of the options, read in the given style; nothing
// when a text does not fit.
struct DesignTarget {
    Figure quantity = Figure::Hp;
    double value = 0;  // in the run's unit
};
// "hp=12um" in millimetres gives {Hp, 0.012}; "pmax=800" gives {Pmax, 800};
// "pmax=1.5kPa" gives {Pmax, 1500}. A unit of another kind sets `problem`
// to why ("m/s is a speed; hp takes mm, cm, um, µm or m").
std::optional<DesignTarget> ParseDesignTarget(std::string_view text, UnitMode unit, NumberStyle style,
                                              std::string* problem = nullptr);
// "angle" gives BladeAngle; "load" gives Load.
std::optional<DesignInput> ParseDesignInput(std::string_view name);
// "10:80" gives {10, 80}; the ends must be numbers (one beyond a double is
// infinite: CheckDesignRequest refuses it, and equal ends).
std::optional<std::pair<double, double>> ParseDesignRange(std::string_view text, NumberStyle style);

}  // namespace vantrel
