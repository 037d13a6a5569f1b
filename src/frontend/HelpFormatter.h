#pragma once
#include <CLI/CLI.hpp>

namespace vantrel {

// CLI11's help with the options that exclude one another said at the end
// of the description ("… (not with --gap)") instead of after the option's
// name, where a short name let "Excludes: --gap" run into the description.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};

}  // namespace vantrel
