// Which entry an observer means: the identifiers people type for a minor planet or a comet,
// compared with what the entry holds, without building any text.

#include <charconv>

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

bool matches_comet(const Entry& entry, std::string_view id) {
    const std::string_view designation = entry.designation;
    if (equal_any_case(id, without_name(designation))) return true;
    // A numbered comet by what stands before its slash: "2P" of "2P/Encke", "73P-B" of a
    // fragment (so that "73P" names the main body only).
    const std::size_t slash = designation.find('/');
    if (entry.number && slash != std::string_view::npos &&
        equal_any_case(id, designation.substr(0, slash))) {
        return true;
    }
    // The orbit type and the provisional designation, whatever the file's readable column.
    return !entry.provisional.empty() && id.size() == entry.provisional.size() + 2 &&
           detail::lower(id[0]) == detail::lower(entry.orbit_type) && id[1] == '/' &&
           equal_any_case(id.substr(2), entry.provisional);
}

}  // namespace

bool matches(const Entry& entry, std::string_view id) {
    id = trim(id);
    if (id.empty()) return false;
    if (id == entry.packed) return true;

    // A number alone, or in parentheses as minor planets are written: "4", "(4)".
    std::string_view digits = id;
    if (digits.size() >= 2 && digits.front() == '(' && digits.back() == ')') {
        digits = trim(digits.substr(1, digits.size() - 2));
    }
    if (detail::all_digits(digits)) {
        long number = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        return ec == std::errc{} && end == digits.data() + digits.size() &&
               entry.kind == Kind::minor_planet && entry.number == number;
    }

    if (!entry.name.empty() && equal_any_case(id, entry.name)) return true;
    if (equal_any_case(id, entry.designation)) return true;
    if (!entry.provisional.empty() && equal_any_case(id, entry.provisional)) return true;
    return entry.kind == Kind::comet && matches_comet(entry, id);
}

}  // namespace elements
