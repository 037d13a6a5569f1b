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

#include "FilePermissionScopes.h"

namespace vantrel::test {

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

}  // namespace vantrel::test
