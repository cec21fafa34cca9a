// output/zone.hpp - the observer's time zone: the offsets from UTC of a zone of the IANA
// time zone database, read from its compiled file (RFC 8536, "TZif") or from a POSIX TZ
// rule ("EST5EDT,M3.2.0,M11.1.0"), and the local times the layouts write with it.
//
// The zone is a value, read once and then only looked up: no process-wide state (the C
// library's TZ variable and tzset) is touched, so that any thread may write local times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace output {

// A POSIX TZ rule, as the TZif file's footer gives it for the times after its last
// transition: standard time, and daylight time between two yearly instants.
struct ZoneRule {
    std::int32_t standard = 0;  // seconds east of UTC
    std::int32_t daylight = 0;  // seconds east of UTC, in daylight time
    bool has_daylight = false;
    // A yearly instant: a day (Mm.w.d, Jn or n) and a local time of it.
    struct Day {
        char kind = 'M';        // 'M' month, week, weekday; 'J' 1..365 without Feb 29; 'n' 0..365
        int month = 0, week = 0, weekday = 0, number = 0;
        std::int32_t time = 7200;  // seconds after local midnight (of the time in force)
    };
    Day start, end;  // daylight time from start (in standard time) to end (in daylight time)
};

struct Zone {
    std::string name;                       // "Pacific/Honolulu", or the machine's
    std::vector<std::int64_t> transitions;  // seconds since 1970 (UTC), ascending
    std::vector<std::int32_t> offsets;      // seconds east of UTC from each transition on
    std::int32_t initial = 0;               // before the first transition
    std::optional<ZoneRule> rule;           // after the last one (or for all times)

    // Seconds east of UTC at the instant (JD, UTC).
    std::int32_t offset_at(double utc_jd) const;
};

// The zone of a TZif file's bytes (version 1 to 4; the 64-bit data of version 2 on), or
// nothing when they are not one.
std::optional<Zone> zone_of_tzif(std::string_view bytes, std::string name);
// The rule of a POSIX TZ text ("HST10", "CET-1CEST,M3.5.0,M10.5.0/3"), or nothing.
std::optional<ZoneRule> parse_zone_rule(std::string_view text);

// The instant (JD, UTC) whose local time in the zone is `local_jd` (the wall clock read as
// a Julian day). Of a time the clocks skip (going forward) nothing; of a time they show
// twice (going back) the first.
std::optional<double> utc_of_local(const Zone& zone, double local_jd);

// An offset for people and ISO 8601: "-10:00", "+05:45", "+00:00" (seconds when it has them,
// as the local mean times of old do: "-04:56:02").
std::string offset_text(std::int32_t seconds_east);
// The local time in the zone, rounded to the minute: "2027-01-10 21:35 -10:00"; into out
// (field_capacity characters), returning the end.
char* put_zone_minute(char* out, double utc_jd, const Zone& zone);
// ISO 8601 to the second for csv: "2027-01-10T21:35:00-10:00".
char* put_zone_second(char* out, double utc_jd, const Zone& zone);
// The offset at the instant rounded to the minute, as the writers above round it.
std::int32_t offset_at_minute(const Zone& zone, double utc_jd);

}  // namespace output
