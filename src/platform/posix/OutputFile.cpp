#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/StandardStreams.h"

namespace vantrel::platform {

namespace {
thread_local int lastOpenError = 0;
}  // namespace

int LastOpenError() { return lastOpenError; }

FileHandle OpenOutputFile(const std::string& name, OpenMode mode) {
    // A reader of a pipe that goes away must fail the write, not end the
    // program (a window would vanish without a word).
    static std::once_flag brokenPipesIgnored;
    std::call_once(brokenPipesIgnored, IgnoreBrokenPipes);
    // Not emptied at the open: only once the lock is held, so that a file
    // another run is writing stays as it is.
    const int flags = mode == OpenMode::Create ? (O_WRONLY | O_CREAT) : (O_WRONLY | O_APPEND);
    // A pipe without a reader, or a device that is not ready, would hold
    // the run for ever: it counts as a file that cannot be opened.
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        lastOpenError = errno;
        return NoFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    // Another run writing the same file: refused. A file system without
    // locks does not stop the run. A device (/dev/null, /dev/full, a
    // terminal) is one for the whole machine and holds no report to tear:
    // every program may write it at once.
    const bool device = known && S_ISCHR(status.st_mode);
    int locked = 0;
    while (!device && (locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK) {
        lastOpenError = errno;
        ::close(fd);
        return NoFile;
    }
    if (mode == OpenMode::Create) {
        // Only a regular file has a length to empty (not a pipe or /dev/full).
        if (known && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) {
            lastOpenError = errno;
            ::close(fd);
            return NoFile;
        }
    }
    return fd;
}

FileHandle StandardOutputHandle() { return STDOUT_FILENO; }

int TruncateOutputFile(FileHandle file, std::uint64_t size) {
    const int fd = static_cast<int>(file);
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return errno;
    if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) return errno;
    return 0;
}

bool IsHeldByAnotherWriter(int errorCode) { return errorCode == EWOULDBLOCK; }

int WriteOutputFile(FileHandle file, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(static_cast<int>(file), data + done, size - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return n < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int CloseOutputFile(FileHandle file) {
    // After EINTR the descriptor is gone all the same on Linux.
    if (::close(static_cast<int>(file)) != 0 && errno != EINTR) return errno;
    return 0;
}

std::FILE* OpenOutputStream(const std::string& name) {
    std::FILE* stream = std::fopen(name.c_str(), "wb");
    if (stream == nullptr) lastOpenError = errno;
    return stream;
}

}  // namespace vantrel::platform
