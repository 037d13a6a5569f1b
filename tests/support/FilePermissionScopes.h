#pragma once
// Scopes in which file permissions refuse what a run asks, each undone when
// it ends.
#include <sys/stat.h>
#include <unistd.h>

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

// Files created while the scope lasts come without write permission (the
// creation mask takes it away). The phase of a run that creates its report
// holds the new file open and writes it; every later phase that opens the
// file again to append is refused, as when another program takes the right
// to write away between the phases. As root the scope also takes an
// ordinary user's identity; Available() is false when it cannot.
class ReadOnlyNewFilesScope {
public:
    ReadOnlyNewFilesScope() : previousMask_(::umask(0222)) {}
    ~ReadOnlyNewFilesScope() { ::umask(previousMask_); }
    ReadOnlyNewFilesScope(const ReadOnlyNewFilesScope&) = delete;
    ReadOnlyNewFilesScope& operator=(const ReadOnlyNewFilesScope&) = delete;

    bool Available() const { return user_.Available(); }

private:
    OrdinaryUserScope user_;  // taken before the mask is set, given back after
    mode_t previousMask_;
};

}  // namespace vantrel::test
