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

// The code an open gives for a named pipe that a report may not take.
constexpr int NamedPipeRefused = ESPIPE;

// A pipe without a reader, or a device that is not ready, would hold the
// run for ever: it counts as a file that cannot be opened. The descriptor
// writes blocking afterwards.
int OpenWithoutWaiting(const std::string& name, int flags, int& error) {
    // A reader of a pipe that goes away must fail the write, not end the
    // program (a window would vanish without a word).
    static std::once_flag brokenPipesIgnored;
    std::call_once(brokenPipesIgnored, IgnoreBrokenPipes);
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Another run writing the same file: refused. A file system without locks
// does not stop the run. A device (/dev/null, /dev/full, a terminal) is
// one for the whole machine and holds no report to tear: every program may
// write it at once. False, with the descriptor closed, when refused.
bool LockAgainstOtherWriters(int fd, bool device, int& error) {
    if (device) return true;
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK) {
        error = errno;
        ::close(fd);
        return false;
    }
    return true;
}

// Empties a file opened to be created; only a regular file has a length
// to empty (not a pipe or /dev/full). False, with the descriptor closed,
// when that fails.
bool EmptyForCreate(int fd, bool known, const struct stat& status, int& error) {
    if (known && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) {
        error = errno;
        ::close(fd);
        return false;
    }
    return true;
}

int FlagsOf(OpenMode mode) { return mode == OpenMode::Create ? (O_WRONLY | O_CREAT) : (O_WRONLY | O_APPEND); }

bool IsPipe(const struct stat& status) { return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode); }

// Where a caller that asks for no error code has it written.
int& ErrorOf(int* error, int& unused) { return error != nullptr ? *error : unused; }

}  // namespace

FileHandle OpenOutputFile(const std::string& name, OpenMode mode, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    // Not emptied at the open: only once the lock is held, so that a file
    // another run is writing stays as it is.
    const int fd = OpenWithoutWaiting(name, FlagsOf(mode), error);
    if (fd < 0) return NoFile;
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    if (!LockAgainstOtherWriters(fd, known && S_ISCHR(status.st_mode), error)) return NoFile;
    if (mode == OpenMode::Create && !EmptyForCreate(fd, known, status, error)) return NoFile;
    return fd;
}

FileHandle HoldOutputFile(const std::string& name, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    // A named pipe is refused before it is opened, reader or not: opening
    // its writing end would wake or wait for a reader that then gets only
    // the first phase.
    struct stat named {};
    if (::stat(name.c_str(), &named) == 0 && IsPipe(named)) {
        error = NamedPipeRefused;
        return NoFile;
    }
    const int fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT, error);
    if (fd < 0) return NoFile;
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    if (known && IsPipe(status)) {
        error = NamedPipeRefused;
        ::close(fd);
        return NoFile;
    }
    if (!LockAgainstOtherWriters(fd, known && S_ISCHR(status.st_mode), error)) return NoFile;
    return fd;
}

FileHandle OpenHeldOutputFile(FileHandle hold, const std::string& name, OpenMode mode, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    if (mode == OpenMode::Create) {
        // The hold's own open is the one that created the file or found it
        // writable, as the first phase's open would have: the phase writes
        // through a copy of it (a new file made read-only by the umask can
        // be written once, as before), from the start of the emptied file.
        const int fd = ::fcntl(static_cast<int>(hold), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            return NoFile;
        }
        struct stat status {};
        const bool known = ::fstat(fd, &status) == 0;
        if (!EmptyForCreate(fd, known, status, error)) return NoFile;
        if (known && S_ISREG(status.st_mode)) ::lseek(fd, 0, SEEK_SET);
        return fd;
    }
    const int fd = OpenWithoutWaiting(name, FlagsOf(mode), error);
    if (fd < 0) return NoFile;
    struct stat status {};
    struct stat held {};
    const bool known = ::fstat(fd, &status) == 0;
    // The run's own hold covers the file it holds; a file put in its place
    // since then is locked like any other.
    const bool sameFile = known && ::fstat(static_cast<int>(hold), &held) == 0 && status.st_dev == held.st_dev &&
                          status.st_ino == held.st_ino;
    if (!sameFile && !LockAgainstOtherWriters(fd, known && S_ISCHR(status.st_mode), error)) return NoFile;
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

bool IsNamedPipe(int errorCode) { return errorCode == NamedPipeRefused; }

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

std::FILE* OpenOutputStream(const std::string& name, int* openError) {
    std::FILE* stream = std::fopen(name.c_str(), "wb");
    if (stream == nullptr && openError != nullptr) *openError = errno;
    return stream;
}

}  // namespace vantrel::platform
