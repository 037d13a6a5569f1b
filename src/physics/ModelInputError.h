#pragma once
#include <stdexcept>
#include <string>

namespace vantrel::physics {

// An input of a continuous model outside the range where the model holds.
// It names the input, its value and why it is refused, so that a front end
// can show all three: "power-law index n = -0.5: must be positive".
class ModelInputError : public std::invalid_argument {
public:
    ModelInputError(std::string input, long double value, std::string reason);

    const std::string& Input() const { return input_; }
    long double Value() const { return value_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string input_;
    long double value_;
    std::string reason_;
};

// The checks every model applies to its inputs; each throws ModelInputError.
void RequireFinite(const char* input, long double value);
void RequirePositive(const char* input, long double value);
void RequireNonNegative(const char* input, long double value);
// lower <= value <= upper, with the reason naming the range.
void RequireWithin(const char* input, long double value, long double lower, long double upper,
                   const char* reason);

}  // namespace vantrel::physics
