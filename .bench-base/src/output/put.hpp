// output/put.hpp - the pieces every layout is written with, into a buffer the caller has made
// room in; each returns the end of what it wrote. Not installed.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/fixed.hpp"

namespace output {

// A number as console::format_fixed writes it; out holds console::fixed_capacity characters.
template <int Width, int Decimals>
char* put_fixed(char* out, double value) {
    return out + console::format_fixed<Width, Decimals>(out, value);
}

inline char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The text left-aligned in width columns; a longer text is written whole.
inline char* put_padded(char* out, std::string_view text, std::size_t width) {
    out = put(out, text);
    if (text.size() < width) {
        std::memset(out, ' ', width - text.size());
        out += width - text.size();
    }
    return out;
}

}  // namespace output
