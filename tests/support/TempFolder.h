#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace vantrel::test {

// A fresh folder for one test, made the current directory while the test
// runs and removed afterwards.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/vantrel-test-XXXXXX";
        path_ = ::mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

inline int CountLines(const std::string& text) {
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

// The first `count` lines of a report, each with its CR LF.
inline std::string FirstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        end = text.find("\r\n", end);
        if (end == std::string::npos) return text;
        end += 2;
    }
    return text.substr(0, end);
}

// "" when two reports are equal, else the first line where they part, so
// that a mismatch of two long reports reads in one line.
inline std::string FirstDifference(const std::string& actual, const std::string& expected) {
    if (actual == expected) return "";
    std::size_t start = 0;
    int line = 1;
    for (;;) {
        const std::size_t a = actual.find("\r\n", start);
        const std::size_t e = expected.find("\r\n", start);
        const std::string got = actual.substr(start, a == std::string::npos ? std::string::npos : a + 2 - start);
        const std::string want = expected.substr(start, e == std::string::npos ? std::string::npos : e + 2 - start);
        if (got != want || a == std::string::npos || e == std::string::npos) {
            return "line " + std::to_string(line) + ": [" + got + "] expected [" + want + "]";
        }
        start = a + 2;
        ++line;
    }
}

inline std::string TestData(const std::string& name) {
    return ReadBytes(std::filesystem::path(VANTREL_TEST_DATA_DIR) / name);
}

}  // namespace vantrel::test
