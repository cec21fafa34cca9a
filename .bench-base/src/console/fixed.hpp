// console/fixed.hpp - format_fixed for a width and decimals known when compiling: the
// columns of the table and of the command line's layouts. The same writer as the one of
// console.hpp, to the same text, with the digits of the usual magnitudes found on a road
// built for the column (the table's benchmark holds what that buys).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/console.hpp"

namespace console {

namespace detail {

inline constexpr std::uint64_t power_of_ten(int n) {
    std::uint64_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

inline constexpr std::uint64_t powers_of_ten[max_decimals + 1] = {
    power_of_ten(0),  power_of_ten(1),  power_of_ten(2),  power_of_ten(3),  power_of_ten(4),
    power_of_ten(5),  power_of_ten(6),  power_of_ten(7),  power_of_ten(8),  power_of_ten(9),
    power_of_ten(10), power_of_ten(11), power_of_ten(12), power_of_ten(13), power_of_ten(14),
    power_of_ten(15), power_of_ten(16), power_of_ten(17)};

// "00" "01" ... "99": two digits per division halves the costly divisions.
inline constexpr char digit_pairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace detail

// Writes value as format_fixed(out, value, Width, Decimals) does, byte for byte:
// rounded from its exact binary value to Decimals decimals, halves away from zero, a minus
// sign kept for a negative value that rounds to zero, right-aligned in Width, never cut.
// out holds fixed_capacity chars; returns the length.
//
// The quick road takes magnitudes from 2^-75 to 2^40, which covers every number of a
// table: the value is m 2^e with a 53-bit m and e < 0, so N = m 10^d 2^e is the top bits of
// a 128-bit product, and the bits shifted out decide the rounding exactly, as in
// format_fixed. Everything else (0, huge, tiny, not finite) goes to its general road.
template <int Width, int Decimals>
[[gnu::always_inline]] inline std::size_t format_fixed(char* out, double value) {
    static_assert(Decimals >= 1 && Decimals <= 7 && Width >= 0 && Width <= 32);
    constexpr std::uint64_t scale = detail::power_of_ten(Decimals);
    constexpr int exponent_bias = 1075;  // 1023 plus the 52 fraction bits
    constexpr int lowest_biased = exponent_bias - 127;
    constexpr int highest_biased = 1023 + 39;  // below 2^40: N stays below 2^64

    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased < lowest_biased || biased > highest_biased) {
        return format_fixed(out, value, Width, Decimals);
    }
    __extension__ typedef unsigned __int128 uint128;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = exponent_bias - biased;  // 13 .. 127
    const uint128 scaled = static_cast<uint128>(m) * scale;
    std::uint64_t whole;
    if (shift < 64) {
        // From 2^-11 up, the bits shifted out lie in the product's low word: the rest is half
        // a unit or more when the highest of them is set.
        const auto low = static_cast<std::uint64_t>(scaled);
        const auto high = static_cast<std::uint64_t>(scaled >> 64);
        whole = (high << (64 - shift)) | (low >> shift);
        whole += (low >> (shift - 1)) & 1;
    } else {
        whole = static_cast<std::uint64_t>(scaled >> shift);
        const uint128 rest = scaled - (static_cast<uint128>(whole) << shift);
        if ((rest >> (shift - 1)) != 0) ++whole;  // the rest is half a unit or more
    }

    // The length first, so that the digits go straight to their place from the right: the
    // decimals, the point, the integer part ("0" below 1), the sign.
    std::uint64_t integer = whole / scale;
    const std::uint64_t fraction = whole % scale;
    // The digits of the integer part (below 2^40: at most 13), from its bit length: a first
    // guess that is exact or one short, and one comparison.
    const auto guess = static_cast<std::size_t>((std::bit_width(integer | 1) * 1233) >> 12);
    const std::size_t integer_digits = guess + ((integer | 1) >= detail::powers_of_ten[guess] ? 1 : 0);
    const bool negative = (bits >> 63) != 0;
    const std::size_t length = (negative ? 1 : 0) + integer_digits + 1 + Decimals;
    const std::size_t total = length < Width ? Width : length;
    std::memset(out, ' ', Width);
    char* p = out + total;
    // The decimals (below 10^7) in 32 bits, two by two from the right.
    auto decimals = static_cast<std::uint32_t>(fraction);
    for (int k = 0; k + 1 < Decimals; k += 2) {
        p -= 2;
        std::memcpy(p, detail::digit_pairs + (decimals % 100) * 2, 2);
        decimals /= 100;
    }
    if (Decimals % 2 != 0) *--p = static_cast<char>('0' + decimals);
    *--p = '.';
    while (integer >= 100) {
        const unsigned pair = static_cast<unsigned>(integer % 100) * 2;
        integer /= 100;
        *--p = detail::digit_pairs[pair + 1];
        *--p = detail::digit_pairs[pair];
    }
    if (integer >= 10) {
        *--p = detail::digit_pairs[integer * 2 + 1];
        *--p = detail::digit_pairs[integer * 2];
    } else {
        *--p = static_cast<char>('0' + integer);
    }
    if (negative) *--p = '-';
    return total;
}

}  // namespace console
