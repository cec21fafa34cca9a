// The text buffer's growth.

#include <algorithm>

#include "output/text.hpp"

namespace output {

void Text::grow(std::size_t n) {
    // Doubling keeps repeated appends cheap; size_ + n wins when larger, so from capacity 0
    // room(40) allocates 40.
    const std::size_t capacity = std::max(2 * capacity_, size_ + n);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

}  // namespace output
