#pragma once
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::test {

// A name for a row of a table of cases that reads in a test list and stays
// the same from build to build: the row's position, then a text that
// tells the row apart, with each character a test name cannot hold spelled
// out ("." as p, "-" as m, "+" as P) or replaced by "_"; an empty text
// is named "empty".
inline std::string CaseName(std::size_t index, std::string_view text) {
    constexpr std::size_t Longest = 48;
    std::string name = std::to_string(index);
    name += '_';
    if (text.empty()) name += "empty";
    for (const char c : text.substr(0, Longest)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (c == '.') {
            name += 'p';
        } else if (c == '-') {
            name += 'm';
        } else if (c == '+') {
            name += 'P';
        } else {
            name += '_';
        }
    }
    return name;
}

}  // namespace vantrel::test
