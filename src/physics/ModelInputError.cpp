/*
 * Builds the error for a refused model input and holds the range checks that throw it. The three
 * range checks call RequireFinite first, so NaN and infinities get its reason and the later
 * comparisons see ordinary numbers.
 */
#include "physics/ModelInputError.h"

#include <cmath>
#include <sstream>

namespace vantrel::physics {

namespace {

std::string Describe(const std::string& input, long double value, const std::string& reason) {
    std::ostringstream text;
    // Twelve digits: enough to recognise the typed value, short enough to read.
    text.precision(12);
    text << input << " = " << static_cast<double>(value) << ": " << reason;
    return text.str();
}

}  // namespace

// The base class is initialised before the members, so Describe reads both strings before they are
// moved away.
ModelInputError::ModelInputError(std::string input, long double value, std::string reason)
    : std::invalid_argument(Describe(input, value, reason)),
      input_(std::move(input)),
      value_(value),
      reason_(std::move(reason)) {}

void RequireFinite(const char* input, long double value) {
    if (!std::isfinite(value)) throw ModelInputError(input, value, "must be a finite number");
}

void RequirePositive(const char* input, long double value) {
    RequireFinite(input, value);
    if (!(value > 0)) throw ModelInputError(input, value, "must be positive");
}

void RequireNonNegative(const char* input, long double value) {
    RequireFinite(input, value);
    // Zero passes, negative zero included.
    if (value < 0) throw ModelInputError(input, value, "must not be negative");
}

void RequireWithin(const char* input, long double value, long double lower, long double upper,
                   const char* reason) {
    RequireFinite(input, value);
    // Both limits are accepted. NaN would pass here, as both comparisons are false for it, which
    // is why RequireFinite must run first.
    if (value < lower || value > upper) throw ModelInputError(input, value, reason);
}

}  // namespace vantrel::physics
