#include "platform/OutputFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/windows/WideText.h"

namespace vantrel::platform {

namespace {

// Where a caller that asks for no error code has it written.
int& ErrorOf(int* error, int& unused) { return error != nullptr ? *error : unused; }

}  // namespace

FileHandle OpenOutputFile(const std::string& name, OpenMode mode, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    const std::optional<std::wstring> wide = WideFromUtf8(name);
    if (!wide) {
        error = ERROR_INVALID_NAME;
        return NoFile;
    }
    // Others may read the report while a phase writes it, but not write it.
    // A folder of that name, a read-only file or a missing folder fail here;
    // the handle is not inherited by other programs.
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(GetLastError());
        return NoFile;
    }
    if (mode == OpenMode::Append) {
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(file, start, nullptr, FILE_END)) {
            error = static_cast<int>(GetLastError());
            CloseHandle(file);
            return NoFile;
        }
    }
    return reinterpret_cast<FileHandle>(file);
}

namespace {

// The code an open gives for a named pipe that a report may not take.
constexpr int NamedPipeRefused = ERROR_BAD_PIPE;

}  // namespace

FileHandle HoldOutputFile(const std::string& name, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    const std::optional<std::wstring> wide = WideFromUtf8(name);
    if (!wide) {
        error = ERROR_INVALID_NAME;
        return NoFile;
    }
    // Without write or delete sharing no other program may write, rename
    // or delete the file until the run ends; readers are let in. Created
    // when missing, emptied only by the first phase.
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(GetLastError());
        return NoFile;
    }
    // Each phase would reopen a pipe: its reader would get the first only.
    if (GetFileType(file) == FILE_TYPE_PIPE) {
        CloseHandle(file);
        error = NamedPipeRefused;
        return NoFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

FileHandle OpenHeldOutputFile(FileHandle hold, const std::string&, OpenMode mode, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    // The hold shares no writing, so a second handle by name would be
    // refused as another run's is: each phase writes through a handle of
    // its own onto the held file, which no one can have renamed or removed.
    HANDLE file = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(hold), GetCurrentProcess(), &file, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        error = static_cast<int>(GetLastError());
        return NoFile;
    }
    LARGE_INTEGER start{};
    bool placed;
    if (mode == OpenMode::Create) {
        // Only a file on a disk has a length to empty (not NUL or a console).
        placed = GetFileType(file) != FILE_TYPE_DISK ||
                 (SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    } else {
        placed = SetFilePointerEx(file, start, nullptr, FILE_END) || GetFileType(file) != FILE_TYPE_DISK;
    }
    if (!placed) {
        error = static_cast<int>(GetLastError());
        CloseHandle(file);
        return NoFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

FileHandle StandardOutputHandle() { return reinterpret_cast<FileHandle>(GetStdHandle(STD_OUTPUT_HANDLE)); }

int TruncateOutputFile(FileHandle file, std::uint64_t size) {
    const HANDLE handle = reinterpret_cast<HANDLE>(file);
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) {
        return static_cast<int>(GetLastError());
    }
    return 0;
}

bool IsHeldByAnotherWriter(int errorCode) { return errorCode == ERROR_SHARING_VIOLATION; }

bool IsNamedPipe(int errorCode) { return errorCode == NamedPipeRefused; }

int WriteOutputFile(FileHandle file, const char* data, std::size_t size) {
    const HANDLE handle = reinterpret_cast<HANDLE>(file);
    std::size_t done = 0;
    while (done < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, data + done, chunk, &written, nullptr)) return static_cast<int>(GetLastError());
        // A device that takes nothing without failing would hold the run
        // for ever; it counts as a device that cannot be written.
        if (written == 0) return ERROR_WRITE_FAULT;
        done += written;
    }
    return 0;
}

int CloseOutputFile(FileHandle file) {
    if (!CloseHandle(reinterpret_cast<HANDLE>(file))) return static_cast<int>(GetLastError());
    return 0;
}

std::FILE* OpenOutputStream(const std::string& name, int* openError) {
    int unused = 0;
    int& error = ErrorOf(openError, unused);
    const std::optional<std::wstring> wide = WideFromUtf8(name);
    if (!wide || wide->empty()) {
        error = ERROR_INVALID_NAME;
        return nullptr;
    }
    std::FILE* stream = _wfopen(wide->c_str(), L"wb");
    if (stream == nullptr) error = static_cast<int>(_doserrno != 0 ? _doserrno : ERROR_OPEN_FAILED);
    return stream;
}

}  // namespace vantrel::platform
