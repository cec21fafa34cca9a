// The key a script joins on: the designation of a body without its name.

#include "elements/elements.hpp"

namespace elements {

std::string key_designation(const Entry& entry) {
    if (entry.kind == Kind::minor_planet) return entry.provisional;
    // A numbered comet is its number and orbit type, with a fragment's letters after them
    // as its provisional designation carries them ("1994 P1-B"); any other comet is its
    // orbit type and provisional designation.
    if (entry.number) {
        std::string key = std::to_string(*entry.number) + entry.orbit_type;
        if (const auto dash = entry.provisional.find('-'); dash != std::string::npos) {
            key += entry.provisional.substr(dash);
        }
        return key;
    }
    if (entry.provisional.empty()) return {};
    return std::string(1, entry.orbit_type) + "/" + entry.provisional;
}

}  // namespace elements
