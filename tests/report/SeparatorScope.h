#pragma once
#include "report/DecimalSeparator.h"

namespace vantrel::test {

// Sets the program-wide separator for one test and puts the previous one
// back, so that no test leaks its separator into the next.
class SeparatorScope {
public:
    explicit SeparatorScope(char separator) : previous_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { SetDecimalSeparator(previous_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char previous_;
};

}  // namespace vantrel::test
