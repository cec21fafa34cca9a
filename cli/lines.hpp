// cli/lines.hpp - the command line's computations for a caller that holds the bodies itself
// (the Python module): the lines of bodies at the instants of a table, and the list of a
// night, by the same roads, blocks and threads as the runs over an element file, without
// the file, the messages and the layouts. Each is a request (as the options make it) and
// the bodies' entries; what the runs would say of a body comes back as its reason.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "output/tonight.hpp"

namespace cli {

// The entry of body b (0 .. bodies - 1), parsed by the caller: called on the computing
// threads, for any b and at the same time on several, once for each block the body is in.
using EntryOf = std::function<elements::Entry(std::size_t body)>;

// What is done with lines first .. first + n - 1 of body b, called on the computing threads
// (at the same time on several, each for lines of its own), the lines valid during the call.
using LinesDone = std::function<void(std::size_t body, std::size_t first, const Line* lines,
                                     std::size_t n)>;

// Lines 0 .. request.count - 1 of each body at request.start_jd + k request.step_days (JD,
// UTC) in the request's model, frame and observer (site, refraction), on request.threads
// threads (0: the cores), handed to done: bit for bit the lines the runs of orbtab
// --elements lay out for the same request (the precise model's instants exact for one line,
// along the table's nodes for more). why_not[b] (one string a body) is emptied for a body
// computed; for one the model cannot compute it is the reason the runs give
// (why_not_computed), and done is not called for it; so is one with a line that is not a
// number ("its place at DATE UT is not a number"), done maybe called for its other pieces
// before. go_on, when given, is asked on the
// calling thread after each block: false stops the computing after the blocks under way
// (an interrupt), and table_lines then returns false.
using GoOn = std::function<bool()>;
bool table_lines(const Request& request, std::size_t bodies, const EntryOf& entry_of,
                 const LinesDone& done, std::span<std::string> why_not, const GoOn& go_on = {});

// The models --model takes, by one name each (a former name left out), the command line's
// default first.
std::vector<std::string> model_names();

// The night of orbeph --tonight for the request (its site, date, conditions, frame and
// refraction) and the bodies that make its list.
struct TonightBody {
    std::size_t body;         // the caller's index of the body
    output::TonightRow row;
};
struct TonightList {
    output::TonightSky sky;          // the night, as the text's heading gives it
    bool dark = false;               // has the night any astronomical darkness
    std::vector<TonightBody> rows;   // brightest first (equal magnitudes in the bodies' order)
    // For each body: empty when it was put to the conditions (listed or not); otherwise why
    // it was not, as the run says it ("... is not listed: the file gives no absolute
    // magnitude for it", a reason of why_no_conic).
    std::vector<std::string> why_not;
};
// The list of the bodies 0 .. bodies - 1 for the request's night, on request.threads
// threads; `program` begins the reasons as it begins the run's messages. go_on as for
// table_lines: a list stopped by it has no rows.
TonightList tonight_list(const Request& request, std::size_t bodies, const EntryOf& entry_of,
                         const std::string& program, const GoOn& go_on = {});

}  // namespace cli
