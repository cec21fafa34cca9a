// console::format_fixed against the exact reference of exact_fixed.hpp, for the columns the
// programs write and for any width and decimals (out-of-range ones included, which the
// formatter clamps). The value is drawn in one of four ways, because plain random bits almost
// never land on the cases that matter: any bit pattern; an exact binary fraction n / 2^s
// (many are exact decimal halves, such as 0.125); a few units in the last place around a
// decimal half k.5 / 10^d; and a table of extremes (zeros of both signs, infinities, NaNs,
// the largest and smallest doubles).

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "fuzz/exact_fixed.hpp"

namespace {

struct Column {
    int width;
    int decimals;
};
// The result screen (6.2, 8.2) and the results file (14.7, 7.3, 10.4).
constexpr Column program_columns[] = {{6, 2}, {8, 2}, {14, 7}, {7, 3}, {10, 4}};

constexpr double extremes[] = {
    0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(), 0.5, -0.5, 0.125, -0.125, 0.9995, -0.0004,
    9007199254740993.0, 1e22, 2446499.5, 24.0, -90.0};

// Reads bytes from the input, zeros past its end.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t next = 0;

    std::uint8_t byte() { return next < size ? data[next++] : 0; }
    std::uint64_t word(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | byte();
        return value;
    }
};

double near_half(std::int64_t k, int decimals, int ulps) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld.5e-%d", static_cast<long long>(k), decimals);
    double value = std::strtod(text, nullptr);
    for (; ulps > 0; --ulps) value = std::nextafter(value, DBL_MAX);
    for (; ulps < 0; ++ulps) value = std::nextafter(value, -DBL_MAX);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    const std::uint8_t choice = in.byte();
    Column column;
    if ((choice >> 2) % 8 < 5) {
        column = program_columns[(choice >> 2) % 8];
    } else {
        column.width = in.byte() % (console::max_width + 9) - 4;
        column.decimals = in.byte() % (console::max_decimals + 7) - 3;
    }
    const int decimals = std::clamp(column.decimals, 0, console::max_decimals);
    const int width = std::clamp(column.width, 0, console::max_width);

    double value = 0;
    switch (choice % 4) {
    case 0: {
        const std::uint64_t bits = in.word(8);
        std::memcpy(&value, &bits, sizeof value);
        break;
    }
    case 1: {
        const auto numerator = static_cast<std::int32_t>(in.word(4));
        value = std::ldexp(static_cast<double>(numerator), -(in.byte() % 64));
        break;
    }
    case 2: {
        const std::uint64_t k = in.word(6) % 100000000000000ull;  // below 10^14
        const bool negative = (in.byte() & 1) != 0;
        const int ulps = in.byte() % 5 - 2;
        value = near_half(negative ? -static_cast<std::int64_t>(k) : static_cast<std::int64_t>(k),
                          decimals, ulps);
        break;
    }
    default:
        value = extremes[in.byte() % std::size(extremes)];
        break;
    }

    const std::string expected = exact::fixed(value, width, decimals);
    // Exactly fixed_capacity bytes on the heap, so that a write past them is caught.
    const auto out = std::make_unique<char[]>(console::fixed_capacity);
    const std::size_t length = console::format_fixed(out.get(), value, column.width, column.decimals);
    const std::string got(out.get(), std::min(length, console::fixed_capacity));
    const std::string also = console::format_fixed(value, column.width, column.decimals);
    if (length > console::fixed_capacity || got != expected || also != expected) {
        std::fprintf(stderr, "format_fixed(%a = %.17g, %d, %d): \"%s\" / \"%s\", expected \"%s\"\n",
                     value, value, column.width, column.decimals, got.c_str(), also.c_str(),
                     expected.c_str());
        std::abort();
    }
    return 0;
}
