// Which entry an observer means: the identifiers people type for a minor planet or a comet,
// compared with what the entry holds, without building any text; or, for many asked at
// once, looked up by hash among the entry's own forms.

#include <algorithm>
#include <charconv>
#include <functional>

#include "elements/elements.hpp"
#include "elements/internal.hpp"

namespace elements {

namespace {

using detail::equal_any_case;
using detail::trim;

// "C/1995 O1 (Hale-Bopp)" without its name: "C/1995 O1".
std::string_view without_name(std::string_view designation) {
    if (!designation.ends_with(')')) return designation;
    const std::size_t open = designation.rfind(" (");
    return open == std::string_view::npos ? designation : designation.substr(0, open);
}

// What an identifier is, as it is compared: nothing (blank), a number ("4", "(4)"; one
// too long for a number names nothing), or a text. Its trimmed self is also compared with
// the packed form, exactly.
struct Reading {
    enum class Kind { blank, number, no_number, text };
    Kind kind = Kind::blank;
    std::string_view trimmed;
    long number = 0;
};

Reading read_id(std::string_view id) {
    Reading reading;
    reading.trimmed = trim(id);
    if (reading.trimmed.empty()) return reading;
    // A number alone, or in parentheses as minor planets are written: "4", "(4)".
    std::string_view digits = reading.trimmed;
    if (digits.size() >= 2 && digits.front() == '(' && digits.back() == ')') {
        digits = trim(digits.substr(1, digits.size() - 2));
    }
    if (detail::all_digits(digits)) {
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), reading.number);
        reading.kind = ec == std::errc{} && end == digits.data() + digits.size()
                           ? Reading::Kind::number
                           : Reading::Kind::no_number;
        return reading;
    }
    reading.kind = Reading::Kind::text;
    return reading;
}

// The readable forms the entry answers to in any case, each given to answer(type, text)
// until one returns true: its name, its designation, its provisional designation; a comet's
// designation without its name, a numbered comet's part before its slash ("2P" of
// "2P/Encke", "73P-B" of a fragment, so that "73P" names the main body only), and its orbit
// type with its provisional designation whatever the file's readable column ("C/1995 O1":
// type 'C', text "1995 O1"). type is 0 for the forms that are the text alone.
template <class Answer>
bool any_readable_form(const Entry& entry, Answer answer) {
    if (!entry.name.empty() && answer('\0', std::string_view(entry.name))) return true;
    if (answer('\0', std::string_view(entry.designation))) return true;
    if (!entry.provisional.empty() && answer('\0', std::string_view(entry.provisional))) {
        return true;
    }
    if (entry.kind != Kind::comet) return false;
    const std::string_view designation = entry.designation;
    if (answer('\0', without_name(designation))) return true;
    const std::size_t slash = designation.find('/');
    if (entry.number && slash != std::string_view::npos &&
        answer('\0', designation.substr(0, slash))) {
        return true;
    }
    return !entry.provisional.empty() && answer(entry.orbit_type, entry.provisional);
}

}  // namespace

bool matches(const Entry& entry, std::string_view id) {
    const Reading reading = read_id(id);
    switch (reading.kind) {
    case Reading::Kind::blank: return false;
    case Reading::Kind::number:
        return reading.trimmed == entry.packed ||
               (entry.kind == Kind::minor_planet && entry.number == reading.number);
    case Reading::Kind::no_number: return reading.trimmed == entry.packed;
    case Reading::Kind::text: break;
    }
    if (reading.trimmed == entry.packed) return true;
    const std::string_view text = reading.trimmed;
    return any_readable_form(entry, [text](char type, std::string_view form) {
        if (type == '\0') return equal_any_case(text, form);
        return text.size() == form.size() + 2 && detail::lower(text[0]) == detail::lower(type) &&
               text[1] == '/' && equal_any_case(text.substr(2), form);
    });
}

std::size_t Identifiers::Hash::operator()(std::string_view text) const {
    return std::hash<std::string_view>()(text);
}

namespace {

// The text in small letters, into `out`.
void lower_into(std::string_view text, std::string& out) {
    out.clear();
    for (const char c : text) out += detail::lower(c);
}

}  // namespace

Identifiers::Identifiers(const std::vector<std::string>& ids) {
    std::string key;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Reading reading = read_id(ids[i]);
        if (reading.kind == Reading::Kind::blank) continue;
        packed_[std::string(reading.trimmed)].push_back(i);
        if (reading.kind == Reading::Kind::number) {
            numbers_[reading.number].push_back(i);
        } else if (reading.kind == Reading::Kind::text) {
            lower_into(reading.trimmed, key);
            texts_[key].push_back(i);
        }
    }
}

void Identifiers::look_up(const Table& table, std::string_view key,
                          std::vector<std::size_t>& out) const {
    const auto found = table.find(key);
    if (found != table.end()) out.insert(out.end(), found->second.begin(), found->second.end());
}

void Identifiers::answered_by(const Entry& entry, std::vector<std::size_t>& out) const {
    const std::size_t first = out.size();
    look_up(packed_, entry.packed, out);
    if (entry.kind == Kind::minor_planet && entry.number) {
        const auto found = numbers_.find(*entry.number);
        if (found != numbers_.end()) {
            out.insert(out.end(), found->second.begin(), found->second.end());
        }
    }
    if (!texts_.empty()) {
        thread_local std::string key;
        any_readable_form(entry, [&](char type, std::string_view form) {
            key.clear();
            if (type != '\0') {
                key += detail::lower(type);
                key += '/';
            }
            for (const char c : form) key += detail::lower(c);
            look_up(texts_, key, out);
            return false;
        });
    }
    // An identifier found by two forms (a name that is also the designation) counts once.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), out.end());
}

}  // namespace elements
