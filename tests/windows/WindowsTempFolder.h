/*
 * Gives each Windows test its own working directory and reads files back as raw bytes; the current
 * directory belongs to the whole process, so these objects must not overlap across threads.
 */
#pragma once
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vantrel::test {

// A fresh folder for one test, made the current directory while the test
// runs and removed afterwards.
class WindowsTempFolder {
public:
    WindowsTempFolder() {
        static int serial = 0;
        // The process id separates test programs running at once, the serial the folders within
        // one: process 40's second folder ends in "40-2".
        path_ = std::filesystem::temp_directory_path() /
                ("vantrel-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~WindowsTempFolder() {
        std::error_code ignored;
        // Leaves the folder first, because Windows does not delete a process's current directory.
        std::filesystem::current_path(previous_, ignored);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            // Clears read-only attributes set by a test, which could otherwise block the removal.
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode keeps "\r\n" intact; a file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vantrel::test
