/*
 * Each override takes CLI11's own text and edits it only for an option that excludes others: one
 * cuts the exclusions off the name, the other appends them to the description.
 */
#include "frontend/HelpFormatter.h"

namespace vantrel {

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
    std::string opts = CLI::Formatter::make_option_opts(option);
    // CLI11 writes the exclusions last; they move to the description.
    if (!option->get_excludes().empty()) {
        // erase(at) drops everything from the label to the end, so this holds only while nothing
        // follows the exclusions. The label comes from get_label, so a relabelled help is still
        // matched.
        const std::string::size_type at = opts.find(" " + get_label("Excludes") + ":");
        if (at != std::string::npos) opts.erase(at);
    }
    return opts;
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    std::string description = CLI::Formatter::make_option_desc(option);
    if (option->get_excludes().empty()) return description;
    description += " (not with";
    bool first = true;
    for (const CLI::Option* other : option->get_excludes()) {
        description += first ? " " : ", ";
        description += other->get_name();
        first = false;
    }
    description += ")";
    return description;
}

}  // namespace vantrel
