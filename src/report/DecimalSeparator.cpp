#include "report/DecimalSeparator.h"

#include <atomic>
#include <clocale>

namespace vantrel {

namespace {

// Set on the UI thread, read by formatting and parsing anywhere; relaxed
// atomic access costs nothing on x86 and keeps a concurrent read defined.
std::atomic<char> separator{'.'};

}  // namespace

char DecimalSeparator() { return separator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char newSeparator) {
    separator.store(newSeparator, std::memory_order_relaxed);
}

char SeparatorFromSetting(const std::string& setting) {
    // A multi-byte separator (as some locales use) cannot be written as one
    // character of the report, so those users get the full stop.
    return setting.size() == 1 ? setting[0] : '.';
}

void SetDecimalSeparatorFromEnvironment() {
    std::setlocale(LC_ALL, "");
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    SetDecimalSeparator(SeparatorFromSetting(point != nullptr ? point : ""));
    // The C library's own number conversions must stay locale-free: the
    // program writes and reads numbers only through its own routines.
    std::setlocale(LC_NUMERIC, "C");
}

std::string WithDecimalSeparator(const std::string& textWithFullStop) {
    std::string text = textWithFullStop;
    const char current = DecimalSeparator();
    for (char& c : text) {
        if (c == '.') c = current;
    }
    return text;
}

}  // namespace vantrel
