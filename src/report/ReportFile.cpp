#include "report/ReportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/RunError.h"

namespace vantrel {

std::string IoErrorMessage(int errorNumber) {
    // The messages name the meaning of the error; the numbers of the
    // operating system differ, so they are mapped by meaning.
    switch (errorNumber) {
        case ENOENT: return "ファイルが見つかりません";
        case ENOTDIR:
        case ENAMETOOLONG: return "ファイル名の指定が間違っています";
        case EMFILE:
        case ENFILE: return "オープンしたファイルが多すぎます";
        case EACCES:
        case EPERM:
        case EROFS: return "ファイルへのアクセスが拒否されました";
        default: return "I/O エラー (" + std::to_string(errorNumber) + ")";
    }
}

ReportFile::~ReportFile() {
    // Reached with the file open only when an error ends the phase. Rows
    // written before a floating-point fault still reach the file; after a
    // write error the buffer is already empty.
    if (fd_ < 0) return;
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
        if (n <= 0 && !(n < 0 && errno == EINTR)) break;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    ::close(fd_);
}

bool ReportFile::Open(const std::string& name, Mode mode) {
    if (name.empty()) return false;
    // The system would read the name only up to a NUL and open another file.
    if (name.find('\0') != std::string::npos) return false;
    const int flags = mode == Mode::Create ? (O_WRONLY | O_CREAT | O_TRUNC) : (O_WRONLY | O_APPEND);
    // A pipe without a reader, or a device that is not ready, would hold
    // the run for ever: it counts as a file that cannot be opened.
    do {
        fd_ = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd_ < 0 && errno == EINTR);
    used_ = 0;
    if (fd_ < 0) return false;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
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
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, text + done, size - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            const int error = n < 0 ? errno : EIO;
            throw RunError(IoErrorMessage(error));
        }
        done += static_cast<std::size_t>(n);
    }
}

void ReportFile::Close() {
    Flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        throw RunError(IoErrorMessage(errno));
    }
}

}  // namespace vantrel
