#pragma once
#include <string>

namespace vantrel {

// Whether two typed names (UTF-8) lead to one file, existing or not:
// "r.txt" and "./r.txt", or a link and its target. Used to refuse a second
// output that would overwrite the first.
bool NameTheSameFile(const std::string& a, const std::string& b);

}  // namespace vantrel
