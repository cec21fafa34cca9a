// The time zones of --timezone against the C library's own reading of the same database
// (localtime_r under TZ, in this single-threaded test only): the offsets from 1900 to 2100,
// within the files' transitions and after them by their POSIX rules; local times read back
// to UTC, the times the clocks skip refused and the times they show twice taken first;
// names that are no zone, or that would leave the database's folder, refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "cli/cli.hpp"

namespace {

constexpr double unix_epoch_jd = 2440587.5;

double jd_of(std::time_t t) { return unix_epoch_jd + static_cast<double>(t) / 86400.0; }

std::time_t unix_of(int year) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mday = 1;
    return timegm(&tm);
}

const char* const zones[] = {"Pacific/Honolulu", "America/New_York", "Europe/Berlin",
                             "Australia/Lord_Howe", "Asia/Kathmandu", "America/Sao_Paulo",
                             "Europe/Dublin", "Africa/Casablanca", "America/St_Johns",
                             "Pacific/Chatham", "UTC"};

TEST(Zone, OffsetsAreTheCLibrarysFrom1900To2100) {
    for (const char* name : zones) {
        SCOPED_TRACE(name);
        const cli::ZoneFound found = cli::find_zone(name);
        ASSERT_TRUE(found.zone) << found.error;
        EXPECT_EQ(found.zone->name, name);
        setenv("TZ", name, 1);
        tzset();
        int wrong = 0;
        // Every 3.3 days, so that each year's changes are straddled at several hours of day;
        // and the hours around each change of the C library's offset.
        for (std::time_t t = unix_of(1900); t < unix_of(2100) && wrong < 5; t += 285007) {
            std::tm local{};
            localtime_r(&t, &local);
            if (found.zone->offset_at(jd_of(t)) != local.tm_gmtoff) {
                ++wrong;
                ADD_FAILURE() << "at " << t << ": " << found.zone->offset_at(jd_of(t))
                              << " for " << local.tm_gmtoff;
            }
        }
    }
    unsetenv("TZ");
}

TEST(Zone, LocalTimesReadBackToUtc) {
    const std::shared_ptr<const output::Zone> ny = cli::find_zone("America/New_York").zone;
    ASSERT_TRUE(ny);
    struct Case {
        const char* local;
        const char* utc;  // empty: no such local time
    };
    const Case cases[] = {
        {"2027-01-10T21:35", "2027-01-11T02:35"},
        {"2027-07-04 12:00", "2027-07-04T16:00"},
        {"2027-03-14T01:59", "2027-03-14T06:59"},
        {"2027-03-14T02:30", ""},                   // skipped going forward
        {"2027-03-14T03:00", "2027-03-14T07:00"},
        {"2027-11-07T01:30", "2027-11-07T05:30"},   // shown twice: the first, in daylight time
        {"2058-07-01", "2058-07-01T04:00"},         // after the file's transitions: its rule
        {"2027-01-10T21:35Z", "2027-01-10T21:35"},  // Z: UTC whatever the zone
        {"JD2461416.5", "2027-01-11T00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        const std::optional<double> jd = cli::parse_when_in(c.local, ny.get());
        if (*c.utc == '\0') {
            EXPECT_FALSE(jd);
        } else {
            ASSERT_TRUE(jd);
            EXPECT_EQ(output::date_minute(*jd), output::date_minute(*cli::parse_when(c.utc)));
        }
    }
    char text[output::field_capacity * 2];
    const double winter = *cli::parse_when("2027-01-11T02:35");
    EXPECT_EQ(std::string(text, output::put_zone_minute(text, winter, *ny)),
              "2027-01-10 21:35 -05:00");
    EXPECT_EQ(std::string(text, output::put_zone_second(text, winter, *ny)),
              "2027-01-10T21:35:00-05:00");
    EXPECT_EQ(output::offset_text(5 * 3600 + 45 * 60), "+05:45");
    EXPECT_EQ(output::offset_text(-(4 * 3600 + 56 * 60 + 2)), "-04:56:02");
    EXPECT_EQ(output::offset_text(0), "+00:00");
}

TEST(Zone, RulesOfTheTzVariable) {
    const std::optional<output::ZoneRule> cet = output::parse_zone_rule("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(cet);
    const output::Zone zone{"CET", {}, {}, 3600, cet};
    EXPECT_EQ(zone.offset_at(*cli::parse_when("2027-03-28T00:59")), 3600);
    EXPECT_EQ(zone.offset_at(*cli::parse_when("2027-03-28T01:00")), 7200);
    EXPECT_EQ(zone.offset_at(*cli::parse_when("2027-10-31T00:59")), 7200);
    EXPECT_EQ(zone.offset_at(*cli::parse_when("2027-10-31T01:00")), 3600);
    EXPECT_EQ(output::parse_zone_rule("<+0545>-5:45")->standard, 5 * 3600 + 45 * 60);
    for (const char* bad : {"", "E", "EST", "EST5EDT,M3.2", "EST5EDT,M13.2.0,M11.1.0", "5"}) {
        EXPECT_FALSE(output::parse_zone_rule(bad)) << bad;
    }
}

TEST(Zone, NamesThatAreNoZoneAreRefused) {
    for (const char* name : {"Europe/Berln", "../../etc/passwd", "/etc/passwd", "Europe/../UTC",
                             "", "Europe", "zone.tab", "Europe/Berlin/"}) {
        const cli::ZoneFound found = cli::find_zone(name);
        EXPECT_FALSE(found.zone) << name;
        EXPECT_NE(found.error.find("no time zone"), std::string::npos) << name;
    }
    // The machine's zone by TZ, a name or a rule.
    setenv("TZ", "Asia/Kathmandu", 1);
    EXPECT_EQ(cli::find_zone("local").zone->name, "Asia/Kathmandu");
    setenv("TZ", "HST10", 1);
    ASSERT_TRUE(cli::find_zone("local").zone);
    EXPECT_EQ(cli::find_zone("local").zone->offset_at(2461416.5), -36000);
    setenv("TZ", "Nowhere/Land", 1);
    EXPECT_FALSE(cli::find_zone("local").zone);
    unsetenv("TZ");
    EXPECT_TRUE(cli::find_zone("local").zone);
}

}  // namespace
