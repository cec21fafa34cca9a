// cli/text.hpp - the text the runs lay their lines into, and the layouts written straight
// into it. A csv line of a catalogue is a few dozen characters; appending them piece by
// piece to a std::string checks its capacity and calls a copy for every piece, which cost
// as much as formatting the numbers. Here a line reserves room for its longest possible
// text once, writes through a pointer, and sets the end once.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/cli.hpp"

namespace cli {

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

// Dates and sexagesimal angles written into out, which holds field_capacity characters;
// each returns the end: date_minute's, date_second's, sexagesimal_hours' and
// sexagesimal_degrees' text.
inline constexpr std::size_t field_capacity = 48;
char* put_date_minute(char* out, double jd);
char* put_date_second(char* out, double jd);
char* put_hours(char* out, double hours);
char* put_degrees(char* out, double degrees);

// The designation as csv_field quotes it: the entry's own text when nothing needs quoting
// (then `quoted` is left alone), otherwise the quoted text, kept in `quoted`.
std::string_view csv_name(std::string_view designation, std::string& quoted);
// The csv fields of an instant between the designation and the place: ",jd_ut,date_ut,",
// into out (csv_instant_capacity characters), returning the end; or as a string.
inline constexpr std::size_t csv_instant_capacity = 3 + console::fixed_capacity + field_capacity;
char* put_csv_instant(char* out, double jd);
std::string csv_instant(double jd);

// The layouts into a Text, as the append_ functions of cli.hpp write them.
void lay_rez(Text& out, const Line& line);
// A csv line from its first two fields already written: the designation as a csv field
// (csv_name) and the instant's ",jd,date," (csv_instant).
void lay_csv(Text& out, std::string_view name, std::string_view instant, const Line& line);
void lay_text(Text& out, const Line& line);
void lay_place(Text& out, std::string_view designation, const Line& line);

}  // namespace cli
