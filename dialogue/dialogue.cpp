#include "dialogue/dialogue.hpp"

#include <string>

namespace dialogue {

namespace {

// The failure message names the question being answered: its prompt without the leading
// blanks, the runs of blanks and the closing "=".
std::string question_name(std::string_view prompt) {
    std::string name;
    // For example "  Mean  anomaly = " gives "Mean anomaly": the leading blanks find name empty,
    // the second inner blank finds a blank already at the back, and the loop below pops the blank,
    // the "=" and the blank before it. An "=" inside the text stays.
    for (char c : prompt) {
        if (c == ' ') {
            if (!name.empty() && name.back() != ' ') name += ' ';
        } else {
            name += c;
        }
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '=')) name.pop_back();
    return name;
}

template <class T>
T answered(const console::Answer<T>& answer, std::string_view prompt) {
    switch (answer.status) {
    case console::Status::ok:
        break;
    case console::Status::malformed:
        console::fail(console::malformed_number, question_name(prompt));
    case console::Status::end_of_input:
        console::fail(console::end_of_input, question_name(prompt));
    }
    return answer.value;
}

bool elliptic(double e) { return e >= 0 && e < 1; }
bool positive(double value) { return value > 0; }

}  // namespace

bool is_asteroid(char kind) { return kind == 'A' || kind == 'a'; }
bool is_comet(char kind) { return kind == 'C' || kind == 'c'; }

double computing_jd(const ComputingDate& date) {
    return astro::julian_day_ut(date.hour, date.minute, 0, 0, date.day, date.month, date.year, 0);
}

astro::Ephemeris ephemeris_at(Body& body, double jd) {
    if (is_asteroid(body.elements.kind)) {
        astro::asteroid_perihelion(body.epoch_jd, body.epoch_mean_anomaly,
                                   body.elements.mean_daily_motion,
                                   body.elements.semi_major_axis, jd, body.elements);
    }
    const astro::SunVector sun = astro::sun_coordinates(jd);
    return astro::body_ephemeris(body.elements, jd, sun);
}

bool Questions::title(std::span<const std::string_view> lines) {
    screen_.clear();
    for (std::string_view line : lines) screen_.line(line);
    screen_.flush();
    return answered(reader_.key(), "title key") != console::escape_key;
}

std::int16_t Questions::whole(std::string_view prompt) {
    screen_.write(prompt);
    screen_.flush();
    return answered(reader_.whole(), prompt);
}

double Questions::real(std::string_view prompt) {
    screen_.write(prompt);
    screen_.flush();
    return answered(reader_.real(), prompt);
}

char Questions::letter(std::string_view prompt) {
    screen_.write(prompt);
    screen_.flush();
    return answered(reader_.letter(), prompt);
}

// Elements outside the elliptic domain have no place to give (the square root of 1 - e^2,
// the period a^1.5, the mean motion 360 / P would fail), so they are refused where they are
// typed rather than turned into a meaningless ephemeris.
double Questions::real_within(std::string_view prompt, bool (*accept)(double),
                              std::string_view refusal) {
    for (;;) {
        const double value = real(prompt);
        if (accept(value)) return value;
        screen_.line(refusal);
    }
}

double Questions::date_at_0h(std::string_view year_prompt) {
    const std::int16_t year = whole(year_prompt);
    const std::int16_t month = whole(text::element_month);
    const double day = real(text::element_day);
    return astro::julian_day_ut(0, 0, 0, 0, day, month, year, 0);
}

// The shape and orientation of the orbit, asked alike for both kinds.
void Questions::shape(astro::OrbitElements& elements) {
    elements.semi_major_axis =
        real_within(text::semi_major_axis, positive, text::bad_semi_major_axis);
    elements.eccentricity = real_within(text::eccentricity, elliptic, text::bad_eccentricity);
    elements.arg_perihelion = real(text::arg_perihelion);
    elements.ascending_node = real(text::ascending_node);
    elements.inclination = real(text::inclination);
}

void Questions::body(Body& body) {
    screen_.clear();
    // Any other first letter would leave the body without elements, so the kind question
    // is asked again until it names an asteroid or a comet.
    char kind;
    do {
        kind = letter(text::kind);
    } while (!is_asteroid(kind) && !is_comet(kind));

    astro::OrbitElements& elements = body.elements;
    elements.kind = kind;
    if (is_comet(kind)) {
        elements.perihelion_jd = date_at_0h(text::perihelion_year);
        elements.period_years = real_within(text::period, positive, text::bad_period);
        shape(elements);
    } else {
        shape(elements);
        elements.mean_daily_motion =
            real_within(text::mean_daily_motion, positive, text::bad_mean_daily_motion);
        body.epoch_jd = date_at_0h(text::epoch_year);
        body.epoch_mean_anomaly = real(text::epoch_mean_anomaly);
    }
}

ComputingDate Questions::computing_date() {
    ComputingDate date;
    date.year = whole(text::computing_year);
    date.month = whole(text::computing_month);
    date.day = real(text::computing_day);
    date.hour = whole(text::computing_hour);
    date.minute = whole(text::computing_minute);
    return date;
}

}  // namespace dialogue
