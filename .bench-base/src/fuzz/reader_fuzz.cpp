// Answer reading over arbitrary bytes. The first byte gives how many of the next bytes are a
// program of reads (whole, real, letter, key, line, taken in turn and repeated); the rest is
// the console input, given to a console::StringSource. Every read is compared with the
// answer model, and the reader must always make progress, end exactly at the end of the
// input, and leave the key mode off between reads.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "fuzz/answer_model.hpp"

namespace {

// A StringSource that also counts where the reader stands and watches the key mode.
class WatchedSource final : public console::ByteSource {
public:
    explicit WatchedSource(std::string bytes) : inner_(bytes), size_(bytes.size()) {}

    int get() override { return counted(inner_.get()); }
    int get_within(int milliseconds) override {
        if (milliseconds < 0) stop("get_within with a negative wait");
        return counted(inner_.get_within(milliseconds));
    }
    void unget(int byte) override {
        if (position_ == 0) stop("unget before the first byte");
        --position_;
        inner_.unget(byte);
    }
    void key_mode(bool on) override { key_mode_ = on; }

    std::size_t position() const { return position_; }
    bool in_key_mode() const { return key_mode_; }

    [[noreturn]] static void stop(const char* why) {
        std::fprintf(stderr, "reader fault: %s\n", why);
        std::abort();
    }

private:
    int counted(int byte) {
        if (byte == end) {
            if (position_ != size_) stop("end of input before the end of the bytes");
        } else if (byte == timeout) {
            // A string has nothing more to wait for: its bytes are all there.
            stop("timeout from a string source");
        } else {
            if (byte < 0 || byte > 255) stop("a byte out of range");
            ++position_;
        }
        return byte;
    }

    console::StringSource inner_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool key_mode_ = false;
};

enum class Read { whole, real, letter, key, line };
constexpr int read_kinds = 5;
constexpr std::size_t max_program = 8;

const char* name(Read read) {
    switch (read) {
    case Read::whole: return "whole";
    case Read::real: return "real";
    case Read::letter: return "letter";
    case Read::key: return "key";
    case Read::line: return "line";
    }
    return "?";
}

struct Checker {
    std::string_view input;
    WatchedSource& source;
    Read read;
    std::size_t before;

    [[noreturn]] void fail(const std::string& what) const {
        std::fprintf(stderr, "%s read at offset %zu (now at %zu): %s\n", name(read), before,
                     source.position(), what.c_str());
        std::abort();
    }

    template <class T, class Same>
    void compare(const console::Answer<T>& got, const model::Prediction<T>& want, Same same) const {
        const std::size_t after = source.position();
        if (source.in_key_mode()) fail("left in key mode");
        if (after < before) fail("went back");
        if (got.status == console::Status::end_of_input) {
            if (after != input.size()) fail("end of input before the end");
        } else if (after == before) {
            fail("an answer without reading a byte");
        }
        if (want.open) return;
        if (got.status != want.status) {
            fail("status " + std::to_string(static_cast<int>(got.status)) + ", expected " +
                 std::to_string(static_cast<int>(want.status)));
        }
        if (got.status == console::Status::ok) {
            if (!same(got.value, want.value)) fail("value differs from the model");
            if (after != want.end) {
                fail("stands at " + std::to_string(after) + ", expected " +
                     std::to_string(want.end));
            }
        }
    }
};

// Both finite and bit for bit the nearest double (so 0 and -0 differ, as "-0" must read).
bool same_real(double got, double want) {
    return std::memcmp(&got, &want, sizeof got) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Read program[max_program] = {Read::whole, Read::real, Read::letter, Read::key, Read::line};
    std::size_t program_size = read_kinds;
    if (size > 0) {
        const std::size_t wanted = std::min<std::size_t>(1 + data[0] % max_program, size - 1);
        for (std::size_t i = 0; i < wanted; ++i) {
            program[i] = static_cast<Read>(data[1 + i] % read_kinds);
        }
        if (wanted > 0) program_size = wanted;
        data += 1 + wanted;
        size -= 1 + wanted;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WatchedSource source(bytes);
    console::Reader reader(source);

    // Every read that is not at the end consumes a byte, so size + 1 reads reach the end.
    bool ended = false;
    for (std::size_t step = 0; step <= size + 1 && !ended; ++step) {
        const Read read = program[step % program_size];
        const Checker check{bytes, source, read, source.position()};
        console::Status status{};
        switch (read) {
        case Read::whole: {
            const auto got = reader.whole();
            check.compare(got, model::whole(bytes, check.before),
                          [](std::int16_t a, std::int16_t b) { return a == b; });
            status = got.status;
            break;
        }
        case Read::real: {
            const auto got = reader.real();
            if (got.status == console::Status::ok && !std::isfinite(got.value)) {
                check.fail("a real that is not finite");
            }
            check.compare(got, model::real(bytes, check.before), same_real);
            status = got.status;
            break;
        }
        case Read::letter: {
            const auto got = reader.letter();
            check.compare(got, model::letter(bytes, check.before),
                          [](char a, char b) { return a == b; });
            status = got.status;
            break;
        }
        case Read::key: {
            const auto got = reader.key();
            if (got.status == console::Status::ok && (got.value < 0 || got.value > 255)) {
                check.fail("a key outside 0..255");
            }
            check.compare(got, model::key(bytes, check.before), [](int a, int b) { return a == b; });
            status = got.status;
            break;
        }
        case Read::line: {
            const auto got = reader.line();
            if (got.status == console::Status::ok && got.value.size() > console::max_line) {
                check.fail("a line longer than max_line");
            }
            check.compare(got, model::line(bytes, check.before),
                          [](const std::string& a, const std::string& b) { return a == b; });
            status = got.status;
            break;
        }
        }
        ended = status == console::Status::end_of_input;
    }
    if (!ended) WatchedSource::stop("the reads never reached the end of the input");

    // At the end every kind of read says so at once, without waiting.
    if (reader.whole().status != console::Status::end_of_input ||
        reader.real().status != console::Status::end_of_input ||
        reader.letter().status != console::Status::end_of_input ||
        reader.key().status != console::Status::end_of_input ||
        reader.line().status != console::Status::end_of_input) {
        WatchedSource::stop("a read after the end did not report the end");
    }
    return 0;
}
