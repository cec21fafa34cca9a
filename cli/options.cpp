// The options of orbtab and orbeph, parsed with CLI11. Each program's options are declared
// in one place, with their defaults shown in --help.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "cli/cli.hpp"
#include "ephemeris/jpl_table.hpp"

namespace cli {
namespace {

constexpr std::string_view version = ORBEPH_RELEASE;

const std::map<std::string, Format> formats{
    {"rez", Format::rez}, {"csv", Format::csv}, {"text", Format::text}};
const std::map<std::string, Format> tonight_formats{{"csv", Format::csv}, {"text", Format::text}};
const std::map<std::string, Equinox> equinoxes{{"date", Equinox::date}, {"J2000", Equinox::j2000}};
// "precise" is the two-body model's former name, still taken.
const std::map<std::string, Model> models{
    {"perturbed", Model::perturbed}, {"two-body", Model::two_body}, {"precise", Model::two_body},
    {"classic", Model::classic}};

// A check that CLI11 runs on the option's text: the empty string for a good value, else the
// reason. Its description stays empty, so --help shows only the option's own words.
CLI::Validator checked(std::function<std::string(const std::string&)> check) {
    return CLI::Validator(std::move(check), "");
}

std::string check_when(const std::string& text) {
    return parse_when(text) ? std::string() : "not a time: give " + std::string(when_forms);
}

std::string check_real(const std::string& text) {
    const console::Answer<double> value = console::parse_real(text);
    return value.status == console::Status::ok ? std::string() : "not a number";
}

// A real number within low .. high.
CLI::Validator real_within(double low, double high) {
    return checked([low, high](const std::string& text) {
        const console::Answer<double> value = console::parse_real(text);
        if (value.status != console::Status::ok) return std::string("not a number");
        if (!(value.value >= low && value.value <= high)) {
            return "not within " + CLI::detail::to_string(low) + " to " +
                   CLI::detail::to_string(high);
        }
        return std::string();
    });
}

// An evening's date: YYYY-MM-DD and nothing else.
std::string check_date(const std::string& text) {
    const bool dashed = text.size() == 10 && text[4] == '-' && text[7] == '-';
    return dashed && parse_when(text) ? std::string() : "not a date YYYY-MM-DD";
}

std::string check_file_name(const std::string& text) {
    return text.empty() ? "an empty name is no file" : std::string();
}

std::string check_positive(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return "not a whole number of 1 or more";
    }
    return {};
}

// One of the names of an enumeration, any case, set into `value`.
template <class T>
CLI::Validator one_of(const std::map<std::string, T>& names) {
    return checked([&names](const std::string& text) {
        for (const auto& [name, value] : names) {
            if (CLI::detail::to_lower(name) == CLI::detail::to_lower(text)) return std::string();
        }
        std::string known;
        for (const auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
        return "not one of " + known;
    });
}

template <class T>
T named(const std::map<std::string, T>& names, const std::string& text) {
    for (const auto& [name, value] : names) {
        if (CLI::detail::to_lower(name) == CLI::detail::to_lower(text)) return value;
    }
    return names.begin()->second;  // unreachable: one_of has checked the text
}

// The options read as text and turned into the request's values after parsing.
struct Texts {
    std::string when;
    std::string step = "1";
    std::string format = "rez";
    std::string equinox = "date";
    std::string model = "perturbed";
    std::string site;           // --site as typed
    std::string observatories;  // --observatories FILE
    std::string date;           // --date YYYY-MM-DD
    std::string brighter;       // --brighter MAG
    std::string min_altitude;   // --min-altitude DEG
};

// The options both programs take.
void add_common(CLI::App& app, Request& request, Texts& texts) {
    app.add_option("--elements", request.elements,
                   "element file in the MPC minor-planet or comet format (MPCORB.DAT, "
                   "CometEls.txt); - reads standard input, a name ending in .gz is gunzipped")
        ->required()
        ->type_name("FILE");
    app.add_option("--object", request.objects,
                   "a body to compute, repeatable: number (4 or (4)), name (vesta), "
                   "designation (2024 AA, 2P, 2P/Encke, C/1995 O1) or packed form; "
                   "default: every body of the file")
        ->type_name("ID")
        ->allow_extra_args(false);
    app.add_option("--equinox", texts.equinox,
                   "date: places referred to the mean equator and equinox of each date; "
                   "J2000: referred to J2000.0 (the ICRF)")
        ->check(one_of(equinoxes))
        ->capture_default_str()
        ->type_name("date|J2000");
    app.add_option("--model", texts.model,
                   "perturbed: the elements integrated under the pull of the Sun and the "
                   "eight planets, then as two-body; two-body: motion on any conic, the Earth "
                   "from ERFA, light-time, times UTC (precise, its former name, is still "
                   "taken); classic: the interactive dialogue's method (elliptic orbits, times "
                   "taken as UT)")
        ->check(one_of(models))
        ->capture_default_str()
        ->type_name("perturbed|two-body|classic");
    CLI::Option* site =
        app.add_option("--site", texts.site,
                       "the observer: LAT,LON[,HEIGHT] (geodetic degrees, east longitude, "
                       "metres above the WGS84 ellipsoid) or an observatory code of "
                       "--observatories; the places seen from it, with altitude, azimuth, "
                       "airmass and hour angle (not --model classic); default: the Earth's centre")
            ->type_name("SITE");
    app.add_option("--observatories", texts.observatories,
                   "the MPC's list of observatory codes (ObsCodes), plain or gzipped, "
                   "for --site CODE")
        ->needs(site)
        ->type_name("FILE");
    app.add_flag_function("--no-refraction",
                          [&request](std::int64_t) { request.refraction = false; },
                          "altitudes without the refraction of a standard atmosphere")
        ->needs(site);
    app.add_option("--planets", request.planets,
                   "the perturbed model's planets: the folder of JPL's DE405 as casacore's "
                   "table, or erfa (ERFA's eraPlan94); default: " +
                       std::string(ephemeris::de405_folder) + " (Debian's " +
                       std::string(ephemeris::de405_package) + ") when installed, else erfa")
        ->check(checked([](const std::string& text) {
            return text.empty() ? std::string("an empty value names no planets") : std::string();
        }))
        ->type_name("FOLDER|erfa");
    app.add_flag("--apparent", request.apparent,
                 "apparent places (aberration, the true equator and equinox of date), for "
                 "pointing a telescope; without it astrometric places, as the MPC's "
                 "ephemerides give them (not --model classic, nor with --equinox J2000)");
}

template <class Setup>
std::variant<Request, Exit> parse(int argc, const char* const* argv, std::string name,
                                  std::string description, Setup setup) {
    CLI::App app(std::move(description), name);
    app.set_version_flag("--version", name + " " + std::string(version), "print the version");
    Request request;
    Texts texts;
    add_common(app, request, texts);
    setup(app, request, texts);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Exit{status_ok, app.help(), true};
    } catch (const CLI::CallForVersion&) {
        return Exit{status_ok, name + " " + std::string(version) + "\n", true};
    } catch (const CLI::ParseError& e) {
        return Exit{status_usage, name + ": " + e.what() + " (see " + name + " --help)\n", false};
    }
    request.start_jd = texts.when.empty() ? now_jd() : *parse_when(texts.when);
    if (!texts.site.empty()) {
        NamedSite named_site = site_named(texts.site, texts.observatories);
        if (!named_site.site) {
            return Exit{status_usage, name + ": --site: " + named_site.error + "\n", false};
        }
        request.site = named_site.site;
        request.site_name = std::move(named_site.name);
    }
    if (!texts.date.empty()) request.night_jd = parse_when(texts.date);
    if (!texts.brighter.empty()) request.brighter = console::parse_real(texts.brighter).value;
    if (!texts.min_altitude.empty()) {
        request.min_altitude = console::parse_real(texts.min_altitude).value;
    }
    request.step_days = console::parse_real(texts.step).value;
    request.format = named(formats, texts.format);
    request.equinox = named(equinoxes, texts.equinox);
    request.model = named(models, texts.model);
    if (request.apparent && request.equinox == Equinox::j2000) {
        return Exit{status_usage,
                    name + ": --apparent gives places of the true equator and equinox of date: "
                           "leave out --equinox J2000 (see " + name + " --help)\n",
                    false};
    }
    if (request.tonight && request.model == Model::classic) {
        return Exit{status_usage,
                    name + ": --tonight computes with the perturbed or two-body model: leave out --model "
                           "classic (see " + name + " --help)\n",
                    false};
    }
    if (request.site && request.model == Model::classic) {
        return Exit{status_usage,
                    name + ": --site needs the perturbed or two-body model: leave out --model classic (see " +
                        name + " --help)\n",
                    false};
    }
    if (request.apparent && request.model == Model::classic) {
        return Exit{status_usage,
                    name + ": --apparent is a place of the perturbed and two-body models: leave out --model "
                           "classic (see " + name + " --help)\n",
                    false};
    }
    if (std::optional<Exit> refused = load_planets(request, name, ephemeris::de405_folder)) {
        return *refused;
    }
    // The list of a night gives the places as the charts and the catalogues do, unless an
    // equinox is asked for.
    if (request.tonight && !request.apparent && app.count("--equinox") == 0) request.equinox = Equinox::j2000;
    // The layouts write calendar dates, and the calendar is that of the years 1 to 9999.
    const double last_jd =
        request.start_jd + static_cast<double>(request.count - 1) * request.step_days;
    if (!within_calendar(request.start_jd) || !within_calendar(last_jd)) {
        return Exit{status_usage,
                    name + ": the dates run outside the years 1 to 9999 (JD 1721423.5 to "
                           "5373484.5)\n",
                    false};
    }
    return request;
}

}  // namespace

