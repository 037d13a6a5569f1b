#include "report/ReportHold.h"

namespace vantrel {

ReportHold::~ReportHold() {
    // Nothing is written through the hold, so closing it can lose nothing.
    if (file_ != platform::NoFile && !standardOutput_) platform::CloseOutputFile(file_);
}

void ReportHold::TakeStandardOutput() {
    file_ = platform::StandardOutputHandle();
    standardOutput_ = true;
}

bool ReportHold::Take(const std::string& path) {
    if (path.empty()) return false;
    // The system would read the name only up to a NUL and hold another file.
    if (path.find('\0') != std::string::npos) return false;
    file_ = platform::HoldOutputFile(path, &openError_);
    return file_ != platform::NoFile;
}

}  // namespace vantrel
