// The MPC's packed forms: numbers, provisional designations and dates, each squeezed into a
// fixed width by letters that stand for two-digit values.

#include <charconv>
#include <string>

#include "elements/elements.hpp"
#include "elements/internal.hpp"

namespace elements {

namespace {

// Numbers from 620000 on: "~" and four base-62 digits of number - 620000.
constexpr long first_tilde_number = 620000;

// The survey designations of the Palomar-Leiden survey and the three Trojan surveys, as
// packed and as written after the number.
struct Survey {
    std::string_view packed;
    std::string_view suffix;
};
constexpr Survey surveys[] = {{"PLS", " P-L"}, {"T1S", " T-1"}, {"T2S", " T-2"}, {"T3S", " T-3"}};

// The letter of the half-month (A-Y without I) and the second letter (A-Z without I).
bool half_month_letter(char c) { return c >= 'A' && c <= 'Y' && c != 'I'; }
bool second_letter(char c) { return c >= 'A' && c <= 'Z' && c != 'I'; }

// The year of a packed century letter and two digits: I = 18, J = 19, K = 20 (A = 10 on).
std::optional<int> packed_year(std::string_view three) {
    if (three.size() != 3 || three[0] < 'A' || three[0] > 'Z' || !detail::is_digit(three[1]) ||
        !detail::is_digit(three[2])) {
        return std::nullopt;
    }
    return (10 + (three[0] - 'A')) * 100 + (three[1] - '0') * 10 + (three[2] - '0');
}

// The survey form "PLS2040" = "2040 P-L".
std::optional<std::string> unpack_survey(std::string_view packed) {
    if (packed.size() != 7 || !detail::all_digits(packed.substr(3))) return std::nullopt;
    for (const Survey& survey : surveys) {
        if (packed.substr(0, 3) == survey.packed) {
            std::string text(packed.substr(3));
            text += survey.suffix;
            return text;
        }
    }
    return std::nullopt;
}

// The part common to minor planets and comets: century, year, half-month letter and the
// cycle count (characters 5-6: a base-62 digit for the tens and a digit), as
// "YYYY H" and the count.
struct Provisional {
    std::string year_and_half_month;
    int cycle;
};

std::optional<Provisional> unpack_common(std::string_view packed) {
    if (packed.size() != 7) return std::nullopt;
    const std::optional<int> year = packed_year(packed.substr(0, 3));
    const int tens = detail::base62_digit(packed[4]);
    if (!year || !half_month_letter(packed[3]) || tens < 0 || !detail::is_digit(packed[5])) {
        return std::nullopt;
    }
    std::string text = std::to_string(*year);
    text += ' ';
    text += packed[3];
    return Provisional{std::move(text), tens * 10 + (packed[5] - '0')};
}

// "YYYY H" + second letter + the count when there is one: "2024 AA", "1995 XL1".
std::string minor_planet_form(Provisional p, char second) {
    p.year_and_half_month += second;
    if (p.cycle > 0) p.year_and_half_month += std::to_string(p.cycle);
    return std::move(p.year_and_half_month);
}

bool is_leap_year(int year) {
    // Gregorian from 1583 on, Julian before, as astro::julian_day counts.
    if (year < 1583) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

namespace detail {

int base62_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    return -1;
}

bool all_digits(std::string_view text) {
    for (char c : text) {
        if (!is_digit(c)) return false;
    }
    return !text.empty();
}

int days_in_month(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

}  // namespace detail

std::optional<long> unpack_number(std::string_view packed) {
    if (packed.size() != 5) return std::nullopt;
    if (packed[0] == '~') {
        long value = 0;
        for (char c : packed.substr(1)) {
            const int digit = detail::base62_digit(c);
            if (digit < 0) return std::nullopt;
            value = value * 62 + digit;
        }
        return first_tilde_number + value;
    }
    // The first character is the ten thousands, in base 62 so that a letter carries on
    // past 99999 ("A0345" = 100345); the four others are decimal digits.
    const int head = detail::base62_digit(packed[0]);
    if (head < 0) return std::nullopt;
    long rest = 0;
    for (char c : packed.substr(1)) {
        if (!detail::is_digit(c)) return std::nullopt;
        rest = rest * 10 + (c - '0');
    }
    return head * 10000L + rest;
}

std::optional<std::string> unpack_provisional(std::string_view packed) {
    if (std::optional<std::string> survey = unpack_survey(packed)) return survey;
    std::optional<Provisional> common = unpack_common(packed);
    if (!common || !second_letter(packed[6])) return std::nullopt;
    return minor_planet_form(std::move(*common), packed[6]);
}

std::optional<std::string> unpack_comet_provisional(std::string_view packed) {
    if (std::optional<std::string> survey = unpack_survey(packed)) return survey;
    std::optional<Provisional> common = unpack_common(packed);
    if (!common) return std::nullopt;
    const char last = packed[6];
    // An upper-case letter: the comet was designated as a minor planet first.
    if (second_letter(last)) return minor_planet_form(std::move(*common), last);
    // Otherwise the count is the comet's within its half-month, and "0" or a fragment letter
    // follows it.
    if (common->cycle == 0 || (last != '0' && (last < 'a' || last > 'z'))) return std::nullopt;
    std::string text = std::move(common->year_and_half_month);
    text += std::to_string(common->cycle);
    if (last != '0') {
        text += '-';
        text += static_cast<char>(last - 'a' + 'A');
    }
    return text;
}

std::optional<Date> unpack_date(std::string_view packed) {
    // Decimals beyond these tell nothing a double can hold.
    constexpr std::size_t max_decimals = 16;
    if (packed.size() < 5 || packed.size() > 5 + max_decimals) return std::nullopt;
    const std::optional<int> year = packed_year(packed.substr(0, 3));
    const int month = detail::base62_digit(packed[3]);
    const int day = detail::base62_digit(packed[4]);
    const std::string_view decimals = packed.substr(5);
    if (!year || month < 1 || month > 12 || day < 1 || day > detail::days_in_month(*year, month) ||
        (!decimals.empty() && !detail::all_digits(decimals))) {
        return std::nullopt;
    }
    if (decimals.empty()) return Date{*year, month, static_cast<double>(day)};
    // The day and its decimals as one decimal text, so that the fraction is the double
    // nearest to what is written ("18.73"), not a sum of two roundings.
    char text[2 + 1 + max_decimals];
    char* end = std::to_chars(text, text + 2, day).ptr;
    *end++ = '.';
    for (char c : decimals) *end++ = c;
    double value = day;
    std::from_chars(text, end, value);
    return Date{*year, month, value};
}

}  // namespace elements
