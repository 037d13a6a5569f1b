/*
 * Sends blocks of rows to a platform handle and counts the bytes that went out whole, so that a
 * failed write to a file can be cut back to that count. Open comes first and settles whether the
 * handle is owned. Only an owned handle is truncated or closed; standard output is left open.
 */
#include "report/CsvFile.h"

#include "platform/SystemErrorText.h"

namespace vantrel {

CsvFile::~CsvFile() {
    if (owned_ && file_ != platform::NoFile) platform::CloseOutputFile(file_);
}

bool CsvFile::Open(const std::string& name) {
    if (name == "-") {
        name_ = "standard output";
        file_ = platform::StandardOutputHandle();
        owned_ = false;
        return true;
    }
    name_ = name;
    emptyName_ = name.empty() || name.find('\0') != std::string::npos;
    if (emptyName_) return false;
    file_ = platform::OpenOutputFile(name, platform::OpenMode::Create, &openError_);
    owned_ = file_ != platform::NoFile;
    return owned_;
}

int CsvFile::Write(std::string_view rows) {
    const int error = platform::WriteOutputFile(file_, rows.data(), rows.size());
    if (error == 0) {
        written_ += rows.size();
    } else if (owned_) {
        // Standard output may be a pipe: only a file is cut back.
        platform::TruncateOutputFile(file_, written_);
    }
    return error;
}

int CsvFile::Close() {
    if (!owned_) return 0;
    // Ownership is given up before the close, so the destructor does not close the handle a second
    // time, even when this close returns an error.
    owned_ = false;
    const platform::FileHandle file = file_;
    file_ = platform::NoFile;
    return platform::CloseOutputFile(file);
}

std::string CsvFile::OpenError() const {
    if (emptyName_) return "the name is empty";
    if (platform::IsHeldByAnotherWriter(openError_)) return "another run is writing it";
    return SystemErrorDescription(openError_);
}

}  // namespace vantrel
