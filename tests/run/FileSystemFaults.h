#pragma once
// Ways to make the file system misbehave for one test, each undone when its
// scope ends.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::test {

// Permissions do not bite the superuser. Running as root, the scope takes
// the effective identity of an ordinary user, so that a read-only folder or
// file refuses writes as it would for anyone else. Available() is false
// when that identity cannot be taken.
class OrdinaryUserScope {
public:
    OrdinaryUserScope() {
        if (::geteuid() != 0) {
            available_ = true;
            return;
        }
        // Group first: once the user is no longer root, it cannot change.
        constexpr uid_t Nobody = 65534;
        if (::setegid(Nobody) != 0) return;
        if (::seteuid(Nobody) != 0) {
            (void)!::setegid(0);
            return;
        }
        switched_ = true;
        available_ = true;
    }
    ~OrdinaryUserScope() {
        if (!switched_) return;
        (void)!::seteuid(0);
        (void)!::setegid(0);
    }
    OrdinaryUserScope(const OrdinaryUserScope&) = delete;
    OrdinaryUserScope& operator=(const OrdinaryUserScope&) = delete;

    bool Available() const { return available_; }

private:
    bool switched_ = false;
    bool available_ = false;
};

// A device that fills up after `bytes` bytes of any file this process
// writes: writes beyond the limit fail with EFBIG. The signal that would
// end the process instead is ignored while the scope lasts.
class FileSizeLimitScope {
public:
    explicit FileSizeLimitScope(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimitScope() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimitScope(const FileSizeLimitScope&) = delete;
    FileSizeLimitScope& operator=(const FileSizeLimitScope&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Lets the process hold only `headroom` more open files than it holds now,
// so that a leaked descriptor soon shows as a file that cannot be opened.
class OpenFileLimitScope {
public:
    explicit OpenFileLimitScope(rlim_t headroom) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = HighestOpenDescriptor() + 1 + headroom;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~OpenFileLimitScope() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    OpenFileLimitScope(const OpenFileLimitScope&) = delete;
    OpenFileLimitScope& operator=(const OpenFileLimitScope&) = delete;

    static rlim_t HighestOpenDescriptor() {
        rlim_t highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            highest = std::max<rlim_t>(highest, std::stoul(entry.path().filename().string()));
        }
        return highest;
    }

private:
    rlimit saved_{};
};

inline int OpenDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Every path under a folder, sorted, to show that nothing appeared or went.
inline std::vector<std::string> FolderContents(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        paths.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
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

}  // namespace vantrel::test
