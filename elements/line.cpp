// One line of an element file: which of the two formats it is in, its fixed columns read
// into an entry, and the body the method can compute from it.
//
// Each field is read from its own columns only, and a number must fill its field: digits, an
// optional sign and point, nothing else (no exponent, no "inf"). A line that has lost or
// gained a character elsewhere would otherwise be read with every later field shifted, so the
// numbers the format writes with a fixed count of decimals must have their point in its
// column, and no number may be cut short by the end of the line.

#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <cmath>
#include <string>

#include "elements/elements.hpp"
#include "elements/internal.hpp"

namespace elements {

namespace {

using detail::is_digit;
using detail::trim;

// G of the IAU H, G magnitude system when the file leaves it blank.
constexpr double blank_slope = 0.15;
// The G for which the H, G law's brightness (1 - G) phi1 + G phi2 stays positive at every
// phase angle: below about -0.2976 it falls to 0 and below near 81 degrees (and over a
// wider range the lower G is; phi2 > phi1 there), above 1 near 180 degrees (phi1 > phi2
// there), and the magnitude is no number. Found by scanning the phase angle by 0.01 degree
// (a bound of -0.297614).
constexpr double lowest_slope = -0.2976;
constexpr double highest_slope = 1.0;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// MPCORB.DAT's header ends in a line of dashes (160 of them); a shorter run is text.
constexpr std::size_t min_dashes = 10;
// How much of a field's text a message shows.
constexpr std::size_t shown_length = 40;

struct Field {
    int first;  // column, 1-based
    int last;   // column, inclusive
    std::string_view name;
    int point = 0;  // the column of the decimal point of a number with fixed decimals; 0: free
};

// The MPC export format of minor planets.
namespace minor_planet {
constexpr Field designation{1, 7, "packed designation"};
constexpr Field magnitude{9, 13, "absolute magnitude H"};
constexpr Field slope{15, 19, "slope parameter G"};
constexpr Field epoch{21, 25, "epoch"};
constexpr Field mean_anomaly{27, 35, "mean anomaly", 30};
constexpr Field arg_perihelion{38, 46, "argument of perihelion", 41};
constexpr Field ascending_node{49, 57, "longitude of the ascending node", 52};
constexpr Field inclination{60, 68, "inclination", 63};
constexpr Field eccentricity{71, 79, "eccentricity", 72};
constexpr Field daily_motion{81, 91, "mean daily motion", 83};
constexpr Field semi_major_axis{93, 103, "semi-major axis"};
constexpr int uncertainty_column = 106;
constexpr Field readable{167, 194, "readable designation"};
}  // namespace minor_planet

// The MPC comet format.
namespace comet {
constexpr Field number{1, 4, "periodic comet number"};
constexpr Field provisional{6, 12, "provisional designation"};
constexpr Field designation{1, 12, "designation"};
constexpr Field year{15, 18, "perihelion year"};
constexpr Field month{20, 21, "perihelion month"};
constexpr Field day{23, 29, "perihelion day", 25};
constexpr Field perihelion_date{15, 29, "perihelion date"};
constexpr Field perihelion_distance{31, 39, "perihelion distance", 33};
constexpr Field eccentricity{42, 49, "eccentricity", 43};
constexpr Field arg_perihelion{52, 59, "argument of perihelion", 55};
constexpr Field ascending_node{62, 69, "longitude of the ascending node", 65};
constexpr Field inclination{72, 79, "inclination", 75};
constexpr Field epoch{82, 89, "epoch"};
constexpr Field magnitude{92, 95, "absolute magnitude"};
constexpr Field slope{97, 100, "slope parameter k"};
constexpr Field readable{103, 158, "designation and name"};
constexpr std::string_view orbit_types = "CPDXIA";
}  // namespace comet

enum class Layout { neither, minor_planet, comet };

bool is_blank_line(std::string_view text) {
    for (char c : text) {
        if (!detail::is_blank(c)) return false;
    }
    return true;
}

bool is_dashes(std::string_view text) {
    text = trim(text);
    return text.size() >= min_dashes && text.find_first_not_of('-') == std::string_view::npos;
}

// The character in a column, or a blank past the end of the line.
char at(std::string_view line, int column) {
    return static_cast<std::size_t>(column) <= line.size() ? line[column - 1] : ' ';
}

// A packed date's shape (the calendar is checked when it is read): a century letter, two
// digits, the month 1-9 or A-C, the day 1-9 or A-V.
bool is_packed_date(std::string_view text) {
    return text.size() == 5 && text[0] >= 'A' && text[0] <= 'Z' && is_digit(text[1]) &&
           is_digit(text[2]) && ((text[3] >= '1' && text[3] <= '9') || (text[3] >= 'A' && text[3] <= 'C')) &&
           ((text[4] >= '1' && text[4] <= '9') || (text[4] >= 'A' && text[4] <= 'V'));
}

// The format by the marks that only it has: a minor planet's packed epoch between blanks at
// columns 20 and 26, after its designation at column 1 and the blank at 8; a comet's orbit
// type letter in column 5 and its perihelion date "YYYY MM DD.dddd" at columns 15-29.
// Column 20 is a blank in the one and a digit of the month in the other.
Layout layout_of(std::string_view line) {
    if (line.size() >= 25 && at(line, 1) != ' ' && at(line, 8) == ' ' && at(line, 20) == ' ' &&
        at(line, 26) == ' ' && is_packed_date(line.substr(20, 5))) {
        return Layout::minor_planet;
    }
    if (line.size() >= 29 && comet::orbit_types.find(at(line, 5)) != std::string_view::npos &&
        at(line, 13) == ' ' && at(line, 14) == ' ' && detail::all_digits(line.substr(14, 4)) &&
        at(line, 19) == ' ' && detail::all_digits(line.substr(19, 2)) && at(line, 22) == ' ' &&
        at(line, 25) == '.') {
        return Layout::comet;
    }
    return Layout::neither;
}

// Powers of ten below 2^53, exact as doubles too.
constexpr std::uint64_t powers_of_ten[] = {
    1,           10,           100,           1000,           10000,           100000,
    1000000,     10000000,     100000000,     1000000000,     10000000000,     100000000000,
    1000000000000, 10000000000000, 100000000000000, 1000000000000000};
constexpr int most_digits = 15;  // a whole number of this many digits stays below 2^53

// A number as the formats write it: an optional sign, digits and at most one point, with at
// least one digit.
bool read_decimal(std::string_view text, double& value) {
    // The fields of element files have at most a dozen digits: the digits as a whole number
    // and the power of ten of the point are then both exact doubles, and their quotient,
    // rounded once, is the correctly rounded value, the very one from_chars gives (Clinger's
    // fast path). Longer numbers go to from_chars. The digits are gathered while the text
    // is checked.
    std::uint64_t whole = 0;
    int digits = 0, decimals = 0;
    bool point = false, digit = false;
    for (std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            digit = true;
            whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (whole != 0) ++digits;
            if (point) ++decimals;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digit) return false;
    if (digits <= most_digits && decimals <= most_digits) {
        value = static_cast<double>(whole) / static_cast<double>(powers_of_ten[decimals]);
        if (text[0] == '-') value = -value;
        return true;
    }
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && end == last;
}

bool read_whole(std::string_view text, long& value) {
    if (!detail::all_digits(text)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

constexpr std::uint32_t not_digits = 0xffffffff;

// The eight characters at `text` as a decimal number, the first `skipped` of them taken as
// zeros whatever they are; not_digits unless the others are all digits. Eight at once in a
// 64-bit word, the first character in its lowest byte: each byte checked to lie in '0'..'9',
// then the digits paired into two-digit values, the pairs into four, the fours into eight.
inline std::uint32_t eight_digits(const char* text, int skipped) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    constexpr std::uint64_t zeros = 0x3030303030303030;
    if (skipped > 0) {
        const std::uint64_t low = (std::uint64_t{1} << (8 * skipped)) - 1;
        word = (word & ~low) | (zeros & low);
    }
    if (((word + 0x4646464646464646) | (word - zeros)) & 0x8080808080808080) return not_digits;
    word -= zeros;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t pairs = 0x000000FF000000FF;
    word = ((word & pairs) * (100 + (1000000ULL << 32)) +
            ((word >> 16) & pairs) * (1 + (10000ULL << 32))) >> 32;
    return static_cast<std::uint32_t>(word);
}

// The fields of one line, read one after another; the first field that cannot be read is
// kept as the line's error, and later reads give nothing.
class Fields {
public:
    Fields(std::string_view line, std::size_t number) : line_(line), number_(number) {}

    std::string_view raw(const Field& field) const {
        if (static_cast<std::size_t>(field.first) > line_.size()) return {};
        return line_.substr(field.first - 1, field.last - field.first + 1);
    }
    std::string_view text(const Field& field) const { return trim(raw(field)); }

    // A real number; NaN when the field is blank or cannot be read. The field's columns are
    // known when compiling, so that the quick road is made for each field.
    template <const Field& field>
    double real() {
        double value = NAN;
        if (!error_ && quick_real<field>(value)) return value;
        return slow_real(field);
    }

    double slow_real(const Field& field) {
        double value = NAN;
        const std::string_view text = this->text(field);
        if (error_ || text.empty()) return NAN;
        if (!read_decimal(text, value)) {
            fail(field, text, "is not a number");
        } else if (line_.size() < static_cast<std::size_t>(field.last)) {
            fail(field, text, "is cut short by the end of the line");
        } else if (field.point != 0 && at(line_, field.point) != '.') {
            fail(field, text,
                 "is out of its columns (its decimal point belongs in column " +
                     std::to_string(field.point) + ")");
        } else {
            return value;
        }
        return NAN;
    }

    // The quick road for a number in the shape the files write: blanks, an optional minus,
    // at least one digit, the point (in its column, for a field that has one) and up to
    // eight decimals that end in the field's last column; at most 15 characters in all.
    // That is what real() reads the long way, to the same value (the digits as one whole
    // number over the power of ten of the decimals); any other text goes that way.
    template <const Field& field>
    bool quick_real(double& value) const {
        if constexpr (std::endian::native != std::endian::little) return false;
        constexpr int most_decimals = 8;
        if constexpr (field.last - field.first >= most_digits || field.last < most_decimals) {
            return false;
        }
        if (line_.size() < static_cast<std::size_t>(field.last)) return false;
        const char* c = line_.data() + field.first - 1;
        const char* const last = line_.data() + field.last;
        const char* point = nullptr;
        if constexpr (field.point != 0) {
            point = line_.data() + field.point - 1;
            if (*point != '.') return false;
        } else {
            point = static_cast<const char*>(std::memchr(c, '.', static_cast<std::size_t>(last - c)));
            if (point == nullptr) return false;
        }
        const auto decimals = static_cast<int>(last - point - 1);
        if (decimals < 1 || decimals > most_decimals) return false;

        while (c != point && *c == ' ') ++c;
        const bool negative = c != point && *c == '-';
        if (negative) ++c;
        if (c == point) return false;
        std::uint64_t whole = 0;
        for (; c != point; ++c) {
            const unsigned digit = static_cast<unsigned char>(*c) - unsigned{'0'};
            if (digit >= 10) return false;
            whole = whole * 10 + digit;
        }
        const std::uint32_t fraction = eight_digits(last - most_decimals, most_decimals - decimals);
        if (fraction == not_digits) return false;
        value = static_cast<double>(whole * powers_of_ten[decimals] + fraction) /
                static_cast<double>(powers_of_ten[decimals]);
        if (negative) value = -value;
        return true;
    }

    // A whole number of digits only, or nothing when blank or not one.
    std::optional<long> whole(const Field& field) {
        const std::string_view text = this->text(field);
        long value = 0;
        if (error_ || text.empty()) return std::nullopt;
        if (!read_whole(text, value)) {
            fail(field, text, "is not a whole number");
            return std::nullopt;
        }
        return value;
    }

    void fail(const Field& field, std::string_view text, std::string reason) {
        if (!error_) {
            error_ = LineError{number_, field.first, field.last, std::string(field.name),
                               std::string(text), std::move(reason)};
        }
    }
    bool failed() const { return error_.has_value(); }
    LineError error() && { return std::move(*error_); }

private:
    std::string_view line_;
    std::size_t number_;
    std::optional<LineError> error_;
};

std::optional<double> present(double value) {
    if (std::isnan(value)) return std::nullopt;
    return value;
}

// Why a body cannot be computed from these figures: the first blank one, or an orbit that is
// no ellipse, or a size or motion that is not positive; empty when it can. The refusals are
// those of the dialogue, where the same elements are typed.
struct Figure {
    double value;
    const Field& field;
};

std::string missing(std::initializer_list<Figure> figures) {
    for (const Figure& figure : figures) {
        if (std::isnan(figure.value)) return "no " + std::string(figure.field.name);
    }
    return {};
}

std::string not_an_ellipse(double e, const Fields& fields, const Field& field) {
    if (e >= 0.0 && e < 1.0) return {};
    return "eccentricity " + std::string(fields.text(field)) + " is not an ellipse";
}

std::string not_positive(double value, const Fields& fields, const Field& field) {
    if (value > 0.0) return {};
    return std::string(field.name) + " " + std::string(fields.text(field)) + " is not positive";
}

// An unpacked provisional designation as the readable column writes it after a number:
// four digits of the year (or the survey's number), a blank and a capital ("1974 FV1",
// "2040 P-L"). A name never begins so.
bool looks_provisional(std::string_view text) {
    return text.size() >= 6 && detail::all_digits(text.substr(0, 4)) && text[4] == ' ' &&
           text[5] >= 'A' && text[5] <= 'Z';
}

double julian_day(const Date& date) {
    return astro::julian_day(date.day, static_cast<std::int16_t>(date.month),
                             static_cast<std::int16_t>(date.year));
}

Line parse_minor_planet(std::string_view line, std::size_t line_number) {
    namespace f = minor_planet;
    Fields fields(line, line_number);
    // The entry is made in its place in the result, which is returned as it is.
    Line result{std::in_place_type<Entry>};
    Entry& entry = std::get<Entry>(result);
    entry.kind = Kind::minor_planet;
    entry.line = line_number;

    const std::string_view packed = fields.text(f::designation);
    if (packed.size() == 5) {
        entry.number = unpack_number(packed);
    } else if (std::optional<std::string> provisional = unpack_provisional(packed)) {
        entry.provisional = std::move(*provisional);
    }
    if (!entry.number && entry.provisional.empty()) {
        fields.fail(f::designation, packed,
                    "is neither a packed number nor a packed provisional designation");
    }
    const double magnitude = fields.real<f::magnitude>();
    const double slope = fields.real<f::slope>();
    if (slope < lowest_slope || slope > highest_slope) {
        fields.fail(f::slope, fields.text(f::slope),
                    "is not within -0.2976 to 1, where the H, G magnitude law gives a "
                    "brightness at every phase angle");
    }
    const std::optional<Date> epoch = unpack_date(fields.text(f::epoch));
    if (!epoch) fields.fail(f::epoch, fields.text(f::epoch), "is not a date");
    const double mean_anomaly = fields.real<f::mean_anomaly>();
    const double arg_perihelion = fields.real<f::arg_perihelion>();
    const double node = fields.real<f::ascending_node>();
    const double inclination = fields.real<f::inclination>();
    const double e = fields.real<f::eccentricity>();
    const double n = fields.real<f::daily_motion>();
    const double a = fields.real<f::semi_major_axis>();
    if (fields.failed()) {
        result = std::move(fields).error();
        return result;
    }

    entry.packed = packed;
    entry.magnitude = present(magnitude);
    entry.slope = present(slope);
    if (!entry.slope && entry.magnitude) entry.slope = blank_slope;
    entry.epoch_jd = julian_day(*epoch);
    entry.eccentricity = e;
    // The uncertainty parameter: a digit, or a letter for an orbit of its own kind.
    if (const char u = at(line, f::uncertainty_column);
        (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')) {
        entry.uncertainty = u;
    }

    // "(1) Ceres", "(3708) 1974 FV1", "2024 AA"; built from the packed form when the export
    // leaves the column out.
    entry.designation = fields.text(f::readable);
    if (entry.designation.empty()) {
        entry.designation =
            entry.number ? "(" + std::to_string(*entry.number) + ")" : entry.provisional;
    }
    const std::string_view readable = entry.designation;
    if (readable.starts_with('(')) {
        const std::size_t close = readable.find(')');
        const std::string_view rest =
            close == std::string_view::npos ? std::string_view{} : trim(readable.substr(close + 1));
        if (!looks_provisional(rest)) entry.name = rest;
        else if (entry.provisional.empty()) entry.provisional = rest;
    }

    // A NaN (a blank figure) fails every comparison, so the first test is false for any.
    if (e >= 0.0 && e < 1.0 && n > 0.0 && a > 0.0 && !std::isnan(mean_anomaly) &&
        !std::isnan(arg_perihelion) && !std::isnan(node) && !std::isnan(inclination)) {
        entry.body = astro::Body{astro::Orbit{a, e, arg_perihelion, node, inclination},
                                 astro::AsteroidMotion{*entry.epoch_jd, mean_anomaly, n}};
        return result;
    }
    entry.why_not = missing({{mean_anomaly, f::mean_anomaly},
                             {arg_perihelion, f::arg_perihelion},
                             {node, f::ascending_node},
                             {inclination, f::inclination},
                             {e, f::eccentricity},
                             {n, f::daily_motion},
                             {a, f::semi_major_axis}});
    if (entry.why_not.empty()) entry.why_not = not_an_ellipse(e, fields, f::eccentricity);
    if (entry.why_not.empty()) entry.why_not = not_positive(n, fields, f::daily_motion);
    if (entry.why_not.empty()) entry.why_not = not_positive(a, fields, f::semi_major_axis);
    return result;
}

// A calendar date of the comet format, whole year and month and the day with its fraction;
// nothing unless the day lies within the month.
std::optional<Date> calendar_date(long year, long month, double day) {
    if (month < 1 || month > 12 || !(day >= 1.0) ||
        !(day < detail::days_in_month(static_cast<int>(year), static_cast<int>(month)) + 1)) {
        return std::nullopt;
    }
    return Date{static_cast<int>(year), static_cast<int>(month), day};
}

// A numbered comet's fragment in columns 6-12: one or two lowercase letters ("c", "bt").
bool is_fragment(std::string_view letters) {
    if (letters.empty() || letters.size() > 2) return false;
    for (char c : letters) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

// The comet's name in its readable designation: in parentheses after a provisional one
// ("C/1995 O1 (Hale-Bopp)"), after the slash of a numbered one ("2P/Encke").
std::string_view comet_name(std::string_view designation, bool numbered) {
    const std::size_t slash = designation.find('/');
    const std::string_view after =
        slash == std::string_view::npos ? designation : designation.substr(slash + 1);
    if (after.ends_with(')')) {
        const std::size_t open = after.rfind(" (");
        if (open != std::string_view::npos) return after.substr(open + 2, after.size() - open - 3);
    }
    if (numbered && slash != std::string_view::npos) return trim(after);
    return {};
}

Line parse_comet(std::string_view line, std::size_t line_number) {
    namespace f = comet;
    Fields fields(line, line_number);
    // The entry is made in its place in the result, which is returned as it is.
    Line result{std::in_place_type<Entry>};
    Entry& entry = std::get<Entry>(result);
    entry.kind = Kind::comet;
    entry.line = line_number;
    entry.orbit_type = at(line, 5);

    entry.number = fields.whole(f::number);
    // Columns 6-12: the packed provisional designation (its last place a fragment's letter),
    // or for a numbered comet's fragment only its one or two letters, ending in column 12.
    const std::string_view provisional = fields.raw(f::provisional);
    const std::string_view letters = trim(provisional);
    if (letters.empty()) {
        // a numbered comet known by its number alone
    } else if (entry.number && is_fragment(letters) && at(line, 12) == letters.back()) {
        for (char c : letters) entry.fragment += static_cast<char>(c - 'a' + 'A');
    } else if (std::optional<std::string> unpacked = unpack_comet_provisional(provisional)) {
        entry.provisional = std::move(*unpacked);
        const char last = at(line, 12);
        if (last >= 'a' && last <= 'z') entry.fragment = static_cast<char>(last - 'a' + 'A');
    } else {
        fields.fail(f::provisional, trim(provisional), "is not a packed provisional designation");
    }
    if (!fields.failed() && !entry.number && entry.provisional.empty()) {
        fields.fail(f::designation, fields.text(f::designation),
                    "names no comet (neither a number nor a provisional designation)");
    }

    const std::optional<long> year = fields.whole(f::year);
    const std::optional<long> month = fields.whole(f::month);
    const double day = fields.real<f::day>();
    std::optional<Date> perihelion;
    if (!fields.failed()) {
        perihelion = calendar_date(*year, *month, day);
        if (!perihelion) fields.fail(f::perihelion_date, fields.text(f::perihelion_date), "is not a date");
    }
    const double q = fields.real<f::perihelion_distance>();
    const double e = fields.real<f::eccentricity>();
    const double arg_perihelion = fields.real<f::arg_perihelion>();
    const double node = fields.real<f::ascending_node>();
    const double inclination = fields.real<f::inclination>();

    // The epoch of osculation, YYYYMMDD at 0 h, may be blank.
    const std::string_view epoch_text = fields.text(f::epoch);
    std::optional<Date> epoch;
    if (!epoch_text.empty() && !fields.failed()) {
        long ymd = 0;
        if (epoch_text.size() == 8 && read_whole(epoch_text, ymd)) {
            epoch = calendar_date(ymd / 10000, ymd / 100 % 100, static_cast<double>(ymd % 100));
        }
        if (!epoch) fields.fail(f::epoch, epoch_text, "is not a date (YYYYMMDD)");
    }
    const double magnitude = fields.real<f::magnitude>();
    const double slope = fields.real<f::slope>();
    if (fields.failed()) {
        result = std::move(fields).error();
        return result;
    }

    entry.packed = fields.text(f::designation);
    entry.magnitude = present(magnitude);
    entry.slope = present(slope);
    if (epoch) entry.epoch_jd = julian_day(*epoch);
    entry.perihelion_distance = q;
    entry.eccentricity = e;

    entry.designation = fields.text(f::readable);
    if (entry.designation.empty()) entry.designation = key_designation(entry);
    entry.name = comet_name(entry.designation, entry.number.has_value());

    entry.why_not = missing({{q, f::perihelion_distance},
                             {e, f::eccentricity},
                             {arg_perihelion, f::arg_perihelion},
                             {node, f::ascending_node},
                             {inclination, f::inclination}});
    // Every conic for the precise model, the ellipses alone for the method.
    entry.why_not_conic = entry.why_not;
    if (entry.why_not_conic.empty() && e < 0.0) {
        entry.why_not_conic =
            "eccentricity " + std::string(fields.text(f::eccentricity)) + " is negative";
    }
    if (entry.why_not_conic.empty()) {
        entry.why_not_conic = not_positive(q, fields, f::perihelion_distance);
    }
    if (entry.why_not_conic.empty()) {
        entry.comet_conic = astro::precise::CometElements{julian_day(*perihelion), q, e,
                                                          arg_perihelion, node, inclination};
    }
    if (entry.why_not.empty()) entry.why_not = not_an_ellipse(e, fields, f::eccentricity);
    if (entry.why_not.empty()) entry.why_not = not_positive(q, fields, f::perihelion_distance);
    if (entry.why_not.empty()) {
        // The ellipse through perihelion q with eccentricity e, and Kepler's third law in
        // years and AU for its period.
        const double a = q / (1.0 - e);
        entry.body = astro::Body{astro::Orbit{a, e, arg_perihelion, node, inclination},
                                 astro::CometMotion{julian_day(*perihelion), std::pow(a, 1.5)}};
    }
    return result;
}

// Bytes other than printable ASCII as \xNN, and a long text cut, so that a message stays one
// readable line whatever the file holds.
std::string shown(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    const bool cut = text.size() > shown_length;
    if (cut) text = text.substr(0, shown_length - 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    if (cut) out += "...";
    return out;
}

int column_count(std::size_t size) {
    constexpr std::size_t most = 1 << 30;
    return static_cast<int>(size < most ? size : most);
}

// Where another element line begins inside this one, run on after it when a line end was
// lost: the first column from `first` on at which a line in either format starts, or 0. A
// minor planet's line is looked into past its last column (202) only, from the column after
// its semi-major axis (104), where an export that leaves out the trailing fields ends it; a
// comet's line, which has no fixed end, from the column after its fixed fields (101).
// Nothing there (the reference, the counts of observations, the names) has the marks of
// either format.
constexpr std::size_t minor_planet_end = 202;
constexpr std::size_t minor_planet_fixed_end = 103;
constexpr std::size_t comet_fixed_end = 100;
constexpr std::size_t shortest_element_line = 25;

std::size_t run_on_column(std::string_view line, Layout layout) {
    if (layout == Layout::minor_planet && line.size() <= minor_planet_end) return 0;
    const std::size_t first =
        layout == Layout::minor_planet ? minor_planet_fixed_end : comet_fixed_end;
    for (std::size_t at = first; at + shortest_element_line <= line.size(); ++at) {
        if (layout_of(line.substr(at)) != Layout::neither) return at + 1;
    }
    return 0;
}

}  // namespace

std::string LineError::message() const {
    std::string text = first_column == last_column
                           ? "column " + std::to_string(first_column)
                           : "columns " + std::to_string(first_column) + "-" + std::to_string(last_column);
    text += " (" + field + "): \"" + shown(this->text) + "\" " + reason;
    return text;
}

namespace {

// The line without a byte order mark on line 1 and without a CR at its end.
std::string_view bare(std::string_view text, std::size_t line_number) {
    if (line_number == 1 && text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

namespace detail {

Shape shape_of(std::string_view text, std::size_t line_number) {
    text = bare(text, line_number);
    if (is_blank_line(text)) return Shape::blank;
    if (text.size() > max_line_length) return Shape::other;
    if (layout_of(text) != Layout::neither) return Shape::element;
    return is_dashes(text) ? Shape::dashes : Shape::other;
}

}  // namespace detail

Line parse_line(std::string_view text, std::size_t line_number) {
    text = bare(text, line_number);
    if (is_blank_line(text)) return Skipped{};
    if (text.size() > max_line_length) {
        // The reader hands over only the first max_line_length + 1 characters of such a line.
        return LineError{line_number, 1, column_count(text.size()), "line",
                         std::string(text.substr(0, 2 * shown_length)),
                         "is longer than " + std::to_string(max_line_length) +
                             " characters, which no element line is"};
    }
    const Layout layout = layout_of(text);
    if (layout != Layout::neither) {
        if (const std::size_t column = run_on_column(text, layout); column != 0) {
            return LineError{line_number, static_cast<int>(column), column_count(text.size()),
                             "line", std::string(text.substr(column - 1)),
                             "is another element line run on into this one: a line end is "
                             "missing before column " + std::to_string(column)};
        }
    }
    switch (layout) {
    case Layout::minor_planet: return parse_minor_planet(text, line_number);
    case Layout::comet: return parse_comet(text, line_number);
    case Layout::neither: break;
    }
    return LineError{line_number, 1, column_count(text.size()), "line", std::string(text),
                     "is in neither the minor-planet nor the comet format"};
}

}  // namespace elements
