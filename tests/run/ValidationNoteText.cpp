/*
 * Turns the validation note into data the tests can compare with their runs: regular expressions
 * pull checks and the run set out of HTML comments, and a line scan collects table cells. Each
 * extractor works on the note's text passed in and keeps nothing between calls but its constant
 * pattern.
 */
#include "ValidationNoteText.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace vantrel::test {

std::string ReadValidationNote() {
    std::ifstream in(VANTREL_VALIDATION_NOTE, std::ios::binary);
    std::ostringstream text;
    // A file that does not open yields an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> NoteChecks(const std::string& note) {
    // The class [\s\S] also crosses line breaks, and the lazy *? stops at the first closing mark,
    // keeping neighbouring comments apart.
    static const std::regex comment(R"(<!--\s*check\s+([\s\S]*?)-->)");
    std::vector<std::string> checks;
    for (std::sregex_iterator it(note.begin(), note.end(), comment), end; it != end; ++it) {
        std::string text = (*it)[1];
        for (char& c : text) {
            if (c == '\n') c = ' ';
        }
        checks.push_back(text);
    }
    return checks;
}

std::optional<GeneratedSet> NoteGeneratedSet(const std::string& note) {
    static const std::regex comment(R"(<!--\s*runs:\s*(\d+) conditions, seed (\d+)\s*-->)");
    std::smatch m;
    if (!std::regex_search(note, m, comment)) return std::nullopt;
    return GeneratedSet{std::stol(m[1]), std::stoull(m[2])};
}

namespace {

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    // Dropping the leading bar avoids an empty first cell: "| 5 | 60 |" gives "5" and "60".
    std::istringstream in(line.substr(1));
    while (std::getline(in, cell, '|')) {
        const std::size_t first = cell.find_first_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    return cells;
}

int HeadingLevel(const std::string& line) {
    const std::size_t hashes = line.find_first_not_of('#');
    // "## A" gives 2; "##A" gives 0.
    return hashes != std::string::npos && hashes > 0 && line[hashes] == ' ' ? static_cast<int>(hashes) : 0;
}

}  // namespace

std::vector<NoteTable> NoteTables(const std::string& note, const std::string& heading) {
    std::vector<NoteTable> tables;
    std::istringstream in(note);
    std::string line;
    bool inside = false, inTable = false;
    int level = 0, rowInTable = 0;
    while (std::getline(in, line)) {
        const int lineLevel = HeadingLevel(line);
        // Under a level 2 heading, level 3 lines stay inside; the next level 1 or 2 ends the
        // section.
        if (inside && lineLevel > 0 && lineLevel <= level) break;
        if (line == heading) {
            inside = true;
            level = lineLevel;
            continue;
        }
        if (!inside) continue;
        if (line.rfind('|', 0) != 0) {
            inTable = false;
            continue;
        }
        if (!inTable) {
            tables.emplace_back();
            inTable = true;
            rowInTable = 0;
        }
        if (rowInTable++ >= 2) tables.back().push_back(Cells(line));
    }
    return tables;
}

}  // namespace vantrel::test
