// The options of orbtab and orbeph, parsed with CLI11. Each program's options are declared
// in one place, with their defaults shown in --help.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "cli/chart.hpp"
#include "cli/cli.hpp"
#include "cli/lines.hpp"
#include "ephemeris/jpl_table.hpp"

namespace cli {
namespace {

// Turns the command lines of orbtab and orbeph into a Request, or into an Exit with the status and
// the text to print. Each program hands parse a setup function for its own options, which parse
// declares after the common ones. CLI11 writes some values straight into the Request and the
// others as text into Texts, running the checks on the way. Once the whole line is accepted, parse
// turns the texts into values, then refuses combinations that no single option's check can see.
// The conversions read with the same functions as the checks, so they take a good result for
// granted; a check loosened on its own would break them.
constexpr std::string_view version = ORBEPH_RELEASE;

// This map does the conversion for both programs, so it must hold every name that tonight_formats
// accepts.
const std::map<std::string, Format> formats{
    {"rez", Format::rez}, {"csv", Format::csv}, {"text", Format::text}};
// The formats orbeph accepts: without rez here, its --format refuses that name even though the
// conversion in parse knows it.
const std::map<std::string, Format> tonight_formats{{"csv", Format::csv}, {"text", Format::text}};
const std::map<std::string, Equinox> equinoxes{{"date", Equinox::date}, {"J2000", Equinox::j2000}};
// "precise" is the two-body model's former name, still taken.
const std::map<std::string, Model> models{
    {"perturbed", Model::perturbed}, {"two-body", Model::two_body}, {"precise", Model::two_body},
    {"classic", Model::classic}};

// A check that CLI11 runs on the option's text: the empty string for a good value, else the
// reason. Its description stays empty, so --help shows only the option's own words. An empty
// value is refused whatever the check, with the check's own reason or `empty`: it names
// nothing, and taken as "not given" it would turn into the option's default unseen.
CLI::Validator checked(std::function<std::string(const std::string&)> check,
                       std::string empty = "an empty value names nothing") {
    // The check runs first, so its own reason for an empty text wins; `empty` is used only when
    // the check lets the empty text pass. The text is taken by reference because CLI11 asks for
    // that form, and it is left unchanged.
    return CLI::Validator(
        [check = std::move(check), empty = std::move(empty)](std::string& text) {
            std::string reason = check(text);
            return reason.empty() && text.empty() ? empty : reason;
        },
        "");
}

// For an option that takes any text but the empty one.
CLI::Validator not_empty(std::string empty) {
    // The inner check accepts everything, which leaves the fallback in checked as the only
    // refusal.
    return checked([](const std::string&) { return std::string(); }, std::move(empty));
}

// The time, or what is wrong with it ("2027-02-30": February 2027 has 28 days).
std::string check_when(const std::string& text) {
    // The same parse_when reads the text again after parsing, so whatever passes here can be
    // dereferenced there without another test.
    const When when = parse_when(text);
    return when ? std::string() : "\"" + text + "\": " + when.error;
}

// Sets no range, so zero and negative numbers pass; real_within is the check for options with
// bounds.
std::string check_real(const std::string& text) {
    const console::Answer<double> value = console::parse_real(text);
    return value.status == console::Status::ok ? std::string() : "not a number";
}

// A real number within low .. high.
CLI::Validator real_within(double low, double high) {
    // Both ends are allowed: with 0.05 to 60, the text 0.05 passes and 0.04 is refused as "not
    // within 0.05 to 60". The bounds are captured by value, since the validator outlives this
    // call.
    return checked([low, high](const std::string& text) {
        const console::Answer<double> value = console::parse_real(text);
        if (value.status != console::Status::ok) return std::string("not a number");
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // would be refused too.
        if (!(value.value >= low && value.value <= high)) {
            return "not within " + CLI::detail::to_string(low) + " to " +
                   CLI::detail::to_string(high);
        }
        return std::string();
    });
}

// An evening's date: YYYY-MM-DD and nothing else.
std::string check_date(const std::string& text) {
    // parse_when also takes times of day, so the shape is tested separately: 2026-12-26 has 10
    // characters with dashes at positions 4 and 7, while 2026-12-26T22:00 has 16 and is refused.
    const bool dashed = text.size() == 10 && text[4] == '-' && text[7] == '-';
    const When when = parse_when(text);
    if (dashed && when) return {};
    // Digits and dashes, but a day the calendar has not: what is wrong with it.
    const bool date_shaped = text.find_first_not_of("0123456789-") == std::string::npos;
    // The reason from parse_when is passed on only for a text of digits and dashes that it could
    // read as a date, such as 2027-02-30 with the length of its February. A reason that begins
    // "not a time" would mislead for an option that takes no time, so the general words below
    // serve instead. This ties the test to the wording of the errors of parse_when.
    if (date_shaped && !when && !when.error.starts_with("not a time")) {
        return "\"" + text + "\": " + when.error;
    }
    return "not a date YYYY-MM-DD";
}

// Gives its own reason for the empty name, so the general words of checked are not reached.
// Whether the file exists or can be opened is not tested here.
std::string check_file_name(const std::string& text) {
    return text.empty() ? "an empty name is no file" : std::string();
}

std::string check_positive(const std::string& text) {
    long value = 0;
    // from_chars stops at the first character that does not fit, so the end must be compared too:
    // "10x" reads as 10 but leaves the x, and is refused. A leading plus or blank and a number too
    // large for a long come back as errors, while "0" and "-3" are read and fail the test for 1 or
    // more.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return "not a whole number of 1 or more";
    }
    return {};
}

// One of the names of an enumeration, any case, set into `value`.
template <class T>
CLI::Validator one_of(const std::map<std::string, T>& names) {
    // The map is captured by reference and must outlive the validator, which the constant maps
    // above do; a temporary map would leave it dangling. The text itself stays as typed, and named
    // finds its value after parsing.
    return checked([&names](const std::string& text) {
        for (const auto& [name, value] : names) {
            if (CLI::detail::to_lower(name) == CLI::detail::to_lower(text)) return std::string();
        }
        // The names are listed in the map's order, which sorts capitals before small letters: for
        // the equinoxes the reason reads "not one of J2000, date".
        std::string known;
        for (const auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
        return "not one of " + known;
    });
}

// Finds the value of a name already accepted by one_of, or of a default in Texts, which must
// therefore be a key of its map. It compares in lower case just as one_of does; were the two to
// differ, an accepted name could fall through to the last line and silently become the map's first
// value.
template <class T>
T named(const std::map<std::string, T>& names, const std::string& text) {
    for (const auto& [name, value] : names) {
        if (CLI::detail::to_lower(name) == CLI::detail::to_lower(text)) return value;
    }
    return names.begin()->second;  // unreachable: one_of has checked the text
}

// The options read as text and turned into the request's values after parsing.
struct Texts {
    // Filled by --start in orbtab and by --at in orbeph. For this and the other texts that start
    // empty, empty means "not given", which holds because parse makes every option with a value
    // refuse an empty one.
    std::string when;
    // Converted for both programs, though only orbtab declares --step, so it must start as a
    // readable number.
    std::string step = "1";
    // The default of orbtab; the setup of orbeph puts "text" here before it declares its own
    // --format.
    std::string format = "rez";
    std::string equinox = "date";
    // Also the source of the first name that model_names returns.
    std::string model = "perturbed";
    std::string site;           // --site as typed
    std::string observatories;  // --observatories FILE
    std::string date;           // --date YYYY-MM-DD
    std::string brighter;       // --brighter MAG
    std::string min_altitude;   // --min-altitude DEG
    std::string pressure;       // --pressure HPA
    std::string temperature;    // --temperature C
    std::string darkness;       // --darkness NAME|DEG
    std::string timezone;       // --timezone ZONE
    std::string field, fov, chart_mag;  // --field DEG, --fov ARCMIN, --chart-mag MAG
};

// The named darknesses of --darkness: the Sun's centre below these altitudes.
struct NamedDarkness {
    // Must be in lower case, since only the typed text is lowered before the two are compared.
    std::string_view name;
    double altitude;
};
constexpr NamedDarkness darknesses[] = {
    {"astronomical", astro::astronomical_twilight_altitude},
    {"nautical", astro::nautical_twilight_altitude},
    {"civil", astro::civil_twilight_altitude}};

// Takes a name in any case or a number from -90 to 0, both ends included. take_observing tries
// them in the same order, so a text that passes here and matches no name is a readable number
// there.
std::string check_darkness(const std::string& text) {
    for (const NamedDarkness& entry : darknesses) {
        if (CLI::detail::to_lower(text) == entry.name) return {};
    }
    const console::Answer<double> value = console::parse_real(text);
    if (value.status == console::Status::ok && value.value >= -90 && value.value <= 0) return {};
    return "not astronomical, nautical, civil or the Sun's altitude in degrees (-90 to 0)";
}

// The air of the refraction: pressure and temperature at the site.
void add_atmosphere(CLI::App& app, Texts& texts, CLI::Option* site) {
    // An air pressure means nothing without a site to see the altitudes from, so CLI11 refuses
    // this option when --site is missing. It is kept as text so that "not given" stays distinct
    // from every number, 0 included.
    app.add_option("--pressure", texts.pressure,
                   "the air's pressure at the site, hPa, for the refraction of the altitudes "
                   "(0 to 1100); default: the standard atmosphere's at the site's height")
        ->check(real_within(0, 1100))
        ->needs(site)
        ->type_name("HPA");
    app.add_option("--temperature", texts.temperature,
                   "the air's temperature at the site, degrees C (-60 to 60), for the "
                   "refraction; default: 10")
        ->check(real_within(-60, 60))
        ->needs(site)
        ->type_name("C");
}

// The observing options' texts into the request, once checked.
void take_observing(Request& request, const Texts& texts) {
    // Without the option the field is left alone, so the default can be worked out later from the
    // site's height.
    if (!texts.pressure.empty()) request.pressure = console::parse_real(texts.pressure).value;
    if (!texts.temperature.empty()) {
        request.temperature = console::parse_real(texts.temperature).value;
    }
    // Leaves the darkness and its name as the Request starts with them; any code added below this
    // line runs only when --darkness is given.
    if (texts.darkness.empty()) return;
    for (const NamedDarkness& entry : darknesses) {
        // A name sets altitude and name together: "Nautical" gives the nautical altitude and the
        // name "nautical", in the table's spelling rather than the typed one.
        if (CLI::detail::to_lower(texts.darkness) == entry.name) {
            request.darkness = entry.altitude;
            request.darkness_name = entry.name;
            return;
        }
    }
    // Reached only when no name matched, so the text is a number that check_darkness has accepted.
    // The name is cleared so that it does not stand beside an altitude it does not describe: -15
    // gives the altitude -15 and no name.
    request.darkness = console::parse_real(texts.darkness).value;
    request.darkness_name.clear();
}

// The options both programs take.
void add_common(CLI::App& app, Request& request, Texts& texts) {
    // CLI11 keeps references to the fields of request and texts and writes to them during
    // app.parse, so both must stay where they are until that call is done. Being required, this
    // option is there in each Request that parse returns.
    app.add_option("--elements", request.elements,
                   "element file in the MPC minor-planet or comet format (MPCORB.DAT, "
                   "CometEls.txt); - reads standard input, a name ending in .gz is gunzipped")
        ->required()
        ->check(not_empty("an empty name is no file"))
        ->type_name("FILE");
    // An option that fills a list would otherwise go on taking the words that follow it; with
    // extra arguments off, each --object takes exactly one value and is repeated for more.
    app.add_option("--object", request.objects,
                   "a body to compute, repeatable: number (4 or (4)), name (vesta), "
                   "designation (2024 AA, 2P, 2P/Encke, C/1995 O1) or packed form; "
                   "default: every body of the file")
        ->check(not_empty("an empty name is no body"))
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
    // The check looks only for an empty text. The site is resolved after parsing, since a code
    // needs the file of --observatories, which may come later on the command line. The pointer is
    // kept for the options that make sense only with a site.
    CLI::Option* site =
        app.add_option("--site", texts.site,
                       "the observer: LAT,LON[,HEIGHT] (geodetic degrees, east longitude, "
                       "metres above the WGS84 ellipsoid) or an observatory code of "
                       "--observatories; the places seen from it, with altitude, azimuth, "
                       "airmass and hour angle (not --model classic); default: the Earth's centre")
            ->check(not_empty("an empty value is no site"))
            ->type_name("SITE");
    app.add_option("--observatories", texts.observatories,
                   "the MPC's list of observatory codes (ObsCodes), plain or gzipped, "
                   "for --site CODE")
        ->check(not_empty("an empty name is no file"))
        ->needs(site)
        ->type_name("FILE");
    // The flag's sense is the reverse of the field's, so a function sets it to false; without the
    // flag the function is not run and the field keeps its initial value.
    app.add_flag_function("--no-refraction",
                          [&request](std::int64_t) { request.refraction = false; },
                          "altitudes without the refraction of a standard atmosphere")
        ->needs(site);
    add_atmosphere(app, texts, site);
    // Has no check of its own: the loop in parse adds the one against an empty value, and
    // find_zone judges the name after parsing.
    app.add_option("--timezone", texts.timezone,
                   "write the times in this time zone too, with its offset from UTC, and read "
                   "the dates given in it: an IANA name (Europe/Berlin, America/New_York, "
                   "Pacific/Honolulu) or local, the machine's; csv keeps its UTC columns and "
                   "adds local ones")
        ->type_name("ZONE");
    // Only an empty value is refused here; the choice of planets is handed to load_planets near
    // the end of parse.
    app.add_option("--planets", request.planets,
                   "the perturbed model's planets: the folder of JPL's DE405 as casacore's "
                   "table, or erfa (ERFA's eraPlan94); default: " +
                       std::string(ephemeris::de405_folder) + " (Debian's " +
                       std::string(ephemeris::de405_package) + ") when installed, else erfa")
        ->check(checked([](const std::string& text) {
            return text.empty() ? std::string("an empty value names no planets") : std::string();
        }))
        ->type_name("FOLDER|erfa");
    // The conflicts named in this help depend on the other options' values and not on their
    // presence (--equinox date is allowed), so parse tests them itself instead of using CLI11's
    // excludes.
    app.add_flag("--apparent", request.apparent,
                 "apparent places (aberration, the true equator and equinox of date), for "
                 "pointing a telescope; without it astrometric places, as the MPC's "
                 "ephemerides give them (not --model classic, nor with --equinox J2000)");
}

// What CLI11 did not expect, each unknown option with the nearest of the program's options:
// "unknown option --objct: did you mean --object?".
std::string unknown_words(const CLI::App& app, const CLI::ExtrasError& error) {
    std::vector<std::string> options;
    for (const CLI::Option* option : app.get_options()) {
        // CLI11 stores long names without their dashes; they are put back so that the names
        // compare with what was typed.
        for (const std::string& long_name : option->get_lnames()) options.push_back("--" + long_name);
    }
    std::string words;
    for (const std::string& arg : app.remaining()) {
        // Plain words are passed over, as they are often the values of the unknown option:
        // "--objct 4" leaves both words behind, and only --objct is reported.
        if (!arg.starts_with("-")) continue;
        // Cuts off a value joined by an equals sign, so "--objct=4" is compared as --objct;
        // without the sign, find gives npos and the whole word is kept.
        const std::string typed = arg.substr(0, arg.find('='));
        const std::string nearest = nearest_name(typed, options);
        words += (words.empty() ? "" : "; ") + std::string("unknown option ") + typed;
        if (!nearest.empty()) words += ": did you mean " + nearest + "?";
    }
    // When only plain words were left over, there is no option to name and CLI11's own message is
    // used.
    return words.empty() ? error.what() : words;
}

// How a finder chart is drawn (orbtab --chart, orbeph --charts): each option needs `chart`.
void add_chart_options(CLI::App& app, Request& request, Texts& texts, CLI::Option* chart) {
    // This flag goes straight into the request, while the three numbers below go through Texts, so
    // that parse sets their fields only when they are given.
    app.add_flag("--chart-flip", request.chart_options.flip,
                 "the chart mirror-reversed, as a star diagonal shows the sky (east right)")
        ->needs(chart);
    app.add_option("--field", texts.field,
                   "degrees across the chart; default: fitted to the track with a margin")
        ->check(real_within(0.05, 60))
        ->needs(chart)
        ->type_name("DEG");
    app.add_option("--fov", texts.fov,
                   "draw an eyepiece's or camera's field, a circle this many arcminutes "
                   "across, about the track's middle")
        ->check(real_within(0.1, 3600))
        ->needs(chart)
        ->type_name("ARCMIN");
    app.add_option("--chart-mag", texts.chart_mag,
                   "the faintest stars drawn; default: the catalogue's faintest")
        ->check(real_within(-2, 30))
        ->needs(chart)
        ->type_name("MAG");
    app.add_option("--stars", request.stars,
                   "the chart's star catalogue, in the format of KStars's stars.dat; "
                   "default: " + std::string(output::kstars_stars_path) + " (Debian's " +
                   std::string(output::kstars_package) + ")")
        ->check(checked(check_file_name))
        ->needs(chart)
        ->type_name("FILE");
}

// Builds the whole command line of one program, parses it and checks it as a whole. The common
// options must be declared before setup runs, because the setup of orbeph looks up --site among
// them. Later steps rely on earlier ones: the zone is found before the start time is read in it,
// and the values are converted before the tests that compare them.
template <class Setup>
std::variant<Request, Exit> parse(int argc, const char* const* argv, std::string name,
                                  std::string description, Setup setup) {
    CLI::App app(std::move(description), name);
    app.set_version_flag("--version", name + " " + std::string(version), "print the version");
    Request request;
    Texts texts;
    add_common(app, request, texts);
    setup(app, request, texts);
    // Every option that takes a value refuses an empty one, its own check's words first.
    for (CLI::Option* option : app.get_options()) {
        // Flags such as --apparent expect no value and are skipped. As the loop runs after setup,
        // it covers the options of both functions, and an option added later gets the check
        // without further work.
        if (option->get_items_expected_min() > 0) {
            option->check(not_empty("an empty value names nothing"));
        }
    }
    // CLI11's exceptions for help, version and leftover words all derive from ParseError, so they
    // must be caught before it; with ParseError first, --help would end as a usage error.
    try {
        // Runs the checks and the rules of required, needs and excludes. Past this call each text
        // given has passed its check, which the conversions below depend on.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The last field is true for text the user asked for, help and version, and false for the
        // refusals made in this function.
        return Exit{status_ok, app.help(), true};
    } catch (const CLI::CallForVersion&) {
        return Exit{status_ok, name + " " + std::string(version) + "\n", true};
    } catch (const CLI::ExtrasError& e) {
        return Exit{status_usage, name + ": " + unknown_words(app, e) + " (see " + name + " --help)\n",
                    false};
    } catch (const CLI::ParseError& e) {
        return Exit{status_usage, name + ": " + e.what() + " (see " + name + " --help)\n", false};
    }
    // Comes before the start time, which is read in this zone when one is given.
    if (!texts.timezone.empty()) {
        ZoneFound found = find_zone(texts.timezone);
        if (!found.zone) {
            return Exit{status_usage, name + ": --timezone: " + found.error + "\n", false};
        }
        request.zone = std::move(found.zone);
    }
    // The dereference relies on check_when having accepted the text. Without a time, the present
    // instant is taken, and it needs no zone.
    request.start_jd = texts.when.empty() ? now_jd() : *parse_when(texts.when);
    // A time typed along with --timezone is read a second time, now in that zone, and this reading
    // replaces the one above.
    if (!texts.when.empty() && request.zone) {
        // An hour that the zone's clocks skip in spring names no instant, so the result can be
        // empty even though check_when accepted the text.
        const std::optional<double> jd = parse_when_in(texts.when, request.zone.get());
        if (!jd) {
            return Exit{status_usage,
                        name + ": " + (app.count("--at") > 0 ? "--at" : "--start") + ": " +
                            texts.when + " is no time of " + request.zone->name +
                            " (its clocks skip it, going forward)\n",
                        false};
        }
        request.start_jd = *jd;
    }
    // Runs after the whole line is parsed, so --site and --observatories may come in either order.
    if (!texts.site.empty()) {
        NamedSite named_site = site_named(texts.site, texts.observatories);
        if (!named_site.site) {
            return Exit{status_usage, name + ": --site: " + named_site.error + "\n", false};
        }
        request.site = named_site.site;
        request.site_name = std::move(named_site.name);
        // The path of the list is kept only when site_named gives the site a name; otherwise the
        // field keeps its initial value.
        if (!request.site_name.empty()) request.observatories = texts.observatories;
    }
    // check_date has made sure that this is a plain date. Without --date the field stays as it
    // was, and the choice of the night is left to the later computation.
    if (!texts.date.empty()) request.night_jd = parse_when(texts.date).jd;
    take_observing(request, texts);
    if (!texts.brighter.empty()) request.brighter = console::parse_real(texts.brighter).value;
    if (!texts.min_altitude.empty()) {
        request.min_altitude = console::parse_real(texts.min_altitude).value;
    }
    // Not guarded against an empty text as the others are, because the step starts as "1" and an
    // empty value is refused.
    request.step_days = console::parse_real(texts.step).value;
    // Looks in the map with all the formats for both programs; orbeph's narrower choice was
    // already enforced by its own check.
    request.format = named(formats, texts.format);
    request.equinox = named(equinoxes, texts.equinox);
    request.model = named(models, texts.model);
    // With --equinox left out the value is date, so --apparent alone passes.
    if (request.apparent && request.equinox == Equinox::j2000) {
        return Exit{status_usage,
                    name + ": --apparent gives places of the true equator and equinox of date: "
                           "leave out --equinox J2000 (see " + name + " --help)\n",
                    false};
    }
    if (!texts.field.empty()) request.chart_options.field = console::parse_real(texts.field).value;
    if (!texts.fov.empty()) request.chart_options.fov = console::parse_real(texts.fov).value;
    if (!texts.chart_mag.empty()) {
        request.chart_options.faintest = console::parse_real(texts.chart_mag).value;
    }
    if (!request.charts.empty() && request.elements == "-") {
        return Exit{status_usage,
                    name + ": --charts reads the element file again for the listed bodies: "
                           "give a file, not - (see " + name + " --help)\n",
                    false};
    }
    // The refusal looks at the request as a whole, so this must stay below the conversions of
    // site, model, format and chart options. An empty reason means that the chart can be drawn as
    // asked.
    if (!request.chart.empty()) {
        if (const std::string why = chart::refusal(request); !why.empty()) {
            return Exit{status_usage, name + ": " + why + " (see " + name + " --help)\n", false};
        }
    }
    // Tested before the site: --tonight requires --site, so with the classic model both tests
    // would hold, and this one names the option the user is more likely to have in mind.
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
    // Reached only without a site, since --site with the classic model has already been refused
    // above.
    if (request.apparent && request.model == Model::classic) {
        return Exit{status_usage,
                    name + ": --apparent is a place of the perturbed and two-body models: leave out --model "
                           "classic (see " + name + " --help)\n",
                    false};
    }
    // Placed after the tests for conflicting options, so that those are reported before anything
    // is said about the planets. An empty optional means that the run can go on.
    if (std::optional<Exit> refused = load_planets(request, name, ephemeris::de405_folder)) {
        return *refused;
    }
    // The list of a night gives the places as the charts and the catalogues do, unless an
    // equinox is asked for.
    if (request.tonight && !request.apparent && app.count("--equinox") == 0) request.equinox = Equinox::j2000;
    // The layouts write calendar dates, and the calendar is that of the years 1 to 9999.
    const double last_jd =
        request.start_jd + static_cast<double>(request.count - 1) * request.step_days;
    // The lines are evenly spaced, so testing the two ends covers those between, also for a
    // negative step, where the last line is the earliest. Ten lines one day apart from 2026-12-23
    // add 9 days, not 10, and end on 2027-01-01.
    if (!within_calendar(request.start_jd) || !within_calendar(last_jd)) {
        return Exit{status_usage,
                    name + ": the dates run outside " + std::string(when_range) +
                        ", the times written as dates of the years 1 to 9999\n",
                    false};
    }
    return request;
}

}  // namespace

std::vector<std::string> model_names() {
    // Reads the default from a fresh Texts, so a change of the default there reaches this list
    // too.
    const std::string first = Texts().model;
    std::vector<std::string> names{first};
    std::vector<Model> named_already{named(models, first)};
    // A model's former name, still taken, is not a model of its own.
    for (const auto& [name, model] : models) {
        if (std::find(named_already.begin(), named_already.end(), model) != named_already.end()) {
            continue;
        }
        names.push_back(name);
        named_already.push_back(model);
    }
    return names;
}

// Declares only what orbtab adds to the common options. The setup function captures nothing and
// works on the objects that parse passes to it, which live until parsing is done.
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
            // A step of 0 is accepted as well and gives lines that all have the same time.
            app.add_option("--step", texts.step,
                           "days from one line to the next (decimals and negative allowed)")
                ->check(checked(check_real))
                ->capture_default_str()
                ->type_name("DAYS");
            // The check sees the text before CLI11 converts it into the request's number, so the
            // user reads this program's reason and not CLI11's. It keeps count - 1, used in parse
            // for the last date, from going below 0.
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
            // No default is captured for --help, since the number of cores is a matter of the
            // machine; the description says so in words.
            app.add_option("--threads", request.threads,
                           "threads that compute the places; default: the cores available")
                ->check(checked(check_positive))
                ->type_name("N");
            // The --chart option is created inside the call, so that it exists before the drawing
            // options that are tied to it by needs.
            add_chart_options(
                app, request, texts,
                app.add_option("--chart", request.chart,
                               "draw a finder chart of the one --object over the table's dates "
                               "among the stars: .png, .svg or .pdf by the name's ending")
                    ->check(checked(check_file_name))
                    ->type_name("FILE"));
            app.footer(
                "Example: the places of 4 Vesta at 0 h UT for ten days, as CSV:\n"
                "  orbtab --elements MPCORB.DAT.gz --object 4 --start 2026-12-23 --count 10 "
                "--format csv --output -\n"
                "Times are UTC (and --timezone's too); the perturbed and two-body models take the elements' times as TT, the classic "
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
            // The pointer is kept so that --tonight can exclude this option below.
            CLI::Option* at =
                app.add_option("--at", texts.when,
                               "the time: " + std::string(when_forms) + "; default: now")
                    ->check(checked(check_when))
                    ->type_name("WHEN");
            CLI::Option* tonight = app.add_flag(
                "--tonight", request.tonight,
                "list the bodies worth observing from --site on one night: those that reach "
                "--min-altitude while it is dark (--darkness), brighter than --brighter, "
                "sorted by magnitude, with their best time, rising, transit and setting");
            // Declared by add_common, which has to run first: get_option throws when the option
            // does not exist.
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
            app.add_option("--darkness", texts.darkness,
                           "when the night is dark: the Sun's centre below -18 degrees "
                           "(astronomical), -12 (nautical), -6 (civil) or DEG; default: "
                           "astronomical")
                ->check(checked(check_darkness))
                ->needs(tonight)
                ->type_name("astronomical|nautical|civil|DEG");
            // Goes straight into the request as a number, so CLI11's own range check serves here;
            // both 0 and 9 are allowed.
            app.add_option("--max-u", request.max_u,
                           "leave out the bodies whose orbits are worse than this MPC "
                           "uncertainty parameter U (0 best to 9; a letter, E, D or F, counts "
                           "as worse than 9; bodies without a U, the comets, stay)")
                ->check(CLI::Range(0, 9))
                ->needs(tonight)
                ->type_name("U");
            // Must come before the option is declared, because capture_default_str notes the text
            // as it stands at that moment; set later, --help would show rez. It is also the value
            // that parse converts when --format is not given.
            texts.format = "text";
            app.add_option("--format", texts.format,
                           "text, aligned columns for people; csv, a header and one row a "
                           "body (the places: the columns of orbtab's csv)")
                ->check(one_of(tonight_formats))
                ->capture_default_str()
                ->type_name("text|csv");
            // A night is chosen by --date, so a single instant from --at would contradict it. The
            // needs form a chain: --date requires --tonight, which in turn requires --site.
            tonight->needs(site)->excludes(at);
            // The drawing options hang on --charts, which requires --tonight, so --fov on its own
            // is refused by CLI11 before parse looks at any value.
            add_chart_options(
                app, request, texts,
                app.add_option("--charts", request.charts,
                               "draw a finder chart of each listed body over the night's dark "
                               "hours into this folder, named by its designation (.png)")
                    ->check(checked(check_file_name))
                    ->needs(tonight)
                    ->type_name("DIR"));
            app.footer(
                "Example: 1P/Halley and 2P/Encke tonight at 22 h UT:\n"
                "  orbeph --elements CometEls.txt --object 1P --object 2P --at "
                "2026-12-23T22:00\n"
                "What to observe from Maunakea on the night of 2026-12-26, as CSV:\n"
                "  orbeph --elements MPCORB.DAT.gz --site 568 --observatories ObsCodes.html "
                "--tonight --date 2026-12-26 --format csv\n"
                "Times are UTC (and --timezone's too); the perturbed and two-body models take the elements' times as TT, the classic "
                "method as UT. See man orbeph.");
        });
}

}  // namespace cli
