// The one write-everything loop of the console library: the screen, the failure message and
// the results file all go through it.
#include <unistd.h>

#include <cerrno>

#include "console/console.hpp"

namespace console {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // Nothing taken and no reason given: trying again could loop for ever.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace console
