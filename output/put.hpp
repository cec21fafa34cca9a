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

// A number of a text column: right-aligned in Width columns as put_fixed writes it, with a
// blank before it when it fills them or more (a huge magnitude or motion), so that two
// numbers never run into each other. Lines whose numbers fit are put_fixed's, byte for byte.
template <int Width, int Decimals>
char* put_column(char* out, double value) {
    const std::size_t n = console::format_fixed<Width, Decimals>(out, value);
    if (out[0] != ' ') {
        std::memmove(out + 1, out, n);
        out[0] = ' ';
        return out + n + 1;
    }
    return out + n;
}

// The rough runoff of an orbit, arcseconds, in 8 columns: "     0.3", "  202280".
char* put_runoff(char* out, double arcseconds);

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

// A name in a column of `width`: padded when shorter, and when longer cut to width - 1
// characters and a '~' that shows the cut (the start of a UTF-8 character is kept whole).
inline char* put_cut(char* out, std::string_view text, std::size_t width) {
    if (text.size() <= width) return put_padded(out, text, width);
    std::size_t keep = width - 1;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    out = put(out, text.substr(0, keep));
    std::memset(out, ' ', width - 1 - keep);
    out += width - 1 - keep;
    *out++ = '~';
    return out;
}

}  // namespace output
