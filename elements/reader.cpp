// Streaming an element file: one buffer of fixed size, refilled through zlib, and the lines
// handed to parse_line as views into it. A whole catalogue of a million and a half lines
// passes through the same buffer.

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "elements/elements.hpp"
#include "elements/internal.hpp"

namespace elements {

namespace {

// Bytes read at once, and zlib's own buffer of compressed input. Both far beyond the longest
// element line, and the buffer beyond the longest header too, so that the header is found
// in the first read. A read of more than twice zlib's buffer goes straight into ours, a plain
// file's bytes without a copy in between.
constexpr std::size_t buffer_size = 1 << 20;
constexpr unsigned zlib_buffer_size = 1 << 17;
static_assert(buffer_size - max_line_length >= 2 * zlib_buffer_size);
static_assert(buffer_size > max_header_lines * (max_line_length + 1) && buffer_size <= INT_MAX);

console::Failure system_failure(int code, const std::string& name) {
    return console::Failure{code, name + ": " + std::strerror(code)};
}

// zlib's message without the name it gives the descriptor ("<fd:3>: "), which means nothing
// to the user.
std::string_view zlib_reason(std::string_view message) {
    if (message.starts_with("<fd:")) {
        const std::size_t colon = message.find(": ");
        if (colon != std::string_view::npos) message.remove_prefix(colon + 2);
    }
    return message;
}

}  // namespace

struct Reader::Input {
    Input(gzFile f, std::string n) : file(f), name(std::move(n)), buffer(new char[buffer_size]) {}
    ~Input() { gzclose(file); }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Reads more after the unread bytes, which are moved to the front first. False at the
    // end of the input or on a failure (then `failure` is set).
    bool fill(console::Failed& failure) {
        if (at_end) return false;
        std::memmove(buffer.get(), buffer.get() + begin, end - begin);
        end -= begin;
        begin = 0;
        const int n = gzread(file, buffer.get() + end, static_cast<unsigned>(buffer_size - end));
        const int saved_errno = errno;
        if (n > 0) {
            // From the last byte kept: a CR that ended the bytes before may stand before LF.
            const std::size_t from = end == 0 ? 0 : end - 1;
            end += static_cast<std::size_t>(n);
            lone_carriage_returns_to_line_feeds(from);
            return true;
        }
        at_end = true;
        int status = Z_OK;
        const char* message = gzerror(file, &status);
        if (status == Z_ERRNO) {
            failure = system_failure(saved_errno, name);
        } else if (n < 0 || (status != Z_OK && status != Z_STREAM_END)) {
            failure = console::Failure{
                corrupt_data,
                name + ": corrupt compressed data (" + std::string(zlib_reason(message)) + ")"};
        }
        return false;
    }

    // A CR alone ends a line as LF does (the line end of old Macintosh files): each CR in
    // buffer[from, end) that no LF follows becomes one, so that the lines are found by LF
    // alone. A CR before LF stays (parse_line looks past it), and so does a CR at the very
    // end of the bytes read, whose next byte is not read yet (the next fill looks at it
    // again; at the end of the input it ends the last line, which parse_line looks past).
    void lone_carriage_returns_to_line_feeds(std::size_t from) {
        char* const data = buffer.get();
        for (std::size_t at = from; at < end;) {
            const void* found = std::memchr(data + at, '\r', end - at);
            if (found == nullptr) return;
            at = static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
            if (at < end && data[at] != '\n') data[at - 1] = '\n';
        }
    }

    // The next line without its line end, or nothing at the end of the input. A line
    // longer than max_line_length is given as its first max_line_length + 1 bytes, the rest
    // of it dropped (and counted in `without_format`).
    std::optional<std::string_view> line(console::Failed& failure) {
        constexpr std::size_t longest = max_line_length + 1;
        for (;;) {
            const char* first = buffer.get() + begin;
            const std::size_t unread = end - begin;
            if (dropping) {
                const void* found = std::memchr(first, '\n', unread);
                const std::size_t dropped =
                    found == nullptr ? unread : static_cast<std::size_t>(static_cast<const char*>(found) - first) + 1;
                begin += dropped;
                without_format += dropped;
                dropping = found == nullptr;
                if (!too_far(failure)) return std::nullopt;
                if (dropping && !fill(failure)) {
                    if (!failure) no_format_but_overlong(failure);
                    return std::nullopt;
                }
                continue;
            }
            const void* found = std::memchr(first, '\n', std::min(unread, longest));
            if (found != nullptr) {
                const char* stop = static_cast<const char*>(found);
                begin = static_cast<std::size_t>(stop - buffer.get()) + 1;
                return std::string_view(first, static_cast<std::size_t>(stop - first));
            }
            if (unread >= longest) {
                dropping = true;
                begin += longest;
                return std::string_view(first, longest);
            }
            if (!fill(failure)) {
                if (failure) return std::nullopt;
                if (begin == end) {
                    no_format_but_overlong(failure);
                    return std::nullopt;
                }
                // The last line, without a line end.
                const std::string_view last(buffer.get() + begin, end - begin);
                begin = end;
                return last;
            }
        }
    }

