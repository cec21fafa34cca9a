// The designation a script joins on: what the MPC writes for the body, unpacked, without
// the display name's number in parentheses or the comet's name.

#include "elements/elements.hpp"

namespace elements {

std::string key_designation(const Entry& entry) {
    if (entry.kind == Kind::minor_planet) return entry.provisional;
    // A numbered comet by its number and orbit type, "2P", "1I", and its fragment, "73P-BT";
    // any other by its type and provisional designation, "C/1995 O1", "C/1994 P1-B".
    if (entry.number) {
        std::string key = std::to_string(*entry.number) + entry.orbit_type;
        if (!entry.fragment.empty()) key += "-" + entry.fragment;
        return key;
    }
    std::string key(1, entry.orbit_type);
    key += '/';
    return key + entry.provisional;
}

}  // namespace elements
