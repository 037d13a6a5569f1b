/*
 * Turns typed text for a colour input into a double or a reason for refusal, stopping at the first
 * check that fails.
 */
#include "quantities/ColourInputs.h"

#include <cmath>

#include "quantities/UnitSuffix.h"

namespace vantrel {

std::string ColourRangeProblem(ColourInput input, double value) {
    const ColourInputDescription& d = DescriptionOf(input);
    // Written as what is accepted, so a NaN fails both comparisons and is refused.
    if (value > d.above && value <= d.atMost) return {};
    return std::string(d.sentenceName) + " must be " + d.range;
}

ColourInputReading ReadColourInput(ColourInput input, std::string_view text, NumberStyle style) {
    const ColourInputDescription& d = DescriptionOf(input);
    const SuffixedValue read = ReadSuffixedValue(d.kind, d.sentenceName, text, UnitMode::Millimetre, style);
    if (!read.problem.empty()) return {std::nullopt, read.problem};
    if (!read.value) return {std::nullopt, "not a number"};
    // The range check cannot catch this for the density: its upper bound is infinity, so infinity
    // would pass.
    if (!std::isfinite(*read.value)) return {std::nullopt, "too large for a double"};
    if (std::string problem = ColourRangeProblem(input, *read.value); !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    return {read.value, {}};
}

}  // namespace vantrel
