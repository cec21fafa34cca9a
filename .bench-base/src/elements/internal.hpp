// elements/internal.hpp - small text helpers the parts of the element reader share; not for
// the programs.
#pragma once

#include <cstddef>
#include <string_view>

namespace elements::detail {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// True for a non-empty text of decimal digits only.
bool all_digits(std::string_view text);

// 0-9, A-Z = 10-35, a-z = 36-61; -1 for any other character.
int base62_digit(char c);

// Days of the month (0 for a month outside 1-12), Julian leap years before 1583.
int days_in_month(int year, int month);

// What a line is, as far as the reader must tell before it is parsed: blank, in one of the
// two formats (by the marks only it has; its fields may still be unreadable), a line of
// dashes, or anything else. The text as read: a CR at its end and a byte order mark on line
// 1 are looked past.
enum class Shape { blank, element, dashes, other };
Shape shape_of(std::string_view text, std::size_t line_number);

inline std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equal_any_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace elements::detail
