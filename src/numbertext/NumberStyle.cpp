#include "numbertext/NumberText.h"

namespace vantrel {

NumberStyle StyleFromSetting(std::string_view separatorSetting) {
    // A multi-byte separator (as some locales use) cannot be written as one
    // character of the report, so those users get the full stop.
    return NumberStyle{separatorSetting.size() == 1 ? separatorSetting[0] : '.'};
}

std::string WithSeparator(std::string_view textWithFullStop, NumberStyle style) {
    std::string text(textWithFullStop);
    for (char& c : text) {
        if (c == '.') c = style.decimalSeparator;
    }
    return text;
}

}  // namespace vantrel
