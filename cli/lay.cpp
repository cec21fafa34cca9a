// How the runs lay out a body's lines: the layout asked for, its instants' csv fields
// shared by all bodies, the heading of each body's table.

#include "cli/lay.hpp"
#include "cli/places.hpp"

namespace cli::run {

void Layout::lay(Text& out, const elements::Entry& entry, const Line* lines, std::size_t n,
                 std::size_t first) const {
    switch (kind) {
    case Kind::rez:
        for (std::size_t k = 0; k < n; ++k) output::lay_rez(out, lines[k].jd, lines[k].place);
        break;
    case Kind::csv: {
        // The body's fields once for its lines, in a room each thread keeps.
        thread_local std::string body;
        output::csv_body(body, entry);
        for (std::size_t k = 0; k < n; ++k) {
            if (instants.empty()) {
                char fields[output::csv_instant_capacity];
                const char* end = output::put_csv_instant(fields, lines[k].jd);
                output::lay_csv(out, body, {fields, static_cast<std::size_t>(end - fields)},
                                lines[k], referred.zone);
            } else {
                output::lay_csv(out, body, instants[first + k], lines[k], referred.zone);
            }
        }
        break;
    }
    case Kind::text:
        if (first == 0) output::lay_text_heading(out, entry, referred, columns);
        for (std::size_t k = 0; k < n; ++k) output::lay_text(out, lines[k], referred.zone);
        break;
    case Kind::places:
        for (std::size_t k = 0; k < n; ++k) output::lay_place(out, entry.designation, lines[k]);
        break;
    }
}

Layout table_layout(const Request& request) {
    Layout layout{Layout::Kind::rez, referred(request), columns_of(request),
                  request.format == Format::rez,
                  request.format == Format::text, {}};
    switch (request.format) {
    case Format::rez: break;
    case Format::csv:
        layout.kind = Layout::Kind::csv;
        // The instants' fields, the same for every body.
        if (request.count <= shared_instants) {
            for (long k = 0; k < request.count; ++k) {
                layout.instants.push_back(output::csv_instant(line_jd(request, k)));
            }
        }
        break;
    case Format::text: layout.kind = Layout::Kind::text; break;
    }
    return layout;
}

Layout places_layout(const Request& request) {
    return {Layout::Kind::places, referred(request), columns_of(request), false, false, {}};
}

}  // namespace cli::run
