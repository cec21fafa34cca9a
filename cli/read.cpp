// Reading an element file's lines for the runs, and choosing the bodies they ask for.

#include "cli/run.hpp"

namespace cli::run {

bool read_lines(elements::Reader& reader, std::size_t most, Lines& lines) {
    lines.raw.clear();
    lines.ends.clear();
    std::size_t number = 0;
    while (lines.ends.size() < most) {
        const std::optional<std::string_view> text = reader.next_text(number);
        if (!text) break;
        if (lines.ends.empty()) lines.first_number = number;
        lines.raw.append(*text);
        lines.ends.push_back(lines.raw.size());
    }
    return !lines.ends.empty();
}

void answered_names(const elements::Entry& entry, const Request& request,
                    std::vector<std::size_t>& names) {
    for (std::size_t i = 0; i < request.objects.size(); ++i) {
        if (elements::matches(entry, request.objects[i])) names.push_back(i);
    }
}

}  // namespace cli::run
