// Time zones: a TZif file's transitions and its POSIX rule, looked up for an instant; the
// local times written with their offsets.

#include "output/zone.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "output/output.hpp"

namespace output {
namespace {

// Turns the bytes of a TZif file, or a POSIX rule text, into a Zone and answers from it which
// offset holds at an instant. zone_of_tzif checks the sizes before it reads the tables, then hands
// the footer to parse_zone_rule; Zone::offset_at searches the transitions and falls to the rule's
// yearly dates from the last one on. Instants come in as Julian days and are compared as whole
// seconds since 1970. The writers round the instant first and look the offset up for the rounded
// one, so that the time and its offset agree.
constexpr double unix_epoch_jd = 2440587.5;  // 1970 January 1, 0 h UTC
constexpr double seconds_per_day = 86400.0;
constexpr std::int64_t day_seconds = 86400;

// Rounds to the nearest second. A double near JD 2.46 million steps by about 40 microseconds, so a
// transition's own instant may arrive slightly early, and cutting off the fraction would give it
// the old offset. floor keeps the rounding alike before 1970.
std::int64_t unix_seconds(double jd) {
    return static_cast<std::int64_t>(std::floor((jd - unix_epoch_jd) * seconds_per_day + 0.5));
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil), which the zone files' rules are written in.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // January and February count with the year before, so a year runs from March and a leap day
    // falls at its end. For 1970-01-01 this gives year 1969, day 306 of it, and 719468 days in
    // all, which the last line takes off to reach 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of days_from_civil, for the year alone. Day 0 gives March-based year 1969 and month
// index 10; indices 10 and 11 are January and February, which belong to the next calendar year,
// 1970.
std::int64_t year_of_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_days(std::int64_t y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Days since 1970 of a rule's day in the year.
std::int64_t rule_day(const ZoneRule::Day& day, std::int64_t year) {
    const std::int64_t jan1 = days_from_civil(year, 1, 1);
    // J numbers leave out February 29, so from J60 (March 1) on a leap year needs one day more.
    // The 'n' form counts from 0 and includes that day.
    if (day.kind == 'J') return jan1 + day.number - 1 + (leap(year) && day.number >= 60 ? 1 : 0);
    if (day.kind == 'n') return jan1 + day.number;
    const std::int64_t first = days_from_civil(year, day.month, 1);
    // Weekdays run from Sunday as 0, so Thursday adds 4; the added 7 lifts the negative remainder
    // of days before 1970.
    const int first_weekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01: Thursday
    // The first such weekday of the month, then whole weeks on. M3.2.0 in 2027: March 1 is a
    // Monday, so 1 + 6 + 7 gives March 14. Week 5 means the last one: M3.5.0 gives 35, which the
    // loop takes back to 28.
    int date = 1 + (day.weekday - first_weekday + 7) % 7 + (day.week - 1) * 7;
    while (date > month_days(year, day.month)) date -= 7;
    return first + date - 1;
}

std::int32_t rule_offset(const ZoneRule& rule, std::int64_t t) {
    if (!rule.has_daylight) return rule.standard;
    // The year is that of the local standard time. Division cuts toward zero, so a negative
    // remainder takes off one day: second -1 belongs to day -1, in 1969.
    const std::int64_t year = year_of_days((t + rule.standard) / day_seconds -
                                           ((t + rule.standard) % day_seconds < 0 ? 1 : 0));
    // Each instant is a local time: the start in standard time, the end in daylight time.
    const std::int64_t start = rule_day(rule.start, year) * day_seconds + rule.start.time -
                               rule.standard;
    const std::int64_t end = rule_day(rule.end, year) * day_seconds + rule.end.time - rule.daylight;
    // Where daylight time starts late in the year and ends early in it, start is after end and the
    // period wraps around the new year. The start instant already has daylight time, the end
    // instant standard time.
    const bool daylight = start < end ? (t >= start && t < end) : (t >= start || t < end);
    return daylight ? rule.daylight : rule.standard;
}

// A reader of the POSIX TZ text.
struct RuleText {
    // The readers below advance `at` past what they accept. After a failure it may stand midway,
    // so the text has to be given up then.
    std::string_view s;
    std::size_t at = 0;

    bool done() const { return at >= s.size(); }
    // Gives '\0' at the end, so comparing with an expected character fails there without a check
    // of its own.
    char peek() const { return done() ? '\0' : s[at]; }

    // A zone's abbreviation: three or more letters, or <...> of letters, digits and signs.
    bool name() {
        if (peek() == '<') {
            const std::size_t close = s.find('>', at);
            // At least three characters between the brackets: "<-03>" has its close 4 after the
            // start. The name is only stepped over, not kept.
            if (close == std::string_view::npos || close - at < 4) return false;
            at = close + 1;
            return true;
        }
        const std::size_t begin = at;
        while (!done() && ((s[at] >= 'A' && s[at] <= 'Z') || (s[at] >= 'a' && s[at] <= 'z'))) {
            ++at;
        }
        return at - begin >= 3;
    }
    std::optional<int> number(int most) {
        const std::size_t begin = at;
        int value = 0;
        // Stopping at three digits keeps the value far from overflow; a fourth digit stays in the
        // text, where the caller meets it as an unexpected character.
        while (!done() && s[at] >= '0' && s[at] <= '9' && at - begin < 3) {
            value = value * 10 + (s[at] - '0');
            ++at;
        }
        if (at == begin || value > most) return std::nullopt;
        return value;
    }
    // [+-]hh[:mm[:ss]] in seconds.
    std::optional<std::int32_t> time(int most_hours) {
        int sign = 1;
        if (peek() == '+' || peek() == '-') sign = s[at++] == '-' ? -1 : 1;
        const std::optional<int> h = number(most_hours);
        if (!h) return std::nullopt;
        std::int32_t seconds = *h * 3600;
        for (int part = 0; part < 2 && peek() == ':'; ++part) {
            ++at;
            const std::optional<int> v = number(59);
            if (!v) return std::nullopt;
            seconds += *v * (part == 0 ? 60 : 1);
        }
        // The sign covers the whole time, not just the hours: "-1:30" is -5400 seconds.
        return sign * seconds;
    }
    std::optional<ZoneRule::Day> day() {
        ZoneRule::Day d;
        if (peek() == 'M') {
            ++at;
            const auto m = number(12);
            if (!m || *m < 1 || peek() != '.') return std::nullopt;
            ++at;
            const auto w = number(5);
            if (!w || *w < 1 || peek() != '.') return std::nullopt;
            ++at;
            const auto wd = number(6);
            if (!wd) return std::nullopt;
            d.kind = 'M';
            d.month = *m;
            d.week = *w;
            d.weekday = *wd;
        } else {
            // Without a J the day has to be plain digits; anything else fails in number().
            d.kind = peek() == 'J' ? 'J' : 'n';
            if (d.kind == 'J') ++at;
            const auto n = number(365);
            if (!n || (d.kind == 'J' && *n < 1)) return std::nullopt;
            d.number = *n;
        }
        if (peek() == '/') {
            ++at;
            const auto t = time(167);  // RFC 8536 allows -167 to 167 hours
            if (!t) return std::nullopt;
            d.time = *t;
        }
        return d;
    }
};

// Each byte is widened to unsigned 32 bits before the shift, so a high first byte does not shift
// into a sign bit.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::int64_t be64(const unsigned char* p) {
    return static_cast<std::int64_t>((std::uint64_t{be32(p)} << 32) | be32(p + 4));
}

}  // namespace

std::optional<ZoneRule> parse_zone_rule(std::string_view text) {
    RuleText r{text};
    ZoneRule rule;
    if (!r.name()) return std::nullopt;
    const auto standard_west = r.time(24);
    if (!standard_west) return std::nullopt;
    // POSIX counts offsets positive to the west, the rule to the east, hence the minus. "EST5EDT"
    // reads 18000 and stores -18000; daylight time without an offset of its own is an hour more,
    // -14400.
    rule.standard = -*standard_west;
    if (r.done()) return rule;
    if (!r.name()) return std::nullopt;
    rule.has_daylight = true;
    rule.daylight = rule.standard + 3600;
    if (!r.done() && r.peek() != ',') {
        const auto daylight_west = r.time(24);
        if (!daylight_west) return std::nullopt;
        rule.daylight = -*daylight_west;
    }
    // Without dates the rule of the United States, as POSIX leaves it to the system.
    rule.start = {'M', 3, 2, 0, 0, 7200};
    rule.end = {'M', 11, 1, 0, 0, 7200};
    if (r.done()) return rule;
    if (r.peek() != ',') return std::nullopt;
    ++r.at;
    const auto start = r.day();
    if (!start || r.peek() != ',') return std::nullopt;
    ++r.at;
    const auto end = r.day();
    // Text left over after the second date makes the whole rule invalid.
    if (!end || !r.done()) return std::nullopt;
    rule.start = *start;
    rule.end = *end;
    return rule;
}

std::optional<Zone> zone_of_tzif(std::string_view bytes, std::string name) {
    constexpr std::size_t header = 44;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < header || bytes.substr(0, 4) != "TZif") return std::nullopt;
    const char version = bytes[4];
    const auto counts = [&](std::size_t at, std::uint32_t (&c)[6]) {
        // The six counts fill the last 24 bytes of the 44-byte header, from byte 20 on.
        for (int i = 0; i < 6; ++i) c[i] = be32(b + at + 20 + 4 * i);
    };
    // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
    std::uint32_t c[6];
    counts(0, c);
    std::size_t at = header;
    std::size_t time_size = 4;
    if (version >= '2') {
        // Past the 32-bit data to the 64-bit header and data.
        at += std::size_t{c[3]} * 5 + std::size_t{c[4]} * 6 + c[5] + std::size_t{c[2]} * 8 + c[1] +
              c[0];
        // The skipped length comes from the file's own counts, so the second header has to be
        // shown to lie within the bytes before its counts are read.
        if (bytes.size() < at + header || bytes.substr(at, 4) != "TZif") return std::nullopt;
        counts(at, c);
        at += header;
        time_size = 8;
    }
    const std::size_t timecnt = c[3], typecnt = c[4], charcnt = c[5];
    // A transition takes its time and a one-byte type index, a type 6 bytes, a leap second its
    // time and 4 bytes more. The size check below covers the reads from all three tables that
    // follow.
    const std::size_t data = timecnt * (time_size + 1) + typecnt * 6 + charcnt +
                             std::size_t{c[2]} * (time_size + 4) + c[1] + c[0];
    // At least one type is needed, as type 0 gives the offset before the first transition.
    if (typecnt == 0 || bytes.size() < at + data) return std::nullopt;
    Zone zone;
    zone.name = std::move(name);
    const unsigned char* times = b + at;
    const unsigned char* indices = times + timecnt * time_size;
    const unsigned char* types = indices + timecnt;
    const auto offset_of_type = [&](std::size_t type) {
        // Only the offset, the first 4 of a type's 6 bytes, is used.
        return static_cast<std::int32_t>(be32(types + 6 * type));
    };
    // RFC 8536: offsets within -25 h to +26 h (-89999 to 93599 s); a file beyond is no zone.
    for (std::size_t type = 0; type < typecnt; ++type) {
        if (offset_of_type(type) < -89999 || offset_of_type(type) > 93599) return std::nullopt;
    }
    for (std::size_t i = 0; i < timecnt; ++i) {
        // An index past the types would read the offset from beyond their table.
        if (indices[i] >= typecnt) return std::nullopt;
        const std::int64_t t = time_size == 8 ? be64(times + 8 * i)
                                              : static_cast<std::int32_t>(be32(times + 4 * i));
        // offset_at searches by halving, which needs ascending times; a repeated time is refused
        // as well.
        if (!zone.transitions.empty() && t <= zone.transitions.back()) return std::nullopt;
        zone.transitions.push_back(t);
        zone.offsets.push_back(offset_of_type(indices[i]));
    }
    zone.initial = offset_of_type(0);
    at += data;
    // The footer: the rule for the times after the last transition, between line ends.
    if (version >= '2' && at < bytes.size() && bytes[at] == '\n') {
        const std::size_t close = bytes.find('\n', at + 1);
        if (close != std::string_view::npos && close > at + 1) {
            // A footer that does not parse leaves the rule empty but keeps the zone, whose last
            // transition's offset then holds from there on.
            zone.rule = parse_zone_rule(bytes.substr(at + 1, close - at - 1));
        }
    }
    return zone;
}

