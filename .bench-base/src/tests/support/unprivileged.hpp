// tests/support/unprivileged.hpp - running a child as a user whom file permissions stop.
// The tests' own user is one, unless the tests run as root, whom no permission stops: then
// the child becomes "nobody".
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace test_support {

inline constexpr uid_t nobody_id = 65534;

// In a forked child (async-signal-safe calls only): drops root's rights for good; true when
// the child is now a user without them.
inline bool become_unprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody_id) == 0 &&
           ::setuid(nobody_id) == 0 && ::geteuid() != 0;
}

}  // namespace test_support
