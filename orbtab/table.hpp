// orbtab/table.hpp - the lines of the results file and the file itself.
#pragma once

#include <cstddef>
#include <string_view>

#include "astro/astro.hpp"
#include "console/console.hpp"

namespace orbtab {

inline constexpr std::string_view results_file_name = "orbtab1.rez";

// The longest line format_line writes: five numbers of at most fixed_capacity characters.
inline constexpr std::size_t line_capacity = 5 * console::fixed_capacity + 8;

// One line of the table into out (line_capacity chars), returning its length: the Julian day
// (14 columns, 7 decimals), right ascension (7.3, hours), declination (7.3, degrees), Earth
// distance (10.4, AU), Sun distance (10.4, AU), single blanks between, CR LF at the end.
std::size_t format_line(char* out, double jd, const astro::Ephemeris& place);

// The results file, written through one buffer. Every failure ends the program by the
// failure rule: creation with the system's error number, a write or the close with 101.
class ResultsFile {
public:
    // Creates (or empties) the file in the current directory.
    ResultsFile();
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;

    // Text of at most line_capacity characters.
    void write(std::string_view text);
    // Writes what the buffer holds and closes the file.
    void close();

private:
    void drain();

    int fd_;
    std::size_t used_ = 0;
    char buffer_[1 << 16];
    static_assert(line_capacity <= sizeof buffer_);
};

}  // namespace orbtab