std::int32_t Zone::offset_at(double utc_jd) const {
    const std::int64_t t = unix_seconds(utc_jd);
    if (transitions.empty() || t < transitions.front()) {
        // Without any transition the rule, when there is one, serves for all times; before the
        // first transition it is not consulted.
        if (transitions.empty() && rule) return rule_offset(*rule, t);
        return initial;
    }
    if (t >= transitions.back() && rule) return rule_offset(*rule, t);
    const auto after = std::upper_bound(transitions.begin(), transitions.end(), t);
    // upper_bound finds the first transition after t, so the one before it is in force, and t
    // equal to a transition has its new offset. t is not before the first here, so the index
    // cannot fall below 0.
    return offsets[static_cast<std::size_t>(after - transitions.begin()) - 1];
}

std::optional<double> utc_of_local(const Zone& zone, double local_jd) {
    // The offsets in force a day either side hold every offset the local time may have.
    const std::int32_t candidates[] = {zone.offset_at(local_jd - 1), zone.offset_at(local_jd + 1)};
    std::optional<double> first;
    for (const std::int32_t offset : candidates) {
        const double utc = local_jd - offset / seconds_per_day;
        // An offset counts only if it is in force at the instant it leads to. With
        // "EST5EDT,M3.2.0,M11.1.0", 02:30 on 2027 March 14 gives 07:30 and 06:30 UTC, where the
        // other offset holds, so neither stays; 01:30 on November 7 gives 05:30 and 06:30, both
        // valid, and the earlier is kept.
        if (zone.offset_at(utc) != offset) continue;
        if (!first || utc < *first) first = utc;
    }
    return first;
}

