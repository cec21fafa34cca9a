// cli/chart.hpp - the finder chart of orbtab --chart: the table's places of its one body
// kept as they are computed, the star catalogue read once before, and the chart drawn and
// written (replaced only when complete) at the end of the run.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "output/chart.hpp"
#include "output/star_catalogue.hpp"

namespace cli::chart {

// What a --chart request lacks, for the usage error ("--chart draws one body: ..."); empty
// when it can be drawn.
std::string refusal(const Request& request);

class Chart {
public:
    explicit Chart(const Request& request) : request_(request) {}

    // Reads the star catalogue (--stars, or KStars's stars.dat where kstars-data puts it)
    // and checks that the chart's file is not the element file. False, having said why,
    // when the run must stop with status_usage.
    bool open(const std::string& program, const Say& say);

    // Lines first .. first + n - 1 of a body's table, from any thread. The chart draws the
    // body of the earliest line of the file that gives lines.
    void keep(const elements::Entry& entry, const Line* lines, std::size_t n, long first);

    // Draws the chart of the kept lines and writes it, after a run that ended with status:
    // nothing when the run stopped on a usage error or computed nothing. Returns the run's
    // status, or the output's failure.
    int finish(int status, const std::string& program, const Say& say);

private:
    struct Kept {
        double jd = 0;                // JD (UT)
        double right_ascension = 0;   // hours
        double declination = 0;       // degrees
        double magnitude = NAN;
        double rate = NAN;            // arcseconds a minute
        double position_angle = NAN;  // degrees
        bool have = false;
    };
    const Request& request_;
    output::StarCatalogue catalogue_;
    std::mutex mutex_;
    std::vector<Kept> kept_;
    std::size_t body_line_ = 0;  // the file's line of the body drawn; 0: none yet
    std::string designation_;
    bool other_bodies_ = false;
};

}  // namespace cli::chart
