#pragma once
#include <string>

#include "platform/OutputFile.h"

namespace vantrel {

// A run's claim on its report from before the first writing phase to after
// the last: the file stays open and locked against other writers for as
// long as the hold lives, while each phase still opens and closes the file
// on its own (ReportFile), so that other programs can read the finished
// phases while the solver runs. A second run on the same file cannot take
// the hold and leaves the first run's report as it is.
class ReportHold {
public:
    ReportHold() = default;
    ~ReportHold();
    ReportHold(const ReportHold&) = delete;
    ReportHold& operator=(const ReportHold&) = delete;

    // False when the file cannot be held (OpenError says why, where the
    // system does): a missing folder, no right to write, a folder of that
    // name, a named pipe, a file another run holds, an empty name or one
    // with a NUL.
    bool Take(const std::string& path);
    // The operating system's error code of a Take that failed; 0 when the
    // system gave none.
    int OpenError() const { return openError_; }
    // Standard output instead of a file: the phases write it one after
    // another and leave it open; nothing else is held.
    void TakeStandardOutput();

    bool IsStandardOutput() const { return standardOutput_; }

    bool Held() const { return file_ != platform::NoFile; }
    platform::FileHandle Handle() const { return file_; }

private:
    platform::FileHandle file_ = platform::NoFile;
    bool standardOutput_ = false;
    int openError_ = 0;
};

}  // namespace vantrel