std::string offset_text(std::int32_t seconds_east) {
    const char sign = seconds_east < 0 ? '-' : '+';
    // Widened to 64 bits before the sign changes, as the lowest 32-bit value has no positive
    // counterpart. -17762 becomes 17762: 4 hours, 56 minutes, 2 seconds, "-04:56:02".
    const std::int64_t s = seconds_east < 0 ? -std::int64_t{seconds_east} : seconds_east;
    char text[16];
    const auto two = [](char* out, std::int64_t v) {
        out[0] = static_cast<char>('0' + v / 10 % 10);
        out[1] = static_cast<char>('0' + v % 10);
    };
    text[0] = sign;
    two(text + 1, s / 3600);
    text[3] = ':';
    two(text + 4, s / 60 % 60);
    std::size_t n = 6;
    if (s % 60 != 0) {
        text[6] = ':';
        two(text + 7, s % 60);
        n = 9;
    }
    return {text, n};
}

std::int32_t offset_at_minute(const Zone& zone, double utc_jd) {
    // Twenty seconds before a change the time is already written as the minute of the change, so
    // it needs the new offset. The division may miss the exact minute by a hair, which
    // unix_seconds rounds away.
    return zone.offset_at(std::floor(utc_jd * 1440.0 + 0.5) / 1440.0);
}

char* put_zone_minute(char* out, double utc_jd, const Zone& zone) {
    const std::int32_t offset = offset_at_minute(zone, utc_jd);
    out = put_date_minute(out, utc_jd + offset / seconds_per_day);
    *out++ = ' ';
    // Callers count on this layout: the tonight lists cut or close up the text at the space, index
    // 16.
    const std::string text = offset_text(offset);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* put_zone_second(char* out, double utc_jd, const Zone& zone) {
    // Rounds to the second, the precision written here; offset_at_minute could take the new offset
    // up to half a minute too early.
    const std::int32_t offset = zone.offset_at(std::floor(utc_jd * seconds_per_day + 0.5) /
                                               seconds_per_day);
    out = put_date_second(out, utc_jd + offset / seconds_per_day);
    const std::string text = offset_text(offset);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace output