std::variant<Request, Exit> parse_orbtab(int argc, const char* const* argv) {
    return parse(
        argc, argv, "orbtab",
        "A table of places of asteroids and comets from an element file.\n"
        "Without options: the interactive dialogue, the table in orbtab1.rez.",
        [](CLI::App& app, Request& request, Texts& texts) {
            app.add_option("--start", texts.when,
                           "time of the first line: " + std::string(when_forms) + "; default: now")
                ->check(checked(check_when))
                ->type_name("WHEN");
            app.add_option("--step", texts.step,
                           "days from one line to the next (decimals and negative allowed)")
                ->check(checked(check_real))
                ->capture_default_str()
                ->type_name("DAYS");
            app.add_option("--count", request.count, "lines per body")
                ->check(checked(check_positive))
                ->capture_default_str()
                ->type_name("N");
            app.add_option("--output", request.output,
                           "the table's file, replaced only once complete; - is standard output")
                ->check(checked(check_file_name))
                ->capture_default_str()
                ->type_name("FILE");
            app.add_option("--format", texts.format,
                           "rez: the results-file layout (one body); csv: a header and one "
                           "row per line; text: aligned columns for people")
                ->check(one_of(formats))
                ->capture_default_str()
                ->type_name("rez|csv|text");
            app.add_option("--threads", request.threads,
                           "threads that compute the places; default: the cores available")
                ->check(checked(check_positive))
                ->type_name("N");
            app.footer(
                "Example: the places of 4 Vesta at 0 h UT for ten days, as CSV:\n"
                "  orbtab --elements MPCORB.DAT.gz --object 4 --start 2026-12-23 --count 10 "
                "--format csv --output -\n"
                "Times are UTC; the perturbed and two-body models take the elements' times as TT, the classic "
                "method as UT. See man orbtab.");
        });
}

