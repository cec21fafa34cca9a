// cli/problems.hpp - what a run says and its status (problems.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "console/console.hpp"
#include "elements/elements.hpp"

namespace cli::run {

// The messages of single lines are written when the line is parsed, and taken in the file's
// order (the stream, cli/stream.hpp, decides what becomes of each): a named body's are said
// at once; the lines that cannot be read, the bodies of a whole-file run not computed and the
// note on old elements are collected in Problems and told once at the end, with the status
// the run deserves.

// The messages of single lines, appended to `said`: a line that cannot be read
// ("orbtab: FILE:LINE: columns A-B (field): ..."), a body that cannot be computed (why_not,
// from why_not_computed), the note on a body's elements too old for the dates asked; and the
// refusal of a second body in the one-body layout.
void write_line_error(std::string& said, const Request& request, const std::string& program,
                      const elements::LineError& error);
void write_not_computed(std::string& said, const std::string& program,
                        const elements::Entry& entry, std::string_view why_not);
void write_age_note(std::string& said, const Request& request, const std::string& program,
                    const elements::Entry& entry);
std::string one_body_message(const Request& request, const std::string& program);

// Years from the elements' epoch (a comet's perihelion passage without one) to the farthest
// date asked, when more than a year, beyond which the places lose accuracy; 0 when fresh or
// when the entry gives no date.
double age_years(const Request& request, const elements::Entry& entry);

// Messages of one kind told at the end: the first `told_at_most` of them, the rest counted.
inline constexpr std::size_t told_at_most = 20;
struct Told {
    std::vector<std::string> first;
    long more = 0;
    void add(std::string_view message) {
        if (first.size() < told_at_most) {
            first.emplace_back(message);
        } else {
            ++more;
        }
    }
    long count() const { return static_cast<long>(first.size()) + more; }
};

// What is collected for the end of a run.
struct Problems {
    int status = status_ok;       // what the lines taken so far deserve
    std::vector<bool> found;      // for each name asked: did a body answer to it
    Told bad_lines;               // lines that cannot be read
    Told not_computed;            // bodies of a whole-file run not computed, with the reason
    long old_bodies = 0;          // bodies of a whole-file run with old elements
    double oldest_years = 0;      // the oldest of them, and its designation
    std::string oldest;
    bool oldest_from_epoch = true;
    long computed = 0;            // bodies whose lines were written
    bool no_element_line = false;  // the file was read to its end and no line is in a format

    // A body of a whole-file run whose elements are `years` old, counted for the one note
    // at the end, which names the oldest.
    void add_old(double years, std::string_view designation, bool from_epoch) {
        ++old_bodies;
        if (years > oldest_years) {
            oldest_years = years;
            oldest.assign(designation);
            oldest_from_epoch = from_epoch;
        }
    }
};

// What the run has to tell at its end. When no line of the file is in a format, only that
// (or the reader's failure, /dev/zero's say): the lines that cannot be read are held back, as
// every line of an HTML page would be one. Otherwise in this order: the lines that cannot be
// read, the reader's failure, the names that matched nothing, the bodies not computed, the
// note on old elements, a run that computed nothing. Returns the run's status.
int tell(const Problems& problems, const console::Failed& reader_failure,
         const Request& request, const std::string& program, const Say& say);

// The note, said once before a run of the precise model, that a line's date lies outside
// the years 1900 to 2100 for which the Earth's ephemeris is made.
void note_earth_fit(const Request& request, const std::string& program, const Say& say);

}  // namespace cli::run
