#include "platform/RegionalSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

namespace vantrel::platform {

namespace {

// The name of the locale whose numeric category the environment selects,
// in the C library's order of precedence.
std::string_view NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

// The C locale and its UTF-8 forms write a point; knowing that saves
// loading the locale archive on every start of a batch job.
bool IsCLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

std::string RegionalDecimalSeparator() {
    if (IsCLocale(NumericLocaleName())) return ".";
    // The numeric category of the environment's locale (LC_ALL, LC_NUMERIC,
    // LANG), read without making it the program's: the C library's own
    // number conversions stay locale-free, as the program writes and reads
    // numbers only through its own routines, and loading just this one
    // category keeps a short run's start quick.
    const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) return ".";  // an unknown locale: the C one's
    const char* point = ::nl_langinfo_l(RADIXCHAR, numeric);
    std::string separator = point != nullptr ? point : "";
    ::freelocale(numeric);
    return separator;
}

}  // namespace vantrel::platform
