// Streaming an element file: one buffer of fixed size, refilled through zlib, and the lines
// handed to parse_line as views into it. A whole catalogue of a million and a half lines
// passes through the same buffer.

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "elements/elements.hpp"

namespace elements {

namespace {

// Bytes read at once, and zlib's own buffer of compressed input. Both far beyond the longest
// element line, so that only an overlong line ever fills the buffer without a line end. A
// read of more than twice zlib's buffer goes straight into ours, a plain file's bytes
// without a copy in between.
constexpr std::size_t buffer_size = 1 << 20;
constexpr unsigned zlib_buffer_size = 1 << 17;
static_assert(buffer_size - max_line_length >= 2 * zlib_buffer_size);
static_assert(buffer_size > max_line_length && buffer_size <= INT_MAX);

std::string display_name(const std::string& path) {
    return path == "-" ? std::string("standard input") : path;
}

console::Failure system_failure(int code, const std::string& name) {
    return console::Failure{code, name + ": " + std::strerror(code)};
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
            end += static_cast<std::size_t>(n);
            return true;
        }
        at_end = true;
        int status = Z_OK;
        const char* message = gzerror(file, &status);
        if (status == Z_ERRNO) {
            failure = system_failure(saved_errno, name);
        } else if (n < 0 || (status != Z_OK && status != Z_STREAM_END)) {
            failure = console::Failure{corrupt_data,
                                       name + ": corrupt compressed data (" + message + ")"};
        }
        return false;
    }

    // The next line without its line end, or nothing at the end of the input. A line longer
    // than the buffer is given as its first buffer_size bytes, the rest of it dropped.
    std::optional<std::string_view> line(console::Failed& failure) {
        for (;;) {
            const char* first = buffer.get() + begin;
            const void* found = std::memchr(first, '\n', end - begin);
            if (found != nullptr) {
                const char* stop = static_cast<const char*>(found);
                begin = static_cast<std::size_t>(stop - buffer.get()) + 1;
                if (dropping) {
                    dropping = false;
                    continue;
                }
                return std::string_view(first, static_cast<std::size_t>(stop - first));
            }
            if (dropping) begin = end;
            if (!dropping && begin == 0 && end == buffer_size) {
                dropping = true;
                begin = end;
                return std::string_view(buffer.get(), buffer_size);
            }
            if (!fill(failure)) {
                if (failure || begin == end) return std::nullopt;
                // The last line, without a line end.
                const std::string_view last(buffer.get() + begin, end - begin);
                begin = end;
                return last;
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
    std::size_t line_number = 0;
    bool in_header = true;
};

Reader::Reader() = default;
Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

console::Failed Reader::open(const std::string& path) {
    input_.reset();
    failed_.reset();
    const std::string name = display_name(path);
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

std::optional<std::string_view> Reader::next_text(std::size_t& line_number) {
    if (!input_ || failed_) return std::nullopt;
    const std::optional<std::string_view> text = input_->line(failed_);
    if (text) line_number = ++input_->line_number;
    return text;
}

std::optional<std::variant<Entry, LineError>> Reader::next() {
    if (!input_ || failed_) return std::nullopt;
    for (;;) {
        const std::optional<std::string_view> text = input_->line(failed_);
        if (!text) return std::nullopt;
        Line line = parse_line(*text, ++input_->line_number, input_->in_header);
        if (Entry* entry = std::get_if<Entry>(&line)) return std::move(*entry);
        if (LineError* error = std::get_if<LineError>(&line)) return std::move(*error);
    }
}

const console::Failed& Reader::failed() const { return failed_; }

}  // namespace elements
