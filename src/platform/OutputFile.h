#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vantrel::platform {

// The operating system's own handle of a file open for writing: the report
// is written through it without the C library's buffering, so that each
// phase's bytes are on their way when the phase closes the file.
using FileHandle = std::intptr_t;
inline constexpr FileHandle NoFile = -1;

enum class OpenMode {
    Create,  // a new file, or an existing one emptied
    Append,  // an existing file, written at its end
};

// NoFile when the file cannot be opened, whatever the reason, with the
// operating system's error code (errno, or GetLastError on Windows) in
// `error` when given. The name is UTF-8 text. A pipe without a reader is refused at once. The file is held
// against other writers while it is open (an exclusive advisory lock on
// POSIX systems, no write sharing on Windows): a file that another run
// holds counts as one that cannot be opened, and is left as it is.
FileHandle OpenOutputFile(const std::string& name, OpenMode mode, int* error = nullptr);

// A report's hold: the file opened for the whole of a run (created when it
// is missing, nothing emptied) and held against other writers as
// OpenOutputFile holds it, so that no other run writes between the run's
// phases. NoFile, with the error code as OpenOutputFile gives it, when it
// cannot be held; a named pipe is refused (IsNamedPipe), since each phase
// would reopen it. Released by CloseOutputFile.
FileHandle HoldOutputFile(const std::string& name, int* error = nullptr);

// One writing phase's handle of a file the run holds (`hold`, from
// HoldOutputFile on the same name): opened as OpenOutputFile opens it,
// except that the run's own hold does not refuse it. Other programs can
// read the file between the phases.
FileHandle OpenHeldOutputFile(FileHandle hold, const std::string& name, OpenMode mode, int* error = nullptr);

// The handle of standard output, written like a file (never closed here).
FileHandle StandardOutputHandle();

// Cuts the file back to `size` bytes and continues writing there; 0, or
// the system's error code (a pipe or device cannot be cut).
int TruncateOutputFile(FileHandle file, std::uint64_t size);

// Writes every byte. 0 when done, otherwise the operating system's error
// code (errno on POSIX systems, GetLastError on Windows).
int WriteOutputFile(FileHandle file, const char* data, std::size_t size);

// 0, or the operating system's error code; the handle is released either way.
int CloseOutputFile(FileHandle file);

// A C stream written in binary ("wb"); null when the file cannot be
// created, with the error code in `error` when given. The name is UTF-8
// text.
std::FILE* OpenOutputStream(const std::string& name, int* error = nullptr);

// The error code of an open refused because another writer holds the file.
bool IsHeldByAnotherWriter(int errorCode);

// The error code of HoldOutputFile refusing a named pipe.
bool IsNamedPipe(int errorCode);

}  // namespace vantrel::platform
