/*
 * Prepares raw arguments for a CLI11 parser and explains the ones it leaves over. Empty
 * assignments are split into a name and an empty value, and the decimal separator is found by a
 * plain scan of the arguments. Leftover arguments are listed in typed order, with the closest
 * known option suggested by edit distance.
 */
#include "frontend/ArgumentText.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr const char* SeparatorOption = "--decimal-separator";

// Counts the insertions, deletions and substitutions that turn `a` into `b`, keeping one row of
// the table; swapping two neighbouring letters costs 2.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left, saved because the row is overwritten in place.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> SplitEmptyAssignments(std::vector<std::string> args) {
    std::vector<std::string> split;
    split.reserve(args.size());
    for (std::string& arg : args) {
        // Splits --name= into --name and an empty string; --a=b= stays whole because its first
        // equals sign is not the last character.
        if (arg.size() > 3 && arg.rfind("--", 0) == 0 && arg.back() == '=' && arg.find('=') == arg.size() - 1) {
            arg.pop_back();
            split.push_back(std::move(arg));
            split.emplace_back();
        } else {
            split.push_back(std::move(arg));
        }
    }
    return split;
}

NumberStyle StyleOfArguments(const std::vector<std::string>& args, NumberStyle regional) {
    NumberStyle style = regional;
    const std::string assigned = std::string(SeparatorOption) + "=";
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == SeparatorOption && i + 1 < args.size()) {
            value = args[i + 1];
        } else if (args[i].rfind(assigned, 0) == 0) {
            value = args[i].substr(assigned.size());
        } else {
            continue;
        }
        // Other values leave the style as it was, and a later valid occurrence overrides an
        // earlier one.
        if (value == "." || value == ",") style.decimalSeparator = value[0];
    }
    return style;
}

std::optional<std::string> NearestOption(const CLI::App& command, const std::string& typedName) {
    if (typedName.rfind("--", 0) != 0) return std::nullopt;
    const std::string name = typedName.substr(0, typedName.find('='));
    std::optional<std::string> nearest;
    // One above the largest distance accepted: a 13-character name, dashes included, allows 13 / 4
    // = 3 edits, and short names allow 2. With the strict comparison below, the first of equally
    // near options wins.
    std::size_t best = std::max<std::size_t>(2, name.size() / 4) + 1;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& longName : option->get_lnames()) {
            const std::string candidate = "--" + longName;
            const std::size_t distance = EditDistance(name, candidate);
            if (distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
    }
    return nearest;
}

std::string UnexpectedArgumentsMessage(const CLI::App& command, const std::vector<std::string>& typed,
                                       const std::vector<std::string>& unexpected) {
    // The parser collects them in its own order; the typed order is the
    // user's. Each typed argument that the parser left over is named once.
    std::vector<std::string> left = unexpected;
    std::vector<std::string> ordered;
    for (const std::string& arg : typed) {
        const auto found = std::find(left.begin(), left.end(), arg);
        if (found == left.end()) continue;
        ordered.push_back(arg);
        // One match is removed at a time, so an argument left over twice is named twice.
        left.erase(found);
    }
    // Leftovers that match no typed argument are still reported, after the others.
    ordered.insert(ordered.end(), left.begin(), left.end());
    std::string message = ordered.size() == 1 ? "The following argument was not expected:"
                                              : "The following arguments were not expected:";
    for (const std::string& arg : ordered) message += " " + arg;
    for (const std::string& arg : ordered) {
        if (const std::optional<std::string> nearest = NearestOption(command, arg)) {
            message += " (" + arg.substr(0, arg.find('=')) + ": did you mean " + *nearest + "?)";
        }
    }
    return message;
}

}  // namespace vantrel