    // Up to `most` lines, each counted as line() and count() would hand it out, into raw
    // (each followed by a '\n') and ends (where each ends in raw); how many. The lines that
    // stand whole in the buffer are found one by one and copied in one run; what the buffer
    // does not hold whole (a refill, a line cut at its bound, the last line without a line
    // end) goes by line().
    std::size_t lines(std::size_t most, std::string& raw, std::vector<std::size_t>& ends,
                      console::Failed& failure) {
        constexpr std::size_t longest = max_line_length + 1;
        std::size_t taken = 0;
        while (taken < most) {
            const std::size_t run = begin;
            while (taken < most && !dropping) {
                const char* first = buffer.get() + begin;
                const void* found = std::memchr(first, '\n', std::min(end - begin, longest));
                if (found == nullptr) break;
                const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - first);
                ++line_number;
                if (!count(std::string_view(first, length), failure)) {
                    raw.append(buffer.get() + run, begin - run);
                    return taken;
                }
                ends.push_back(raw.size() + (begin - run) + length);
                begin += length + 1;
                ++taken;
            }
            raw.append(buffer.get() + run, begin - run);
            if (taken == most) break;
            const std::optional<std::string_view> text = line(failure);
            if (!text) break;
            ++line_number;
            if (!count(*text, failure)) break;
            raw.append(*text);
            ends.push_back(raw.size());
            raw.push_back('\n');
            ++taken;
        }
        return taken;
    }

    // Counts a line handed out; false, with the failure set, when the input has run on too
    // long without a line in either format (an element file), or is longer than a list's.
    bool count(std::string_view text, console::Failed& failure) {
        if (!list_of.empty()) return list_line(text, failure);
        if (detail::shape_of(text, line_number) == detail::Shape::element) {
            ++in_format;
            without_format = 0;
            return true;
        }
        if (text.size() > max_line_length && in_format == 0 && first_overlong.empty()) {
            const Line parsed = parse_line(text, line_number);
            if (const auto* error = std::get_if<LineError>(&parsed)) {
                first_overlong = line_error_message(name, *error);
            }
        }
        without_format += text.size() + 1;
        return too_far(failure);
    }

    // At the end of an element file in which no line is in a format: a line too long to be
    // one may hold element lines run together (their line ends lost), so it is named, as a
    // line after an element line is, rather than the file called one without elements.
    void no_format_but_overlong(console::Failed& failure) const {
        if (in_format > 0 || first_overlong.empty() || !list_of.empty()) return;
        failure = console::Failure{not_an_element_file,
                                   first_overlong + ", and no line of " + name +
                                       " is in the MPC's minor-planet or comet format"};
    }

    // A list of other lines (list_of) is bounded by its lines: none longer than
    // max_line_length, at most max_list_lines of them.
    bool list_line(std::string_view text, console::Failed& failure) {
        if (text.size() > max_line_length) {
            failure = console::Failure{
                not_an_element_file,
                name + ":" + std::to_string(line_number) + ": a line longer than " +
                    std::to_string(max_line_length) + " characters: not " + list_of};
            return false;
        }
        if (line_number <= max_list_lines) return true;
        failure = console::Failure{not_an_element_file,
                                   name + ": more than " + std::to_string(max_list_lines) +
                                       " lines: not " + list_of};
        return false;
    }

    bool too_far(console::Failed& failure) {
        if (!list_of.empty()) return true;  // an overlong line has ended the reading
        if (without_format <= max_bytes_without_element_line) return true;
        failure = console::Failure{
            not_an_element_file,
            name + ":" + std::to_string(line_number) + ": " +
                std::to_string(max_bytes_without_element_line / 1024) +
                " KiB in a row without a line in the MPC's minor-planet or comet format: "
                "not an element file"};
        return false;
    }

