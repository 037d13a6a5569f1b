#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TempFolder.h"

extern char** environ;

namespace vantrel::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program as a user would, in the current directory, and collects
// its exit code and both output streams (through files, so that neither
// pipe can fill up and stall it). With `standardOutput` the program writes
// its output there instead (a pipe, /dev/full), and `out` stays empty.
// Signals start with their default actions, as from a shell, whatever this
// process ignores.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& extraEnvironment = {}, int standardOutput = -1) {
    char outName[] = "/tmp/vantrel-out-XXXXXX";
    char errName[] = "/tmp/vantrel-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, standardOutput >= 0 ? standardOutput : outFd, 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    // An extra entry replaces the caller's of the same name: the program
    // would read the first of two.
    auto named = [](const std::string& entry, const std::string& other) {
        const std::size_t equals = other.find('=');
        return equals != std::string::npos && entry.compare(0, equals + 1, other, 0, equals + 1) == 0;
    };
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& extra : extraEnvironment) replaced = replaced || named(*e, extra);
        if (!replaced) envStore.emplace_back(*e);
    }
    envStore.insert(envStore.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ProcessResult result;
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(outFd);
    ::close(errFd);
    result.out = ReadBytes(outName);
    result.err = ReadBytes(errName);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}

}  // namespace vantrel::test
