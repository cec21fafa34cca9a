// cli/read.hpp - reading an element file's lines for the runs, in blocks, and choosing the
// bodies they ask for (read.cpp; the names asked are looked up by elements::Identifiers).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "elements/elements.hpp"

namespace cli::run {

// Lines of the file on their way to being parsed, one after the other (the reader has
// skipped MPCORB.DAT's header).
struct Lines {
    std::string raw;                     // the lines, one after the other, each with a '\n'
    std::vector<std::size_t> ends;       // where each ends in raw (at its '\n')
    std::size_t first_number = 0;        // the line number of the first

    std::size_t size() const { return ends.size(); }
    // Line k without its line end.
    std::string_view text(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1] + 1;
        return std::string_view(raw).substr(begin, ends[k] - begin);
    }
};

// Up to `most` next lines of the file into `lines` (emptied first). False at the end of the
// file (or on a failure, which the reader keeps).
bool read_lines(elements::Reader& reader, std::size_t most, Lines& lines);

// Is a body answering to `answered` of the names asked one the run wants: every body when
// none is named, otherwise one a name asks for.
inline bool wanted(const Request& request, std::size_t answered) {
    return request.objects.empty() || answered != 0;
}

}  // namespace cli::run