std::variant<Request, Exit> parse_orbeph(int argc, const char* const* argv) {
    return parse(
        argc, argv, "orbeph",
        "The place of asteroids and comets from an element file, one line a body;\n"
        "with --tonight, those worth observing from a site on one night.\n"
        "Without options: the interactive dialogue.",
        [](CLI::App& app, Request& request, Texts& texts) {
            CLI::Option* at =
                app.add_option("--at", texts.when,
                               "the time: " + std::string(when_forms) + "; default: now")
                    ->check(checked(check_when))
                    ->type_name("WHEN");
            CLI::Option* tonight = app.add_flag(
                "--tonight", request.tonight,
                "list the bodies worth observing from --site on one night: those that reach "
                "--min-altitude while the Sun is below -18 degrees, brighter than --brighter, "
                "sorted by magnitude, with their best time, rising, transit and setting");
            CLI::Option* site = app.get_option("--site");
            app.add_option("--date", texts.date,
                           "the evening's date of the night, YYYY-MM-DD (the site's date at "
                           "its evening); default: the night under way, or the next once its "
                           "darkness is over")
                ->check(checked(check_date))
                ->needs(tonight)
                ->type_name("YYYY-MM-DD");
            app.add_option("--brighter", texts.brighter,
                           "only bodies brighter than this magnitude; default: 15")
                ->check(real_within(-30, 40))
                ->needs(tonight)
                ->type_name("MAG");
            app.add_option("--min-altitude", texts.min_altitude,
                           "degrees the body must reach in the dark; default: 30")
                ->check(real_within(0, 90))
                ->needs(tonight)
                ->type_name("DEG");
            texts.format = "text";
            app.add_option("--format", texts.format,
                           "the list of --tonight: text, aligned columns for people; csv, a "
                           "header and one row a body")
                ->check(one_of(tonight_formats))
                ->capture_default_str()
                ->needs(tonight)
                ->type_name("text|csv");
            tonight->needs(site)->excludes(at);
            app.footer(
                "Example: 1P/Halley and 2P/Encke tonight at 22 h UT:\n"
                "  orbeph --elements CometEls.txt --object 1P --object 2P --at "
                "2026-12-23T22:00\n"
                "What to observe from Maunakea on the night of 2026-12-26, as CSV:\n"
                "  orbeph --elements MPCORB.DAT.gz --site 568 --observatories ObsCodes.html "
                "--tonight --date 2026-12-26 --format csv\n"
                "Times are UTC; the perturbed and two-body models take the elements' times as TT, the classic "
                "method as UT. See man orbeph.");
        });
}

}  // namespace cli
