/*
 * Prints the outcome of a design for a model's figure and turns its status into the exit code. The
 * phrases that name the target, the varied option and its range are built once, then shared by the
 * out-of-reach messages and the solution list. Refusals and failures go to `err`; solutions and an
 * unreachable target are results and go to `out`.
 */
#include "cli/ModelDesignOutput.h"

#include "continuous/ModelBlockText.h"
#include "frontend/ExitCode.h"
#include "quantities/Inputs.h"

namespace vantrel {

namespace {

// Adding 2 skips the option's leading dashes, "--gap" giving "gap"; the messages write them back.
// A varied model option takes precedence over `vary`, here and in VariedKind, so name and unit
// belong together.
std::string VariedName(const DesignRequest& request) {
    if (request.modelVary) return DescriptionOf(*request.modelVary).option + 2;
    return DescriptionOf(static_cast<InputField>(request.vary)).option + 2;
}

// The space comes with the unit, so a figure without one leaves no trailing blank.
std::string WithUnit(UnitKind kind, UnitMode unit) {
    const std::string text = RunUnitOf(kind, unit);
    return text.empty() ? text : ' ' + text;
}

UnitKind VariedKind(const DesignRequest& request) {
    if (request.modelVary) return DescriptionOf(*request.modelVary).kind;
    return DescriptionOf(static_cast<InputField>(request.vary)).kind;
}

}  // namespace

int PrintModelDesign(const DesignRequest& request, const ModelDesignOutcome& outcome, std::ostream& out,
                     std::ostream& err) {
    const NumberStyle style = request.style;
    const UnitMode unit = request.unit;
    // The request must have modelTarget set: a design for a run's figure has no place here.
    const ModelQuantity& q = *request.modelTarget;
    const std::string quantity = OptionNameOf(q);
    const std::string targetUnit = WithUnit(KindOf(q), unit);
    const std::string onWhat = " on the " + ModelNameOf(q.block, request.models.fluid);
    const std::string targetText = quantity + " = " + ShortestText(request.targetValue, style) + targetUnit;
    const std::string varied = VariedName(request);
    const std::string rangeText = "--" + varied + " from " + ShortestText(request.from, style) + " to " +
                                  ShortestText(request.to, style) + WithUnit(VariedKind(request), unit);

    // Printed before the status is looked at, so a design that solved still tells which part of
    // its range was left out.
    if (outcome.unsolvedPoints > 0) {
        err << outcome.unsolvedPoints << " of the scan points did not solve; the first, at --" << varied << ' '
            << ShortestText(outcome.firstUnsolvedAt, style) << ": " << outcome.firstUnsolvedMessage << '\n'
            << std::flush;
    }
    switch (outcome.status) {
        case DesignStatus::InputRefused: err << outcome.message << '\n' << std::flush; return ExitInputRefused;
        case DesignStatus::Failed: err << outcome.message << '\n' << std::flush; return ExitRunFailed;
        case DesignStatus::OutOfReach:
            // With no point solved there are no reached figures to quote, so the first unsolved
            // point's message takes their place.
            if (!outcome.anyPointSolved) {
                out << "No " << rangeText << " gives " << targetText << onWhat << ": no point of the range solved (at --"
                    << varied << ' ' << ShortestText(outcome.firstUnsolvedAt, style) << ": "
                    << outcome.firstUnsolvedMessage << ").\n" << std::flush;
                return ExitNoSolution;
            }
            out << "No " << rangeText << " gives " << targetText << onWhat << ": the range reaches " << quantity
                << " from " << SignificantText(outcome.reachedMin, 6, style) << " to "
                << SignificantText(outcome.reachedMax, 6, style) << targetUnit << ".\n" << std::flush;
            return ExitNoSolution;
        case DesignStatus::Solved: break;
    }
    out << targetText << ", " << rangeText << ": " << outcome.solutions.size()
        << (outcome.solutions.size() == 1 ? " solution" : " solutions") << onWhat
        << ", to a relative 1e-6, the model's tolerance (" << outcome.scanPoints << " scan points, " << outcome.solves
        << " model solves)\n";
    for (std::size_t i = 0; i < outcome.solutions.size(); ++i) {
        // A solution outside the tolerance is still listed, marked as the nearest, and does not
        // change the exit code.
        const ModelDesignSolution& s = outcome.solutions[i];
        out << "solution " << i + 1 << ": --" << varied << ' ' << s.variedText << '\n';
        out << "  " << quantity << " = " << ShortestText(s.achieved, style) << targetUnit << " (target "
            << ShortestText(request.targetValue, style) << ')';
        if (!s.withinTolerance) out << ", the nearest: not within 1e-6 of the target";
        out << '\n';
        // Fluid before blade for every solution, each block in the solution's own settings and
        // figures.
        for (const ModelBlock block : {ModelBlock::Fluid, ModelBlock::Blade}) {
            for (const std::string& line : ModelBlockLines(s.settings, s.figures, block, unit, style)) {
                out << "  " << line << '\n';
            }
        }
    }
    out << std::flush;
    return ExitOk;
}

}  // namespace vantrel
