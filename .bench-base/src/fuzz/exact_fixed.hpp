// fuzz/exact_fixed.hpp - a slow, exact reference for fixed-notation formatting, written apart
// from console::format_fixed so that the two can be compared.
//
// A finite double is exactly m * 2^e with a whole m below 2^53. Its value times 10^d is then
// the whole number m * 10^d * 2^e when e >= 0, and otherwise that product shifted right by -e
// places, where the shifted-out bits are the fraction: the first of them set means the
// fraction is at least one half, so the magnitude rounds up (a tie rounds away from zero).
// Everything is done on an arbitrary-length unsigned integer, so no step rounds.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace exact {

// An unsigned whole number of any size: 32-bit limbs, least significant first.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
        trim();
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    void add_one() {
        for (std::uint32_t& limb : limbs_) {
            if (++limb != 0) return;
        }
        limbs_.push_back(1);
    }

    bool bit(unsigned index) const {
        const std::size_t limb = index / 32;
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
    }

    void shift_left(unsigned places) {
        const std::size_t whole = places / 32;
        const unsigned part = places % 32;
        limbs_.insert(limbs_.begin(), whole, 0);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = whole; i < limbs_.size(); ++i) {
                const std::uint32_t limb = limbs_[i];
                limbs_[i] = (limb << part) | carry;
                carry = limb >> (32 - part);
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        trim();
    }

    void shift_right(unsigned places) {
        const std::size_t whole = places / 32;
        const unsigned part = places % 32;
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        if (part != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
                limbs_[i] = (limbs_[i] >> part) | (high << (32 - part));
            }
        }
        trim();
    }

    // Decimal digits, most significant first; "0" for zero.
    std::string decimal() const {
        std::vector<std::uint32_t> rest = limbs_;
        std::string digits;
        while (!rest.empty()) {
            // Divide by 10^9 and write the nine digits of the remainder.
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.size(); i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | rest[i];
                rest[i] = static_cast<std::uint32_t>(current / 1000000000u);
                remainder = current % 1000000000u;
            }
            while (!rest.empty() && rest.back() == 0) rest.pop_back();
            for (int i = 0; i < 9; ++i) {
                digits.push_back(static_cast<char>('0' + remainder % 10));
                remainder /= 10;
            }
        }
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        if (digits.empty()) digits = "0";
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// How a value whose sign bit is set but which is not below zero (negative zero) is written:
// the formatter follows the sign bit, as it does for a negative value that rounds to zero.
inline constexpr bool negative_zero_has_minus = true;

// value in fixed notation with `decimals` decimals, right-aligned in `width` characters
// (longer text written whole). width and decimals are taken as they are: the caller applies
// any clamping. Non-finite values are "nan", "inf" and "-inf".
inline std::string fixed(double value, int width, int decimals) {
    std::string body;
    if (std::isnan(value)) {
        body = "nan";
    } else if (std::isinf(value)) {
        body = value < 0 ? "-inf" : "inf";
    } else {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        const int biased = static_cast<int>((bits >> 52) & 0x7ff);
        std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        int exponent;
        if (biased == 0) {
            exponent = -1074;  // subnormal: no hidden bit
        } else {
            mantissa |= std::uint64_t{1} << 52;
            exponent = biased - 1075;
        }
        Natural scaled(mantissa);
        for (int i = 0; i < decimals; ++i) scaled.multiply(10);
        if (exponent >= 0) {
            scaled.shift_left(static_cast<unsigned>(exponent));
        } else {
            const unsigned places = static_cast<unsigned>(-exponent);
            const bool round_up = scaled.bit(places - 1);
            scaled.shift_right(places);
            if (round_up) scaled.add_one();
        }
        std::string digits = scaled.decimal();
        const std::size_t needed = static_cast<std::size_t>(decimals) + 1;
        if (digits.size() < needed) digits.insert(0, needed - digits.size(), '0');
        const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
        const bool minus = value < 0 || (std::signbit(value) && negative_zero_has_minus);
        if (minus) body = "-";
        body += digits.substr(0, point);
        if (decimals > 0) body += "." + digits.substr(point);
    }
    if (static_cast<int>(body.size()) < width) {
        body.insert(0, static_cast<std::size_t>(width) - body.size(), ' ');
    }
    return body;
}

}  // namespace exact
