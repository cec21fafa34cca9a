// Reading an element file's lines for the runs, and choosing the bodies they ask for.

#include "cli/read.hpp"

namespace cli::run {

bool read_lines(elements::Reader& reader, std::size_t most, Lines& lines) {
    return reader.next_lines(most, lines.raw, lines.ends, lines.first_number);
}

void answered_names(const elements::Entry& entry, const Request& request,
                    std::vector<std::size_t>& names) {
    for (std::size_t i = 0; i < request.objects.size(); ++i) {
        if (elements::matches(entry, request.objects[i])) names.push_back(i);
    }
}

}  // namespace cli::run
