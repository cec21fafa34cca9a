// Fixed-notation number formatting, decided from the exact binary value of the double.
//
// A finite double is m * 2^e with a whole m below 2^53. Written with d decimals it is the
// whole number N = m * 2^e * 10^d rounded to the nearest, halves away from zero, with the
// point put d digits from the right. Three cases cover every double:
//  - e >= 0 and m * 2^e below 2^64: N is that integer followed by d zeros;
//  - e >= 0 and larger (up to 2^1024, 309 digits): a small exact base-10^9 big number;
//  - e < 0: m * 10^d fits in 128 bits (2^53 * 10^17 < 2^110), and shifting it right by -e
//    gives the integer part while the bits shifted out decide the rounding exactly.
// printf cannot serve: it rounds exact binary halves to even (0.125 -> "0.12").
#include "console/console.hpp"
#include "console/fixed.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace console {

namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr int significand_bits = 52;                  // stored bits of a double's significand
constexpr int exponent_bias = 1075;                   // 1023 plus the 52 fraction bits
constexpr int subnormal_exponent = 1 - exponent_bias;  // e of every subnormal, -1074
constexpr std::uint64_t ten_to_19 = 10000000000000000000ull;

using detail::digit_pairs;
using detail::powers_of_ten;

// Writes the decimal digits of n leftwards, ending just before p; returns the new start.
// Writes nothing for n == 0.
char* digits_leftwards(char* p, std::uint64_t n) {
    while (n >= 100) {
        const unsigned pair = static_cast<unsigned>(n % 100) * 2;
        n /= 100;
        *--p = digit_pairs[pair + 1];
        *--p = digit_pairs[pair];
    }
    if (n >= 10) {
        *--p = digit_pairs[n * 2 + 1];
        *--p = digit_pairs[n * 2];
    } else if (n > 0) {
        *--p = static_cast<char>('0' + n);
    }
    return p;
}

// Exactly `count` digits of n (n < 10^count), zero-padded in front.
char* fixed_digits_leftwards(char* p, std::uint64_t n, int count) {
    char* const end = p;
    p = digits_leftwards(p, n);
    while (end - p < count) *--p = '0';
    return p;
}

char* digits_leftwards(char* p, uint128 n) {
    if (n <= UINT64_MAX) return digits_leftwards(p, static_cast<std::uint64_t>(n));
    // Below 2^110 here, so the high part has at most 15 digits.
    p = fixed_digits_leftwards(p, static_cast<std::uint64_t>(n % ten_to_19), 19);
    return digits_leftwards(p, static_cast<std::uint64_t>(n / ten_to_19));
}

// The digits of m * 2^e for a large e, by a base-10^9 big number (2^1024 has 309 digits,
// 35 limbs). Only the largest doubles come here, so simplicity wins over speed.
char* big_integer_leftwards(char* p, std::uint64_t m, int e) {
    constexpr std::uint32_t limb_base = 1000000000;
    constexpr int limb_digits = 9;
    constexpr int most_limbs = 40;
    std::uint32_t limbs[most_limbs];  // least significant first
    int used = 0;
    while (m > 0) {
        limbs[used++] = static_cast<std::uint32_t>(m % limb_base);
        m /= limb_base;
    }
    while (e > 0) {
        const int shift = std::min(e, 32);  // a limb times 2^32 plus carry fits 64 bits
        e -= shift;
        std::uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            const std::uint64_t v = (static_cast<std::uint64_t>(limbs[i]) << shift) + carry;
            limbs[i] = static_cast<std::uint32_t>(v % limb_base);
            carry = v / limb_base;
        }
        while (carry > 0) {
            limbs[used++] = static_cast<std::uint32_t>(carry % limb_base);
            carry /= limb_base;
        }
    }
    for (int i = 0; i < used - 1; ++i) p = fixed_digits_leftwards(p, limbs[i], limb_digits);
    return digits_leftwards(p, static_cast<std::uint64_t>(limbs[used - 1]));
}

std::size_t right_aligned(char* out, std::string_view text, int width) {
    const auto field = static_cast<std::size_t>(width);
    const std::size_t pad = text.size() < field ? field - text.size() : 0;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, text.data(), text.size());
    return pad + text.size();
}

}  // namespace

std::size_t format_fixed(char* out, double value, int width, int decimals) {
    width = std::clamp(width, 0, max_width);
    decimals = std::clamp(decimals, 0, max_decimals);

    if (std::isnan(value)) return right_aligned(out, "nan", width);
    const bool negative = std::signbit(value);  // -0.0 and values rounding to zero too
    if (std::isinf(value)) return right_aligned(out, negative ? "-inf" : "inf", width);

    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> significand_bits) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << significand_bits) - 1);
    int e = subnormal_exponent;
    if (biased != 0) {
        m |= std::uint64_t{1} << significand_bits;
        e = biased - exponent_bias;
    }
    if (m == 0) {
        e = 0;
    } else if (e < 0) {
        // Trailing zero bits carry no information; dropping them turns every whole value
        // into the integer case and shortens the shifts of the others.
        const int zeros = std::min(std::countr_zero(m), -e);
        m >>= zeros;
        e += zeros;
    }

    // All digits of N, the point not yet placed, built from the right end of `digits`.
    char digits[fixed_capacity];
    char* const end = digits + sizeof digits;
    char* p = end;
    if (e >= 0) {
        p -= decimals;
        std::memset(p, '0', static_cast<std::size_t>(decimals));
        if (e < std::countl_zero(m)) {  // m * 2^e still fits 64 bits
            p = digits_leftwards(p, m << e);
        } else {
            p = big_integer_leftwards(p, m, e);
        }
    } else {
        const uint128 scaled = static_cast<uint128>(m) * powers_of_ten[decimals];
        const int shift = -e;
        uint128 whole = 0;
        // A shift of 128 or more: scaled < 2^110 is below half a unit of 2^shift, so 0.
        if (shift < 128) {
            whole = scaled >> shift;
            const uint128 rest = scaled - (whole << shift);
            if ((rest >> (shift - 1)) != 0) ++whole;  // rest >= half: halves away from zero
        }
        p = digits_leftwards(p, whole);
    }
    // At least one digit before the point ("0" below 1).
    while (end - p < decimals + 1) *--p = '0';

    const std::size_t digit_count = static_cast<std::size_t>(end - p);
    const std::size_t whole_digits = digit_count - static_cast<std::size_t>(decimals);
    const std::size_t length = (negative ? 1 : 0) + digit_count + (decimals > 0 ? 1 : 0);
    const std::size_t pad =
        length < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - length : 0;
    char* o = out;
    std::memset(o, ' ', pad);
    o += pad;
    if (negative) *o++ = '-';
    std::memcpy(o, p, whole_digits);
    o += whole_digits;
    if (decimals > 0) {
        *o++ = '.';
        std::memcpy(o, p + whole_digits, static_cast<std::size_t>(decimals));
        o += decimals;
    }
    return static_cast<std::size_t>(o - out);
}

std::string format_fixed(double value, int width, int decimals) {
    char text[fixed_capacity];
    return std::string(text, format_fixed(text, value, width, decimals));
}

}  // namespace console
