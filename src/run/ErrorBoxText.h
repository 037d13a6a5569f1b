#pragma once
#include <string>

namespace vantrel {

// The error box's text: the message with a full stop added when its last
// character has a code above that of the full stop.
std::string ErrorBoxText(const std::string& message);

}  // namespace vantrel