    // MPCORB.DAT's header, looked for in the first lines, which the first read holds: the
    // lines up to a line of dashes, unless a line in either format comes first.
    void skip_header(console::Failed& failure) {
        header_looked_for = true;
        if (!fill(failure)) return;
        std::size_t at = begin;
        for (std::size_t number = 1; number <= max_header_lines; ++number) {
            const std::size_t unread = end - at;
            const void* found = std::memchr(buffer.get() + at, '\n', std::min(unread, max_line_length + 1));
            if (found == nullptr) return;
            const auto stop = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.get());
            const std::string_view text(buffer.get() + at, stop - at);
            at = stop + 1;
            switch (detail::shape_of(text, number)) {
            case detail::Shape::element: return;
            case detail::Shape::dashes:
                without_format += at - begin;
                begin = at;
                line_number = number;
                return;
            case detail::Shape::blank:
            case detail::Shape::other: break;
            }
        }
    }

    gzFile file;
    std::string name;
    std::unique_ptr<char[]> buffer;
    std::size_t begin = 0;  // the unread bytes are buffer[begin, end)
    std::size_t end = 0;
    bool at_end = false;
    bool dropping = false;  // within the rest of an overlong line
    bool header_looked_for = false;
    std::string list_of;  // a list of other lines than elements: what it is; empty: elements
    std::string first_overlong;  // before any element line, the message of the first line
                                 // longer than max_line_length
    std::size_t line_number = 0;
    std::size_t in_format = 0;       // lines handed out in either format
    std::size_t without_format = 0;  // bytes since the last of them
};

Reader::Reader() = default;
Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

console::Failed Reader::open(const std::string& path) {
    input_.reset();
    failed_.reset();
    const std::string name = input_name(path);
    // Standard input through a copy of its descriptor, so that closing the reader leaves it
    // open for the program.
    const int fd = path == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                               : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed_ = system_failure(errno, name);
    gzFile file = gzdopen(fd, "rb");
    if (file == nullptr) {
        const int code = errno != 0 ? errno : ENOMEM;
        ::close(fd);
        return failed_ = system_failure(code, name);
    }
    gzbuffer(file, zlib_buffer_size);
    input_ = std::make_unique<Input>(file, name);
    return std::nullopt;
}

console::Failed Reader::open_list(const std::string& path, std::string_view what) {
    if (console::Failed failed = open(path)) return failed;
    input_->list_of = what;
    input_->header_looked_for = true;
    return std::nullopt;
}

std::optional<std::string_view> Reader::next_text(std::size_t& line_number) {
    if (!input_ || failed_) return std::nullopt;
    if (!input_->header_looked_for) input_->skip_header(failed_);
    if (failed_) return std::nullopt;
    const std::optional<std::string_view> text = input_->line(failed_);
    if (!text) return std::nullopt;
    line_number = ++input_->line_number;
    if (!input_->count(*text, failed_)) return std::nullopt;
    return text;
}

bool Reader::next_lines(std::size_t most, std::string& raw, std::vector<std::size_t>& ends,
                        std::size_t& first_number) {
    raw.clear();
    ends.clear();
    if (!input_ || failed_) return false;
    if (!input_->header_looked_for) input_->skip_header(failed_);
    if (failed_) return false;
    first_number = input_->line_number + 1;
    return input_->lines(most, raw, ends, failed_) > 0;
}

std::optional<std::variant<Entry, LineError>> Reader::next() {
    for (;;) {
        std::size_t number = 0;
        const std::optional<std::string_view> text = next_text(number);
        if (!text) return std::nullopt;
        Line line = parse_line(*text, number);
        if (Entry* entry = std::get_if<Entry>(&line)) return std::move(*entry);
        if (LineError* error = std::get_if<LineError>(&line)) return std::move(*error);
    }
}

const console::Failed& Reader::failed() const { return failed_; }

std::size_t Reader::lines_in_format() const { return input_ ? input_->in_format : 0; }

std::string input_name(const std::string& path) { return path; }

std::string line_error_message(const std::string& path, const LineError& error) {
    return input_name(path) + ":" + std::to_string(error.line) + ": " + error.message();
}

std::string no_element_line_message(const std::string& path) {
    return input_name(path) + ": no line in the MPC's minor-planet or comet format";
}

}  // namespace elements
