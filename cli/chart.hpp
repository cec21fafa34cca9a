// cli/chart.hpp - the finder charts: orbtab --chart, the table's places of its one body
// kept as they are computed; orbeph --tonight --charts, one chart a listed body over the
// night's dark hours. The star catalogue is read once, before anything is computed; each
// chart is drawn at the end and written whole (a file replaced only when complete).
#pragma once

#include <cmath>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "output/chart.hpp"
#include "output/star_catalogue.hpp"
#include "output/tonight.hpp"

namespace cli::chart {

// What a --chart request lacks, for the usage error ("--chart draws one body: ..."); empty
// when it can be drawn.
std::string refusal(const Request& request);

// Reads the request's star catalogue (--stars, or KStars's stars.dat where kstars-data puts
// it) into out. False, having said why (and which package to install), when it cannot.
bool read_catalogue(const Request& request, output::StarCatalogue& out,
                    const std::string& program, const Say& say);

// A line of a chart's track, as the table computed it.
struct TrackLine {
    double jd = 0;                // JD (UT)
    double right_ascension = 0;   // hours, in the request's frame
    double declination = 0;       // degrees
    double magnitude = NAN;       // none without an absolute magnitude
    double rate = NAN;            // arcseconds a minute (the precise model's)
    double position_angle = NAN;  // degrees
    bool have = false;
};
TrackLine track_line(const Line& line);

// The chart of a body's track (lines `step_days` apart; those without `have` left out)
// among the catalogue's stars, drawn and written to path in the format its ending names.
// Returns status_ok, or the output's failure having said it.
int write_chart(const Request& request, const output::StarCatalogue& stars,
                const std::string& designation, std::span<const TrackLine> track,
                double step_days, const std::string& path, const std::string& program,
                const Say& say);

// The most lines of a table a chart draws; a longer table is drawn through every k-th line
// and its last.
inline constexpr std::size_t chart_lines_at_most = 100000;

class Chart {
public:
    explicit Chart(const Request& request) : request_(request) {}

    // Reads the catalogue and checks that the chart's file is not the element file. False,
    // having said why, when the run must stop with status_usage.
    bool open(const std::string& program, const Say& say);

    // Lines first .. first + n - 1 of a body's table, from any thread. The chart draws the
    // body of the earliest line of the file that gives lines.
    void keep(const elements::Entry& entry, const Line* lines, std::size_t n, long first);

    // Draws the chart of the kept lines and writes it, after a run that ended with status:
    // nothing when the run stopped on a usage error or computed nothing. Returns the run's
    // status, or the output's failure.
    int finish(int status, const std::string& program, const Say& say);

private:
    const Request& request_;
    output::StarCatalogue catalogue_;
    std::mutex mutex_;
    std::vector<TrackLine> kept_;  // lines 0, stride_, 2 stride_, ..., and the last
    std::size_t stride_ = 1;
    std::size_t body_line_ = 0;  // the file's line of the body drawn; 0: none yet
    std::string designation_;
    bool other_bodies_ = false;
};

// The charts of orbeph --tonight --charts DIR: for each body of the list, its track over the
// night's dark hours (a day either side of its best time when it moves less than a tenth of
// the smallest field in the dark) from the site, in DIR/<designation>.png. The bodies'
// elements are read again from the element file in one pass. Returns status_ok, or the
// worst failure having said it.
int tonight_charts(const Request& request, const output::StarCatalogue& stars,
                   const output::TonightSky& sky, std::span<const output::TonightRow> rows,
                   const std::string& program, const Say& say);

// The file name of a body's chart: its designation with every character but letters,
// digits, '-' and '.' made '_', runs of them one ("(433) Eros" is "433_Eros").
std::string file_name_of(std::string_view designation);

}  // namespace cli::chart
