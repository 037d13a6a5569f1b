#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// The report's name may hold at most this many characters.
inline constexpr std::size_t MaxReportNameLength = 259;

// The characters of a typed name: each valid UTF-8 sequence once, and each
// byte that belongs to none on its own.
std::size_t ReportNameLength(std::string_view typedName);

// Whether a typed report name keeps to MaxReportNameLength characters.
bool ReportNameFits(std::string_view typedName);

// Where a run writes its report: the path handed to the system (a relative
// one resolves against the process's current directory), and whether the
// name the user typed is one a report may take. A name that does not fit
// makes the report one that cannot be created.
struct ReportTarget {
    std::string path;
    bool nameFits = true;
    // The report goes to the process's standard output (the command
    // line's "-o -"); `path` is then only its name in messages.
    bool standardOutput = false;

    static ReportTarget StandardOutput() { return {"standard output", true, true}; }

    // The typed name is the path: ReportTarget::Named("result.txt").
    static ReportTarget Named(std::string typedName) {
        const bool fits = ReportNameFits(typedName);
        return {std::move(typedName), fits};
    }
};

}  // namespace vantrel
