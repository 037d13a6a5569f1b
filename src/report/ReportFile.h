#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"
#include "report/ReportHold.h"

namespace vantrel {

// The report's text file for one writing phase: opened, written line by line
// with CR LF, closed. Opening reports failure; a write or close error throws
// RunError with the message the error box shows and the system's code.
class ReportFile {
public:
    enum class Mode { Create, Append };

    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // False when the file cannot be opened: a missing folder, a refused or
    // empty name, no right to write, a folder of that name, a pipe without
    // a reader, a file gone before an append.
    // Under the run's `hold` of the same file, that hold does not count as
    // another writer's. `openError`, when given, receives the system's
    // error code of an open that failed.
    bool Open(const std::string& name, Mode mode, const ReportHold* hold = nullptr, int* openError = nullptr);
    void WriteLine(std::string_view line);
    // Lines already laid out, each with its CR LF, written as they stand.
    void WriteLines(std::string_view lines);
    void Close();

private:
    void Flush();
    void WriteAll(const char* text, std::size_t size);

    platform::FileHandle file_ = platform::NoFile;
    bool owned_ = false;  // not standard output, which stays open
    std::size_t used_ = 0;
    char buffer_[16384];
};

}  // namespace vantrel
