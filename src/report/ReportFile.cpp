#include "report/ReportFile.h"

#include <algorithm>
#include <cstring>

#include "model/RunError.h"


namespace vantrel {

ReportFile::~ReportFile() {
    // Reached with the file open only when an error ends the phase. Rows
    // written before a floating-point fault still reach the file; after a
    // write error the buffer is already empty.
    if (file_ == platform::NoFile) return;
    platform::WriteOutputFile(file_, buffer_, used_);
    if (owned_) platform::CloseOutputFile(file_);
}

bool ReportFile::Open(const std::string& name, Mode mode, const ReportHold* hold, int* openError) {
    if (name.empty()) return false;
    // The system would read the name only up to a NUL and open another file.
    if (name.find('\0') != std::string::npos) return false;
    used_ = 0;
    if (hold != nullptr && hold->IsStandardOutput()) {
        file_ = hold->Handle();
        owned_ = false;
        return true;
    }
    const platform::OpenMode openMode = mode == Mode::Create ? platform::OpenMode::Create
                                                             : platform::OpenMode::Append;
    file_ = hold != nullptr && hold->Held() ? platform::OpenHeldOutputFile(hold->Handle(), name, openMode, openError)
                                            : platform::OpenOutputFile(name, openMode, openError);
    owned_ = file_ != platform::NoFile;
    return owned_;
}

void ReportFile::WriteLine(std::string_view line) {
    if (line.size() + 2 > sizeof buffer_ - used_) Flush();
    if (line.size() + 2 > sizeof buffer_) {
        // A row wider than the buffer goes out in pieces.
        while (!line.empty()) {
            const std::size_t n = std::min(line.size(), sizeof buffer_ - used_);
            std::memcpy(buffer_ + used_, line.data(), n);
            used_ += n;
            line.remove_prefix(n);
            if (used_ == sizeof buffer_) Flush();
        }
    } else {
        std::memcpy(buffer_ + used_, line.data(), line.size());
        used_ += line.size();
    }
    if (sizeof buffer_ - used_ < 2) Flush();
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
}

void ReportFile::WriteLines(std::string_view lines) {
    Flush();
    WriteAll(lines.data(), lines.size());
}

void ReportFile::Flush() {
    const std::size_t used = used_;
    used_ = 0;
    WriteAll(buffer_, used);
}

void ReportFile::WriteAll(const char* text, std::size_t size) {
    const int error = platform::WriteOutputFile(file_, text, size);
    if (error != 0) throw RunError(IoErrorMessage(error), error);
}

void ReportFile::Close() {
    Flush();
    const platform::FileHandle file = file_;
    file_ = platform::NoFile;
    if (!owned_) return;
    const int error = platform::CloseOutputFile(file);
    if (error != 0) throw RunError(IoErrorMessage(error), error);
}

}  // namespace vantrel
