// orbeph: the ephemeris of one asteroid or periodic comet, one computing date at a time.
//
// Title screen, the kind and the elements of the body once, then for every computing date
// the place of the body on the screen and the question whether to go on with another date.

#include <array>
#include <string_view>

#include "console/console.hpp"
#include "dialogue/dialogue.hpp"

namespace {

namespace text {
using namespace dialogue::text;

inline constexpr std::string_view credits = "                               ORBEPH " ORBEPH_VERSION;

inline constexpr std::array<std::string_view, 8> title_screen = {
    title, "", credits, "", "", press, enter_to_continue, esc_to_leave};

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

// The values of the run: the body, read once, and the place of the current date.
dialogue::Body body;
astro::Ephemeris place;

void show_value(console::Screen& screen, std::string_view label, double value, int width) {
    char digits[console::fixed_capacity];
    screen.write(label);
    screen.line({digits, console::format_fixed(digits, value, width, 2)});
}

void show_place(console::Screen& screen) {
    screen.line();
    show_value(screen, text::right_ascension, place.right_ascension, 6);
    show_value(screen, text::declination, place.declination, 6);
    show_value(screen, text::earth_distance, place.earth_distance, 8);
    show_value(screen, text::sun_distance, place.sun_distance, 8);
    screen.line();
    screen.line(text::result_credits);
    screen.line();
}

}  // namespace

int main() {
    console::Screen& screen = console::standard_output();
    dialogue::Questions ask(console::standard_input(), screen);

    if (!ask.title(text::title_screen)) return 0;
    ask.body(body);
    for (;;) {
        const double jd = dialogue::computing_jd(ask.computing_date());
        place = dialogue::ephemeris_at(body, jd);
        show_place(screen);
        const char again = ask.letter(text::another);
        if (again == 'N' || again == 'n') break;
    }
    screen.flush();
    return 0;
}
