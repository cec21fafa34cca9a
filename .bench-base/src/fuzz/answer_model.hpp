// fuzz/answer_model.hpp - what each answer read should give, worked out directly from the
// rules of answer reading, apart from console::Reader so that the two can be compared.
//
// Every prediction starts at a byte offset of the whole input and says where the reader
// should stand afterwards. Where the rules leave a case open (a lone CR inside a line, a
// last line that ends in CR without LF, an empty letter line with nothing after it) the
// prediction is marked open, and only the reader's progress is checked there.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace model {

template <class T>
struct Prediction {
    console::Status status = console::Status::end_of_input;
    T value{};
    std::size_t end = 0;  // offset the reader should stand at after an ok answer
    bool open = false;    // the rules do not settle this case
};

struct Line {
    std::string text;   // without LF, the CR before the LF dropped, cut to max_line
    std::size_t next;   // offset after the LF (or the end of the input)
    bool open;          // holds a CR that is not just before an LF
};

inline std::optional<Line> line_at(std::string_view input, std::size_t at) {
    if (at >= input.size()) return std::nullopt;
    const std::size_t lf = input.find('\n', at);
    const bool has_lf = lf != std::string_view::npos;
    std::string_view raw = input.substr(at, has_lf ? lf - at : std::string_view::npos);
    if (has_lf && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line{std::string(raw.substr(0, console::max_line)), has_lf ? lf + 1 : input.size(),
              false};
    line.open = line.text.find('\r') != std::string::npos;
    return line;
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Optional sign and one or more decimal digits.
inline bool whole_grammar(std::string_view token) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (i == token.size()) return false;
    for (; i < token.size(); ++i) {
        if (!is_digit(token[i])) return false;
    }
    return true;
}

// Optional sign, digits with an optional point (at least one digit on either side), an
// optional exponent of E or e, an optional sign and one or more digits.
inline bool real_grammar(std::string_view token) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < token.size() && is_digit(token[i])) ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && is_digit(token[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < token.size() && is_digit(token[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == token.size();
}

// The first token of the input from `at` on, over blank lines; returns the line it stands on.
inline std::optional<Line> token_at(std::string_view input, std::size_t at, std::string& token) {
    for (std::optional<Line> line = line_at(input, at); line; line = line_at(input, at)) {
        std::size_t begin = 0;
        while (begin < line->text.size() && is_blank(line->text[begin])) ++begin;
        if (begin < line->text.size()) {
            std::size_t end = begin;
            while (end < line->text.size() && !is_blank(line->text[end])) ++end;
            token = line->text.substr(begin, end - begin);
            return line;
        }
        at = line->next;
    }
    return std::nullopt;
}

// A number answer: the token found, then `value_of` says whether it is a number of the
// kind asked for and which.
template <class T, class ValueOf>
Prediction<T> number(std::string_view input, std::size_t at, ValueOf value_of) {
    std::string token;
    const std::optional<Line> line = token_at(input, at, token);
    if (!line) return {console::Status::end_of_input, T{}, input.size(), false};
    const std::optional<T> value = value_of(token);
    return {value ? console::Status::ok : console::Status::malformed, value.value_or(T{}),
            line->next, line->open};
}

inline Prediction<std::int16_t> whole(std::string_view input, std::size_t at) {
    return number<std::int16_t>(input, at, [](const std::string& token) -> std::optional<std::int16_t> {
        if (!whole_grammar(token)) return std::nullopt;
        // Leading zeros are allowed in any number, so compare by value, not by length.
        long long value = 0;
        std::size_t i = (token[0] == '+' || token[0] == '-') ? 1 : 0;
        for (; i < token.size() && value <= 40000; ++i) value = value * 10 + (token[i] - '0');
        if (token[0] == '-') value = -value;
        if (value < -32768 || value > 32767) return std::nullopt;
        return static_cast<std::int16_t>(value);
    });
}

inline Prediction<double> real(std::string_view input, std::size_t at) {
    return number<double>(input, at, [](const std::string& token) -> std::optional<double> {
        if (!real_grammar(token)) return std::nullopt;
        // The grammar is a subset of what strtod reads in the C locale, and strtod rounds
        // correctly, so on a checked token it gives the nearest double.
        const double value = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(value)) return std::nullopt;  // it overflows
        return value;
    });
}

inline Prediction<char> letter(std::string_view input, std::size_t at) {
    const std::optional<Line> line = line_at(input, at);
    if (!line) return {console::Status::end_of_input, 0, input.size(), false};
    if (!line->text.empty()) return {console::Status::ok, line->text[0], line->next, line->open};
    // An empty line answers with the line end itself, and the line after it is discarded.
    const std::optional<Line> discarded = line_at(input, line->next);
    if (!discarded) return {console::Status::ok, console::empty_line_letter, line->next, true};
    return {console::Status::ok, console::empty_line_letter, discarded->next, discarded->open};
}

inline Prediction<std::string> line(std::string_view input, std::size_t at) {
    const std::optional<Line> found = line_at(input, at);
    if (!found) return {console::Status::end_of_input, {}, input.size(), false};
    // A last line ending in CR without LF: whether the CR is dropped is open.
    const bool cr_at_end = found->next == input.size() && input.back() == '\r';
    return {console::Status::ok, found->text, found->next, found->open || cr_at_end};
}

// The single key. The exact end of an ESC [ sequence is the terminal's business, so it is
// open; that it reads as no character and is consumed past the "[" is not.
inline Prediction<int> key(std::string_view input, std::size_t at) {
    if (at >= input.size()) return {console::Status::end_of_input, 0, input.size(), false};
    const unsigned char first = static_cast<unsigned char>(input[at]);
    const bool more = at + 1 < input.size();
    if (first == console::escape_key && more && (input[at + 1] == '[' || input[at + 1] == 'O')) {
        return {console::Status::ok, console::no_character_key, at + 2, true};
    }
    if (first == '\r' && more && input[at + 1] == '\n') {
        return {console::Status::ok, '\r', at + 2, false};
    }
    // A character typed as UTF-8 is one key: its lead byte, with the continuation bytes
    // that follow it consumed.
    const int continuations = first >= 0xc2 && first <= 0xdf   ? 1
                              : first >= 0xe0 && first <= 0xef ? 2
                              : first >= 0xf0 && first <= 0xf4 ? 3
                                                               : 0;
    std::size_t end = at + 1;
    for (int i = 0; i < continuations && end < input.size(); ++i, ++end) {
        const unsigned char next = static_cast<unsigned char>(input[end]);
        if (next < 0x80 || next > 0xbf) break;
    }
    return {console::Status::ok, first, end, false};
}

}  // namespace model
