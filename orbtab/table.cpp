#include "orbtab/table.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orbtab {

namespace {

struct Column {
    int width;
    int decimals;
};
constexpr Column jd_column{14, 7};
constexpr Column angle_column{7, 3};
constexpr Column distance_column{10, 4};

char* put(char* out, double value, Column column) {
    return out + console::format_fixed(out, value, column.width, column.decimals);
}

}  // namespace

std::size_t format_line(char* out, double jd, const astro::Ephemeris& place) {
    char* end = put(out, jd, jd_column);
    *end++ = ' ';
    end = put(end, place.right_ascension, angle_column);
    *end++ = ' ';
    end = put(end, place.declination, angle_column);
    *end++ = ' ';
    end = put(end, place.earth_distance, distance_column);
    *end++ = ' ';
    end = put(end, place.sun_distance, distance_column);
    *end++ = '\r';
    *end++ = '\n';
    return static_cast<std::size_t>(end - out);
}

ResultsFile::ResultsFile()
    : fd_(::open(results_file_name.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    if (fd_ < 0) console::fail(errno, "creating orbtab1.rez");
}

void ResultsFile::write(std::string_view text) {
    if (text.size() > sizeof buffer_ - used_) drain();
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
}

void ResultsFile::drain() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) console::fail(console::write_failed, "writing orbtab1.rez");
        done += static_cast<std::size_t>(n);
    }
    used_ = 0;
}

void ResultsFile::close() {
    drain();
    if (::close(fd_) != 0) console::fail(console::write_failed, "closing orbtab1.rez");
}

}  // namespace orbtab
