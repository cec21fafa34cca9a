// The observer's time zone on the command line: an IANA name looked up in the system's zone
// database (the compiled files under /usr/share/zoneinfo, or $TZDIR), or `local` for the
// machine's own (the TZ variable, else /etc/localtime); and the dates typed, read in it.
// The files are read once, before any thread starts, into an output::Zone that every thread
// may look up; the C library's TZ and tzset, process-wide state, are left alone.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cli/cli.hpp"

namespace cli {
namespace {

// The largest zone file taken (the largest of the database is some 3 kB).
constexpr std::size_t zone_file_limit = 1 << 20;

std::string zone_folder() {
    const char* dir = std::getenv("TZDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
}

std::optional<std::string> read_small_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    std::string bytes(zone_file_limit + 1, '\0');
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (n > zone_file_limit) return std::nullopt;
    bytes.resize(n);
    return bytes;
}

// A name of the database: letters, digits and "_+-" in parts between slashes, none of them
// "." or "..", so that it names a file within the folder and nothing else.
bool plausible_name(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/' || name.back() == '/') {
        return false;
    }
    std::size_t part = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view p = name.substr(part, i - part);
            if (p.empty() || p == "." || p == "..") return false;
            part = i + 1;
            continue;
        }
        const char c = name[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

std::optional<output::Zone> zone_file(const std::string& path, std::string name) {
    const std::optional<std::string> bytes = read_small_file(path);
    if (!bytes) return std::nullopt;
    return output::zone_of_tzif(*bytes, std::move(name));
}

// The machine's zone: TZ when set (a name of the database, a file, or a POSIX rule), else
// /etc/localtime, named by the database's name it links to; UTC without either.
ZoneFound machine_zone() {
    ZoneFound out;
    const char* tz = std::getenv("TZ");
    if (tz != nullptr && *tz != '\0') {
        std::string text = tz[0] == ':' ? tz + 1 : tz;
        std::optional<output::Zone> zone;
        if (!text.empty() && text.front() == '/') {
            zone = zone_file(text, text);
        } else if (plausible_name(text)) {
            zone = zone_file(zone_folder() + "/" + text, text);
        }
        if (!zone) {
            if (std::optional<output::ZoneRule> rule = output::parse_zone_rule(text)) {
                zone = output::Zone{text, {}, {}, rule->standard, rule};
            }
        }
        if (!zone) {
            out.error = "local: the TZ variable \"" + text + "\" names no time zone";
            return out;
        }
        out.zone = std::make_shared<const output::Zone>(std::move(*zone));
        return out;
    }
    const std::string localtime = "/etc/localtime";
    // A copy of a zone's file rather than a link to it does not say its name.
    std::string name = "local";
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(localtime, error);
    if (!error) {
        const std::string t = target.string();
        const std::size_t at = t.find("zoneinfo/");
        if (at != std::string::npos) name = t.substr(at + 9);
    }
    std::optional<output::Zone> zone = zone_file(localtime, name);
    if (!zone) zone = output::Zone{"UTC", {}, {}, 0, std::nullopt};
    out.zone = std::make_shared<const output::Zone>(std::move(*zone));
    return out;
}

}  // namespace

ZoneFound find_zone(std::string_view name) {
    if (name == "local") return machine_zone();
    ZoneFound out;
    const std::string folder = zone_folder();
    if (plausible_name(name)) {
        if (std::optional<output::Zone> zone =
                zone_file(folder + "/" + std::string(name), std::string(name))) {
            out.zone = std::make_shared<const output::Zone>(std::move(*zone));
            return out;
        }
    }
    out.error = "no time zone \"" + std::string(name) + "\" in " + folder +
                " (give an IANA name such as Europe/Berlin or America/New_York, or local)";
    return out;
}

bool local_form(std::string_view text) {
    // The calendar forms; "now", Julian days and a time ended by Z are instants of UTC.
    return text.size() >= 10 && text[4] == '-' && !text.ends_with('Z') && !text.ends_with('z');
}

std::optional<double> parse_when_in(std::string_view text, const output::Zone* zone) {
    const std::optional<double> jd = parse_when(text).jd;
    if (!jd || zone == nullptr || !local_form(text)) return jd;
    const std::optional<double> utc = output::utc_of_local(*zone, *jd);
    if (!utc || !within_calendar(*utc)) return std::nullopt;
    return utc;
}

}  // namespace cli
