#pragma once
// docs/validation.md as the tests read it: its tables, the checks written
// beside its statements in HTML comments ("<!-- check ... -->") and the
// generated set of runs that those checks name ("<!-- runs: N conditions,
// seed S -->").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test {

std::string ReadValidationNote();

// The text of every "<!-- check ... -->", after "check ".
std::vector<std::string> NoteChecks(const std::string& note);

struct GeneratedSet {
    long count = 0;
    std::uint64_t seed = 0;
};
std::optional<GeneratedSet> NoteGeneratedSet(const std::string& note);

// The tables of the section under the heading line `heading` (up to the next
// heading of its level or above), each as its rows of trimmed cells, the
// heading row and the separator left out.
using NoteTable = std::vector<std::vector<std::string>>;
std::vector<NoteTable> NoteTables(const std::string& note, const std::string& heading);

}  // namespace vantrel::test
