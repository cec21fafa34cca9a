/*
 * Asks for a body's orbital elements and a computing date, and turns the answers into an
 * astro::Body and a ComputingDate. A question goes out through ask, and the reader's answer comes
 * back through answered as a value or a failure. Real answers can also be held to a range by
 * real_within and to a trial computation by real_computable, and both repeat the prompt after a
 * refusal. Callers pass a failure up at once, so a half-filled body or date is never returned. The
 * order of the questions is fixed for each kind of body, so piped input has to follow it.
 */
#include "dialogue/dialogue.hpp"

#include <cmath>
#include <string>

namespace dialogue {

namespace {

using console::Failed;
using console::Failure;
using console::Result;

// The failure message names the question being answered: its prompt without the leading
// blanks, the runs of blanks and the closing "=".
std::string question_name(std::string_view prompt) {
    // An empty name marks the start, which is how leading blanks are skipped. "   EPOCA MIJLOCIE :
    // AN = " becomes "EPOCA MIJLOCIE : AN": the colon stays, since only blanks and "=" are taken
    // off the end.
    std::string name;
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

// The value is used only under Status::ok. The other two statuses become failures that carry the
// cleaned prompt, so the message can tell which question stopped the dialogue.
template <class T>
Result<T> answered(const console::Answer<T>& answer, std::string_view prompt) {
    switch (answer.status) {
    case console::Status::ok:
        break;
    case console::Status::malformed:
        return Failure{console::malformed_number, question_name(prompt)};
    case console::Status::end_of_input:
        return Failure{console::end_of_input, question_name(prompt)};
    }
    return answer.value;
}

bool is_asteroid(char kind) { return kind == 'A' || kind == 'a'; }
// Zero, a circle, is accepted and 1, a parabola, is refused. A NaN fails both comparisons and is
// refused too.
bool elliptic(double e) { return e >= 0 && e < 1; }
bool positive(double value) { return value > 0; }

// An answer tried in an ordinary body, a main-belt orbit at its epoch (J2000.0): where even
// there the place is not finite, the answer itself is too large for the computation.
constexpr double trial_epoch_jd = 2451545.0;
const astro::Orbit trial_orbit{2.77, 0.08, 73.0, 80.0, 10.6};
constexpr astro::AsteroidMotion trial_motion{trial_epoch_jd, 0.0, 0.214};

// The place is computed at the motion's own epoch, so no elapsed time enters the result. Callers
// replace a single value of the trial body, so a result that is not finite can be put down to that
// answer.
bool finite_in_trial(const astro::Orbit& orbit, const astro::AsteroidMotion& motion) {
    return finite(astro::place(astro::Body{orbit, motion}, trial_epoch_jd));
}

}  // namespace

bool finite(const astro::Ephemeris& place) {
    return std::isfinite(place.right_ascension) && std::isfinite(place.declination) &&
           std::isfinite(place.earth_distance) && std::isfinite(place.sun_distance);
}

// The date goes in as day, month, year, the reverse of the struct's order. Year and month have the
// same type, so the compiler would not notice them swapped.
double computing_jd(const ComputingDate& date) {
    return astro::julian_day_ut(date.hour, date.minute, 0, 0, date.day, date.month, date.year, 0);
}

// The flush matters because prompts end without a newline and would otherwise wait in the buffer
// while the reader blocks. On standard output a failed write is remembered by the screen, so later
// questions fail here as well.
Failed Questions::ask(std::string_view prompt) {
    screen_.write(prompt);
    if (!screen_.flush()) return Failure{console::write_failed, std::string(console::screen_failure)};
    return std::nullopt;
}

Result<bool> Questions::title(std::span<const std::string_view> lines) {
    screen_.clear();
    for (std::string_view line : lines) screen_.line(line);
    // An empty prompt adds nothing to the screen; the call is made for its flush, which shows the
    // title lines before the key is awaited.
    if (Failed failed = ask({})) return *failed;
    Result<int> key = answered(reader_.key(), "title key");
    if (key.failed) return *key.failed;
    return key.value != console::escape_key;
}

Result<std::int16_t> Questions::whole(std::string_view prompt) {
    if (Failed failed = ask(prompt)) return *failed;
    return answered(reader_.whole(), prompt);
}

Result<double> Questions::real(std::string_view prompt) {
    if (Failed failed = ask(prompt)) return *failed;
    return answered(reader_.real(), prompt);
}

Result<char> Questions::letter(std::string_view prompt) {
    if (Failed failed = ask(prompt)) return *failed;
    return answered(reader_.letter(), prompt);
}

// Elements outside the elliptic domain have no place to give (the square root of 1 - e^2,
// the period a^1.5, the mean motion 360 / P would fail), so they are refused where they are
// typed rather than turned into a meaningless ephemeris.
Result<double> Questions::real_within(std::string_view prompt, bool (*accept)(double),
                                      std::string_view refusal) {
    // A failed answer leaves the loop before accept sees it, so the end of input cannot make the
    // question repeat for ever. The refusal is only buffered here and appears with the next
    // prompt's flush.
    for (;;) {
        Result<double> value = real(prompt);
        if (value.failed || accept(value.value)) return value;
        screen_.line(refusal);
    }
}

Result<double> Questions::real_computable(std::string_view prompt, bool (*accept)(double),
                                          std::string_view refusal,
                                          const std::function<bool(double)>& computable) {
    // The range is checked before the trial, so computable only sees values that accept has
    // passed. A semi-major axis of -1 gets its own refusal, while a huge positive one passes the
    // range and is stopped only if the trial place is not finite. Each repeat goes through both
    // checks again.
    for (;;) {
        Result<double> value = accept ? real_within(prompt, accept, refusal) : real(prompt);
        if (value.failed || computable(value.value)) return value;
        screen_.line(text::not_computable);
    }
}

Result<double> Questions::date_at_0h(std::string_view year_prompt) {
    const Result<std::int16_t> year = whole(year_prompt);
    if (year.failed) return *year.failed;
    const Result<std::int16_t> month = whole(text::element_month);
    if (month.failed) return *month.failed;
    const Result<double> day = real(text::element_day);
    if (day.failed) return *day.failed;
    // The time arguments are zero, so any time of day comes from the decimals of the day: 18.5
    // means noon on the 18th.
    return astro::julian_day_ut(0, 0, 0, 0, day.value, month.value, year.value, 0);
}

// The shape and orientation of the orbit, asked alike for both kinds.
Result<astro::Orbit> Questions::shape() {
    struct Question {
        std::string_view prompt;
        double astro::Orbit::*field;
        bool (*accept)(double);  // nullptr: any number
        std::string_view refusal;
    };
    // The rows stand in the order asked. Each ties a prompt to the orbit field it fills, so a
    // further element needs only a new row.
    static constexpr Question questions[] = {
        {text::semi_major_axis, &astro::Orbit::semi_major_axis, positive,
         text::bad_semi_major_axis},
        {text::eccentricity, &astro::Orbit::eccentricity, elliptic, text::bad_eccentricity},
        {text::arg_perihelion, &astro::Orbit::arg_perihelion, nullptr, {}},
        {text::ascending_node, &astro::Orbit::ascending_node, nullptr, {}},
        {text::inclination, &astro::Orbit::inclination, nullptr, {}},
    };
    astro::Orbit orbit{};
    for (const Question& q : questions) {
        const Result<double> value =
            real_computable(q.prompt, q.accept, q.refusal, [&q](double answer) {
                // Each try starts from a fresh copy of the trial orbit, not from the answers so
                // far, so an earlier element cannot cause this one to be refused.
                astro::Orbit trial = trial_orbit;
                trial.*q.field = answer;
                return finite_in_trial(trial, trial_motion);
            });
        if (value.failed) return *value.failed;
        orbit.*q.field = value.value;
    }
    return orbit;
}

Result<astro::Body> Questions::body() {
    screen_.clear();
    // Any other first letter would leave the body without elements, so the kind question
    // is asked again until it names an asteroid or a comet.
    char kind;
    do {
        const Result<char> answer = letter(text::kind);
        if (answer.failed) return *answer.failed;
        kind = answer.value;
    } while (!is_asteroid(kind) && !astro::is_comet(kind));

    // A comet's motion is asked before its shape, an asteroid's after it.
    if (astro::is_comet(kind)) {
        const Result<double> perihelion = date_at_0h(text::perihelion_year);
        if (perihelion.failed) return *perihelion.failed;
        const Result<double> period = real_within(text::period, positive, text::bad_period);
        if (period.failed) return *period.failed;
        const Result<astro::Orbit> orbit = shape();
        if (orbit.failed) return *orbit.failed;
        return astro::Body{orbit.value, astro::CometMotion{perihelion.value, period.value}};
    }
    const Result<astro::Orbit> orbit = shape();
    if (orbit.failed) return *orbit.failed;
    const Result<double> motion =
        real_within(text::mean_daily_motion, positive, text::bad_mean_daily_motion);
    if (motion.failed) return *motion.failed;
    const Result<double> epoch = date_at_0h(text::epoch_year);
    if (epoch.failed) return *epoch.failed;
    // The anomaly is tried in the trial orbit with the trial epoch, not in the orbit just typed,
    // so the check judges this answer alone.
    const Result<double> mean_anomaly =
        real_computable(text::epoch_mean_anomaly, nullptr, {}, [](double answer) {
            astro::AsteroidMotion trial = trial_motion;
            trial.epoch_mean_anomaly = answer;
            return finite_in_trial(trial_orbit, trial);
        });
    if (mean_anomaly.failed) return *mean_anomaly.failed;
    return astro::Body{orbit.value,
                       astro::AsteroidMotion{epoch.value, mean_anomaly.value, motion.value}};
}

Result<ComputingDate> Questions::computing_date() {
    const Result<std::int16_t> year = whole(text::computing_year);
    if (year.failed) return *year.failed;
    const Result<std::int16_t> month = whole(text::computing_month);
    if (month.failed) return *month.failed;
    const Result<double> day = real(text::computing_day);
    if (day.failed) return *day.failed;
    const Result<std::int16_t> hour = whole(text::computing_hour);
    if (hour.failed) return *hour.failed;
    const Result<std::int16_t> minute = whole(text::computing_minute);
    if (minute.failed) return *minute.failed;
    // The values are matched to the fields by position, so this list must keep the order in which
    // ComputingDate declares them.
    return ComputingDate{year.value, month.value, day.value, hour.value, minute.value};
}

}  // namespace dialogue
