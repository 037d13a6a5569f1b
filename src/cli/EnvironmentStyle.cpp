/*
 * Takes the number style from the user's regional decimal point, then sets LC_NUMERIC back to "C".
 */
#include "cli/EnvironmentStyle.h"

#include <clocale>

namespace vantrel {

NumberStyle NumberStyleFromEnvironment() {
    std::setlocale(LC_ALL, "");
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    // Read before the next setlocale, which may overwrite what localeconv points at.
    const NumberStyle style = StyleFromSetting(point != nullptr ? point : "");
    std::setlocale(LC_NUMERIC, "C");
    return style;
}

}  // namespace vantrel
