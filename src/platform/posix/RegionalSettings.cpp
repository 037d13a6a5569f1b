#include "platform/RegionalSettings.h"

#include <clocale>

namespace vantrel::platform {

std::string RegionalDecimalSeparator() {
    // The C library's locale of the environment (LC_ALL, LC_NUMERIC, LANG).
    std::setlocale(LC_ALL, "");
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    std::string separator = point != nullptr ? point : "";
    // The C library's own number conversions must stay locale-free: the
    // program writes and reads numbers only through its own routines.
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

}  // namespace vantrel::platform
