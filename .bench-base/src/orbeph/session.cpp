// The dialogue of orbeph: the title screen, the body once, then the place of the body for
// every computing date until the answer N.

#include "orbeph/session.hpp"

#include <array>
#include <string_view>

#include "dialogue/dialogue.hpp"

namespace {

namespace text {
using namespace dialogue::text;

// ORBEPH_VERSION has to be a string literal macro, since it is joined to the text beside it at
// compile time.
inline constexpr std::string_view credits = "                               ORBEPH " ORBEPH_VERSION;

inline constexpr std::array<std::string_view, 8> title_screen = {
    title, "", credits, "", "", press, enter_to_continue, esc_to_leave};

// The four labels are padded to one length, so the values after the equals signs start in one
// column.
inline constexpr std::string_view right_ascension =
    "             EFEMERIDA :   ASCENSIA DREAPTA (ORE CU ZECIMALE) = ";
inline constexpr std::string_view declination =
    "                               DECLINATIA (GRADE CU ZECIMALE) = ";
inline constexpr std::string_view earth_distance =
    "                                      DIST PAMINT-OBIECT (UA) = ";
inline constexpr std::string_view sun_distance =
    "                                       DIST SOARE-OBIECT (UA) = ";
inline constexpr std::string_view result_credits =
    "                                                   calculat cu ORBEPH " ORBEPH_VERSION;
inline constexpr std::string_view another =
    "         Doriti o noua efemerida a aceluiasi corp ? (<D>a/<N>u) : ";

}  // namespace text

// The view passed on is cut to the length format_fixed returns, so digits needs no terminating
// zero.
void show_value(console::Screen& screen, std::string_view label, double value, int width) {
    char digits[console::fixed_capacity];
    screen.write(label);
    screen.line({digits, console::format_fixed(digits, value, width, 2)});
}

void show_place(console::Screen& screen, const astro::Ephemeris& place) {
    screen.line();
    // Six columns just hold the lowest declination, -90.00; the distances get eight, enough for
    // 99999.99.
    show_value(screen, text::right_ascension, place.right_ascension, 6);
    show_value(screen, text::declination, place.declination, 6);
    show_value(screen, text::earth_distance, place.earth_distance, 8);
    show_value(screen, text::sun_distance, place.sun_distance, 8);
    screen.line();
    screen.line(text::result_credits);
    screen.line();
}

}  // namespace

namespace orbeph {

// A question's failure is tested before its value is used and is returned unchanged; std::nullopt
// stands for a normal end. The body is asked outside the loop, so a further round asks just for a
// date.
console::Failed run_dialogue(console::ByteSource& in, console::Screen& screen) {
    dialogue::Questions ask(in, screen);
    const console::Result<bool> go_on = ask.title(text::title_screen);
    if (go_on.failed) return go_on.failed;
    if (!go_on.value) return std::nullopt;
    const console::Result<astro::Body> body = ask.body();
    if (body.failed) return body.failed;
    for (;;) {
        const console::Result<dialogue::ComputingDate> date = ask.computing_date();
        if (date.failed) return date.failed;
        const astro::Ephemeris place =
            astro::place(body.value, dialogue::computing_jd(date.value));
        // A date the place cannot be computed for is refused, and the date asked again.
        if (!dialogue::finite(place)) {
            // The continue skips show_place and the question after it, so no infinity or NaN is
            // printed and the dialogue goes straight back to the date.
            screen.line(text::not_computable);
            continue;
        }
        show_place(screen, place);
        const console::Result<char> again = ask.letter(text::another);
        if (again.failed) return again.failed;
        // Any other letter returned, not D alone, starts another round with the same body.
        if (again.value == 'N' || again.value == 'n') return std::nullopt;
    }
}

}  // namespace orbeph
