// output/text.hpp - the text the layouts lay their lines into. A csv line of a catalogue is
// a few dozen characters; appending them piece by piece to a std::string checks its
// capacity and calls a copy for every piece, which cost as much as formatting the numbers. Here a line reserves room for its longest possible
// text once, writes through a pointer, and sets the end once.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace output {

// A growing buffer of characters. room(n) makes n characters writable at the end and gives
// where they start; end_at(p) then says where the text ends, at most n characters further.
// Growing moves the text, so a pointer from room() is good until the next room() or append.
class Text {
public:
    char* room(std::size_t n) {
        if (capacity_ - size_ < n) grow(n);
        return data_.get() + size_;
    }
    void end_at(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    void append(std::string_view text) {
        char* at = room(text.size());
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        size_ += text.size();
    }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_.get(), size_}; }
    // Characters begin .. end - 1.
    std::string_view view(std::size_t begin, std::size_t end) const {
        return {data_.get() + begin, end - begin};
    }

private:
    void grow(std::size_t n);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace output
