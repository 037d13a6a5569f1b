#include "run/ErrorBoxText.h"

namespace vantrel {

std::string ErrorBoxText(const std::string& message) {
    // The last character's code is compared with that of the full stop; any
    // byte of a multi-byte character is above it, as the character itself is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

}  // namespace vantrel
