// Reading an element file's lines for the runs.

#include "cli/read.hpp"

namespace cli::run {

bool read_lines(elements::Reader& reader, std::size_t most, Lines& lines) {
    return reader.next_lines(most, lines.raw, lines.ends, lines.first_number);
}

}  // namespace cli::run
