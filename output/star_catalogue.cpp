// KStars's stars.dat: fixed columns, read with from_chars (no locale, no allocation).
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "output/star_catalogue.hpp"

namespace output {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A number filling a field, with blanks before it; a sign may lead ("+000020.0").
bool number(std::string_view field, double& out) {
    field = trimmed(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
    return error == std::errc() && end == field.data() + field.size();
}

// Digits only, as the sexagesimal fields' parts are.
bool digits(std::string_view field, double& out) {
    for (const char c : field) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return number(field, out);
}

// The Bayer or Flamsteed name as a chart writes it: the Greek letter for its three-letter
// abbreviation, single blanks ("alp1Cap" is "α1 Cap", "62  Sgr" is "62 Sgr").
std::string bayer_words(std::string_view name) {
    static constexpr std::string_view letters[][2] = {
        {"alp", "α"}, {"bet", "β"}, {"gam", "γ"}, {"del", "δ"},
        {"eps", "ε"}, {"zet", "ζ"}, {"eta", "η"}, {"the", "θ"},
        {"iot", "ι"}, {"kap", "κ"}, {"lam", "λ"}, {"mu", "μ"},
        {"nu", "ν"},  {"xi",  "ξ"}, {"omi", "ο"}, {"pi", "π"},
        {"rho", "ρ"}, {"sig", "σ"}, {"tau", "τ"}, {"ups", "υ"},
        {"phi", "φ"}, {"chi", "χ"}, {"psi", "ψ"}, {"ome", "ω"}};
    std::string out;
    for (const auto& [abbreviation, letter] : letters) {
        if (name.starts_with(abbreviation) &&
            (name.size() == abbreviation.size() || name[abbreviation.size()] == ' ' ||
             (name[abbreviation.size()] >= '0' && name[abbreviation.size()] <= '9'))) {
            out = letter;
            name.remove_prefix(abbreviation.size());
            break;
        }
    }
    // The constellation after the letter (and its index), one blank before it.
    const std::size_t constellation = name.size() >= 3 ? name.size() - 3 : 0;
    std::string_view index = trimmed(name.substr(0, constellation));
    out += index;
    if (constellation > 0 || !out.empty()) out += ' ';
    out += name.substr(constellation);
    return out;
}

}  // namespace

std::optional<StarLine> parse_star_line(std::string_view line) {
    constexpr std::size_t fixed_columns = 51;  // through the magnitude
    if (line.size() < fixed_columns) return std::nullopt;
    double h, m, s, d, dm, ds;
    if (!digits(line.substr(0, 2), h) || !digits(line.substr(2, 2), m) ||
        !digits(line.substr(4, 5), s) || line[9] != ' ') {
        return std::nullopt;
    }
    const char sign = line[10];
    if ((sign != '+' && sign != '-') || !digits(line.substr(11, 2), d) ||
        !digits(line.substr(13, 2), dm) || !digits(line.substr(15, 4), ds) || line[19] != ' ') {
        return std::nullopt;
    }
    StarLine out{};
    out.star.right_ascension = h + m / 60 + s / 3600;
    out.star.declination = (sign == '-' ? -1 : 1) * (d + dm / 60 + ds / 3600);
    // A few lines write a place rounded to 60 seconds without the carry (kap Cas at
    // 003260.00, 00 33 00.0): 60 is taken as that carry.
    if (h >= 24 || m >= 60 || s > 60 || d > 90 || dm >= 60 || ds > 60 ||
        std::abs(out.star.declination) > 90) {
        return std::nullopt;
    }
    if (!number(line.substr(20, 9), out.star.pm_ra) ||
        !number(line.substr(29, 9), out.star.pm_dec) ||
        !number(line.substr(38, 7), out.star.parallax) ||
        !number(line.substr(45, 6), out.magnitude)) {
        return std::nullopt;
    }
    // The names after column 72: ", Bayer, proper".
    if (line.size() > 72) {
        std::string_view names = line.substr(72);
        if (names.front() == ',') names.remove_prefix(1);
        const std::size_t comma = names.find(',');
        const std::string_view bayer = trimmed(names.substr(0, comma));
        const std::string_view proper =
            comma == std::string_view::npos ? std::string_view() : trimmed(names.substr(comma + 1));
        out.name = proper.empty() ? (bayer.empty() ? std::string() : bayer_words(bayer))
                                  : std::string(proper);
    }
    return out;
}

std::optional<std::string> read_star_catalogue(const std::string& path, StarCatalogue& out) {
    out = StarCatalogue{};
    std::ifstream file(path, std::ios::binary);
    if (!file) return path + ": " + std::strerror(errno);
    std::string line;
    std::size_t number = 0;
    bool first = true;
    while (std::getline(file, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::optional<StarLine> star = parse_star_line(line);
        if (!star) {
            return path + ":" + std::to_string(number) + ": not a star of KStars's stars.dat format";
        }
        out.stars.push_back(star->star);
        out.magnitudes.push_back(static_cast<float>(star->magnitude));
        out.names.push_back(std::move(star->name));
        if (first || star->magnitude > out.faintest) out.faintest = star->magnitude;
        first = false;
    }
    if (file.bad()) return path + ": cannot be read";
    if (out.stars.empty()) return path + ": holds no star of KStars's stars.dat format";
    return std::nullopt;
}

}  // namespace output
