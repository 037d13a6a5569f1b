#pragma once
#include <cstdlib>
#include <cstring>

// VANTREL_PRINT_VALIDATION=1 makes the tests print the rows of the tables
// in docs/validation.md that they check.
inline bool PrintValidation() {
    const char* value = std::getenv("VANTREL_PRINT_VALIDATION");
    return value != nullptr && std::strcmp(value, "1") == 0;
}
