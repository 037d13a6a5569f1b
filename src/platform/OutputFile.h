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

// NoFile when the file cannot be opened, whatever the reason. The name is
// UTF-8 text.
FileHandle OpenOutputFile(const std::string& name, OpenMode mode);

// The operating system's error code of this thread's last failed
// OpenOutputFile or OpenOutputStream (errno, or GetLastError on Windows),
// kept apart so that writing the program's message does not lose it.
int LastOpenError();

// Writes every byte. 0 when done, otherwise the operating system's error
// code (errno on POSIX systems, GetLastError on Windows).
int WriteOutputFile(FileHandle file, const char* data, std::size_t size);

// 0, or the operating system's error code; the handle is released either way.
int CloseOutputFile(FileHandle file);

// A C stream written in binary ("wb"), for the CSV files; null when the file
// cannot be created. The name is UTF-8 text.
std::FILE* OpenOutputStream(const std::string& name);

}  // namespace vantrel::platform
