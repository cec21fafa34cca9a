// Answer reading: the number grammar, answer lines, letters and the single key.
#include <charconv>
#include <limits>
#include <utility>

#include "console/console.hpp"

namespace console {

namespace {

constexpr int line_feed = '\n';
constexpr int carriage_return = '\r';
constexpr int escape = 27;
// Past this a number's digits cannot change the verdict (range or overflow), so counting
// stops there and no long digit string can overflow the count.
constexpr int saturation = 1000000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Counts the digits at token[i...], advancing i; their value, saturated, into *value.
std::size_t digits(std::string_view token, std::size_t& i, int* value = nullptr) {
    const std::size_t first = i;
    int v = 0;
    while (i < token.size() && is_digit(token[i])) {
        if (v < saturation) v = v * 10 + (token[i] - '0');
        ++i;
    }
    if (value) *value = v;
    return i - first;
}

// Whether token[i] is c, advancing past it if so.
bool accept(std::string_view token, std::size_t& i, char c) {
    if (i < token.size() && token[i] == c) {
        ++i;
        return true;
    }
    return false;
}

bool accept_sign(std::string_view token, std::size_t& i, bool& negative) {
    negative = accept(token, i, '-');
    return negative || accept(token, i, '+');
}

// The first token of a line: after blanks and tabs, up to the next blank or tab. Empty
// when the line holds nothing else.
std::string_view first_token(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && is_blank(line[start])) ++start;
    std::size_t stop = start;
    while (stop < line.size() && !is_blank(line[stop])) ++stop;
    return line.substr(start, stop - start);
}

// Keeps the key mode on for exactly the life of one key read, whichever way it returns.
class KeyMode {
public:
    explicit KeyMode(ByteSource& in) : in_(in) { in_.key_mode(true); }
    ~KeyMode() { in_.key_mode(false); }
    KeyMode(const KeyMode&) = delete;
    KeyMode& operator=(const KeyMode&) = delete;

private:
    ByteSource& in_;
};

// The continuation bytes that a UTF-8 lead byte announces (0 for any other byte).
int continuation_count(int byte) {
    if (byte >= 0xc2 && byte <= 0xdf) return 1;
    if (byte >= 0xe0 && byte <= 0xef) return 2;
    if (byte >= 0xf0 && byte <= 0xf4) return 3;
    return 0;
}

bool is_continuation(int byte) { return byte >= 0x80 && byte <= 0xbf; }

bool is_printable(int byte) { return byte >= 0x20 && byte <= 0x7e; }
bool is_final_byte(int byte) { return byte >= 0x40 && byte <= 0x7e; }

// The rest of a control sequence, after ESC [: parameter bytes 0x30-0x3F, intermediates
// 0x20-0x2F and one final byte 0x40-0x7E; or, on the Linux console, a second [ and one
// letter (F1 to F5 send ESC [ [ A to ESC [ [ E). Each byte is awaited, so a cut sequence
// cannot block; a byte that belongs to no sequence is left for what follows.
void control_sequence(ByteSource& in) {
    int part = in.get_within(escape_sequence_ms);
    if (part == '[') part = in.get_within(escape_sequence_ms);
    for (;;) {
        if (part == ByteSource::end || part == ByteSource::timeout) return;
        if (is_final_byte(part)) return;
        if (part < 0x20 || part > 0x3f) {
            in.unget(part);
            return;
        }
        part = in.get_within(escape_sequence_ms);
    }
}

}  // namespace

Answer<std::int16_t> parse_whole(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    accept_sign(token, i, negative);
    int magnitude = 0;
    if (digits(token, i, &magnitude) == 0 || i != token.size()) return {Status::malformed, 0};
    const int value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return {Status::malformed, 0};
    }
    return {Status::ok, static_cast<std::int16_t>(value)};
}

