#include "orbtab/table.hpp"

#include <algorithm>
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

console::Failure ResultsFile::failure(int code, std::string_view doing) const {
    return console::Failure{code, std::string(doing) + " " + path_};
}

ResultsFile::~ResultsFile() {
    if (fd_ >= 0) ::close(fd_);
}

console::Failed ResultsFile::open() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return failure(errno, "creating");
    return std::nullopt;
}

console::Failed ResultsFile::write(std::string_view text) {
    if (text.size() > sizeof buffer_ - used_) {
        if (console::Failed failed = drain()) return failed;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    return std::nullopt;
}

console::Failed ResultsFile::drain() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failure(console::write_failed, "writing");
        done += static_cast<std::size_t>(n);
    }
    used_ = 0;
    return std::nullopt;
}

console::Failed ResultsFile::close() {
    console::Failed failed = drain();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && !failed) failed = failure(console::write_failed, "closing");
    return failed;
}

long most_lines(const Table& table) { return std::max<long>(table.repetitions, 0) + 1; }

console::Failed write_table(const Table& table, ResultsFile& file) {
    // The line's Julian day is a running sum, and the end test is formed afresh from the
    // start, the step and the repetitions, so a step that binary floating point does not
    // hold exactly may give one line more. The end test alone would never end with a
    // negative step and no repetitions, nor with a step too small to move the sum, so no
    // table has more than repetitions + 1 lines. The bound also cuts a run that would end
    // by itself a few lines later: with a step below about 5e-6 day the rounding of the sum
    // falls short of the end (100 repetitions of 1e-8 day would give 103 lines).
    const long most = most_lines(table);
    const double end_jd = table.start_jd + table.step_days * table.repetitions;
    double jd = table.start_jd;
    long lines = 0;
    char line[line_capacity];
    do {
        const astro::Ephemeris place = astro::place(table.body, jd);
        if (console::Failed failed = file.write({line, format_line(line, jd, place)})) {
            return failed;
        }
        ++lines;
        jd = jd + table.step_days;
    } while (end_jd > jd && lines < most);
    return std::nullopt;
}

}  // namespace orbtab