Answer<double> parse_real(std::string_view token) {
    // Validate the whole grammar first, so that nothing else (inf, nan, hex, a comma)
    // can reach the conversion.
    std::size_t i = 0;
    bool negative = false;
    const bool signed_token = accept_sign(token, i, negative);
    const std::size_t whole_start = i;
    const std::size_t whole_digits = digits(token, i);
    std::size_t fraction_digits = 0;
    if (accept(token, i, '.')) fraction_digits = digits(token, i);
    if (whole_digits + fraction_digits == 0) return {Status::malformed, 0};
    const std::size_t mantissa_end = i;
    bool exponent_negative = false;
    int exponent = 0;
    if (accept(token, i, 'e') || accept(token, i, 'E')) {
        accept_sign(token, i, exponent_negative);
        if (digits(token, i, &exponent) == 0) return {Status::malformed, 0};
    }
    if (i != token.size()) return {Status::malformed, 0};

    // from_chars takes a minus but no plus; otherwise the grammar is a subset of its own.
    const char* first = token.data() + (signed_token && !negative ? 1 : 0);
    const char* last = token.data() + token.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error == std::errc{} && stop == last) return {Status::ok, value};
    if (error != std::errc::result_out_of_range) return {Status::malformed, 0};

    // Out of range both ways. The decimal order of the first significant digit tells
    // overflow (malformed) from underflow (the nearest double, a zero of the same sign).
    // A zero mantissa converts without error, so a significant digit is there.
    long long order = static_cast<long long>(whole_digits);
    for (std::size_t k = whole_start; k < mantissa_end; ++k) {
        if (token[k] == '.') continue;
        --order;
        if (token[k] != '0') break;
    }
    order += exponent_negative ? -exponent : exponent;
    if (order >= 0) return {Status::malformed, 0};
    return {Status::ok, negative ? -0.0 : 0.0};
}

Answer<std::string> Reader::line() {
    std::string text;
    int byte = in_.get();
    if (byte == ByteSource::end) return {Status::end_of_input, {}};
    // The whole line is read, but only its first max_line characters are kept (one more
    // while it may still be the CR of a CR LF).
    bool last_was_cr = false;
    std::size_t length = 0;
    while (byte != ByteSource::end && byte != line_feed) {
        if (text.size() <= max_line) text += static_cast<char>(byte);
        last_was_cr = byte == carriage_return;
        ++length;
        byte = in_.get();
    }
    // A CR before the line's end (LF, or the end of the input) belongs to the line end.
    if (last_was_cr && length <= max_line + 1) text.pop_back();
    if (text.size() > max_line) text.resize(max_line);
    return {Status::ok, std::move(text)};
}

namespace {

template <class T>
Answer<T> number(Reader& reader, Answer<T> (*parse)(std::string_view)) {
    // An empty or blank line is no answer: the next line is read, the question is not
    // written again.
    for (;;) {
        Answer<std::string> text = reader.line();
        if (text.status != Status::ok) return {Status::end_of_input, T{}};
        const std::string_view token = first_token(text.value);
        if (!token.empty()) return parse(token);
    }
}

}  // namespace

Answer<std::int16_t> Reader::whole() { return number<std::int16_t>(*this, parse_whole); }

Answer<double> Reader::real() { return number<double>(*this, parse_real); }

Answer<char> Reader::letter() {
    Answer<std::string> text = line();
    if (text.status != Status::ok) return {Status::end_of_input, 0};
    if (!text.value.empty()) return {Status::ok, text.value.front()};
    // The empty line answers with its own line end, and the line after it is read and
    // thrown away.
    if (line().status != Status::ok) return {Status::end_of_input, 0};
    return {Status::ok, empty_line_letter};
}

Answer<int> Reader::key() {
    const KeyMode raw(in_);
    const int byte = in_.get();
    if (byte == ByteSource::end) return {Status::end_of_input, 0};

    if (byte == escape) {
        // Esc alone sends ESC and nothing after it; a function or cursor key sends ESC and
        // the rest of its sequence at once, so a short wait tells the two apart.
        const int next = in_.get_within(escape_sequence_ms);
        if (next == ByteSource::end || next == ByteSource::timeout) return {Status::ok, escape_key};
        if (next == '[') {
            control_sequence(in_);
            return {Status::ok, no_character_key};
        }
        if (next == 'O') {
            // SS3: one more byte names the key (F1 to F4, the keypad's cursor keys).
            in_.get_within(escape_sequence_ms);
            return {Status::ok, no_character_key};
        }
        // A terminal sends Alt and a key as ESC and the key's byte at once; a person cannot
        // type Esc and another key that fast. It goes on like any key but Esc.
        if (in_.keyboard() && is_printable(next)) return {Status::ok, no_character_key};
        in_.unget(next);
        return {Status::ok, escape_key};
    }

    if (byte == carriage_return) {
        // Enter sent as CR LF is one key; its LF must not become an empty answer line.
        const int next = in_.get_within(escape_sequence_ms);
        if (next != line_feed && next != ByteSource::end && next != ByteSource::timeout) {
            in_.unget(next);
        }
        return {Status::ok, byte};
    }

    // A character typed as UTF-8 is one key, all of its bytes.
    for (int left = continuation_count(byte); left > 0; --left) {
        const int next = in_.get_within(escape_sequence_ms);
        if (next == ByteSource::end || next == ByteSource::timeout) break;
        if (!is_continuation(next)) {
            in_.unget(next);
            break;
        }
    }
    return {Status::ok, byte};
}

}  // namespace console
