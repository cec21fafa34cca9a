// The command line's runs through the block engine against the same runs made one body and
// one line at a time (elements::Reader::next, cli::compute with astro::place, the layouts):
// the same bytes for every thread count, for a catalogue at one date and for tables of
// several dates, in every layout, with the lines that are skipped or cannot be computed on
// the way, and a bad line that the run passes over as the one-at-a-time run does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "cli/cli.hpp"
#include "elements/elements.hpp"
#include "tests/support/programs.hpp"

namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A catalogue of minor planets in the MPC's export format, with a comet, a hyperbolic
// comet and a blank line among them.
std::string catalogue(int bodies) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::string text =
        "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n" + std::string(160, '-') + "\n";
    for (int k = 1; k <= bodies; ++k) {
        const double a = 0.7 + 30.0 * u(rng);
        const double n = 0.9856076686 / (a * std::sqrt(a));
        char line[400];
        std::snprintf(line, sizeof line,
                      "%05d   %5.2f  0.15 K205V %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f"
                      "  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      "
                      "%-28s20190915\n",
                      k, 8.0 + 10.0 * u(rng), 360.0 * u(rng), 360.0 * u(rng), 360.0 * u(rng),
                      40.0 * u(rng), 0.9 * u(rng), n, a, ("(" + std::to_string(k) + ") S").c_str());
        text += line;
        if (k == bodies / 3) text += "\n";
        if (k == bodies / 2) {
            text += "0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  "
                    "162.3035  20200707   4.0  6.0  1P/Halley                                "
                    "                 98, 1083\n";
            text += "0002I         2019 12  8.5562  2.006548  3.356633  209.1224  308.1500   "
                    "44.0527  20191223  16.0  2.0  2I/Borisov                               "
                    "                 MPEC 2019-Y28\n";
        }
    }
    return text;
}

class Folder {
public:
    Folder() {
        char name[] = "/tmp/cli-blocks-XXXXXX";
        path_ = mkdtemp(name) ? name : "";
    }
    ~Folder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The line of a body at line k of the request, computed alone: the classic method, or the
// precise model's place at its exact instant (which a table's lines take when its step is
// no shorter than the interpolation's nodes, astro::precise::table_node_days) with the sky
// of the observer there.
cli::Line alone(const elements::Entry& entry, const cli::Request& request, long k) {
    const double jd = request.start_jd + static_cast<double>(k) * request.step_days;
    if (request.model == cli::Model::classic) {
        return cli::compute(entry, cli::instant(jd), request.equinox);
    }
    const astro::precise::Instant at = astro::precise::instant_at(jd, cli::frame_of(request));
    const astro::precise::Conic conic = elements::conic_of(entry);
    const astro::precise::Place place = astro::precise::place(conic, at);
    const astro::Observer observer = cli::observer_of(request, at);
    return cli::observed_line(entry, request, conic, observer, astro::moon(observer),
                              request.site ? nullptr : &place);
}

// The run as the command line was before blocks: every entry read and computed in turn.
std::string one_at_a_time(const cli::Request& request) {
    elements::Reader reader;
    if (reader.open(request.elements)) return "cannot open";
    output::Text out;
    if (request.format == cli::Format::csv) {
        out.append(cli::csv_header_of(request));
    }
    long written = 0;
    while (auto item = reader.next()) {
        const auto* entry = std::get_if<elements::Entry>(&*item);
        if (!entry || !cli::computable(request, *entry)) continue;  // a bad line, or a body
                                                                     // not computed
        if (request.format == cli::Format::text) {
            if (written > 0) out.append("\n");
            output::lay_text_heading(out, *entry, cli::referred(request),
                                     cli::columns_of(request));
        }
        for (long k = 0; k < request.count; ++k) {
            const cli::Line line = alone(*entry, request, k);
            switch (request.format) {
            case cli::Format::rez: output::lay_rez(out, line.jd, line.place); break;
            case cli::Format::csv:
                output::lay_csv(out, output::csv_body(*entry), output::csv_instant(line.jd), line,
                                nullptr);
                break;
            case cli::Format::text: output::lay_text(out, line); break;
            }
        }
        ++written;
    }
    return std::string(out.view());
}

// A catalogue at one date and tables of several dates, bodies travelling whole, many to a
// block; tables longer than a block, cut into pieces of a body's lines that must join up
// into the same table, with the shared instants (up to 4096 lines) and without them.
TEST(CommandLineBlocks, SameOutputForEveryThreadCountAndAsOneAtATime) {
    const Folder folder;
    const std::filesystem::path many = folder.path() / "mpcorb.dat";
    std::ofstream(many) << catalogue(2500);
    const std::filesystem::path few = folder.path() / "few.dat";
    std::ofstream(few) << catalogue(6);  // six minor planets, Halley and a hyperbolic comet
    const std::filesystem::path one = folder.path() / "one.dat";
    std::ofstream(one) << catalogue(1);

    struct Case {
        const std::filesystem::path* file;
        cli::Format format;
        long count;
        double step;
        cli::Equinox equinox;
        const char* what;
    };
    const Case cases[] = {
        {&many, cli::Format::csv, 1, 1.0, cli::Equinox::date, "a catalogue at one date, csv"},
        {&many, cli::Format::csv, 3, 10.0, cli::Equinox::j2000, "three dates, J2000"},
        {&many, cli::Format::text, 2, 0.5, cli::Equinox::date, "text tables"},
        {&few, cli::Format::csv, 2500, 0.25, cli::Equinox::date, "2500 lines, csv"},
        {&few, cli::Format::text, 5000, 0.1, cli::Equinox::j2000, "5000 lines, text, J2000"},
        {&one, cli::Format::rez, 3000, 1.0, cli::Equinox::date, "one body, results file"},
    };
    for (const Case& c : cases) {
        cli::Request request;
        request.elements = c.file->string();
        request.start_jd = 2459100.5;  // 2020 September 8, within a year of the epoch
        request.count = c.count;
        request.step_days = c.step;
        request.format = c.format;
        request.equinox = c.equinox;
        request.model = cli::Model::classic;
        const std::string want = one_at_a_time(request);
        for (unsigned threads : {1u, 2u, 3u, 8u}) {
            request.threads = threads;
            request.output = (folder.path() / "out").string();
            std::string said;
            const int status = cli::run_table(request, "orbtab",
                                              [&](std::string_view text) { said += text; });
            EXPECT_EQ(status, cli::status_ok) << c.what << ", " << said;
            const std::string got = contents(request.output);
            ASSERT_EQ(got.size(), want.size()) << c.what << ", " << threads << " threads";
            ASSERT_TRUE(got == want) << c.what << ", " << threads << " threads";
        }
    }
}

// The precise model on the same blocks and threads: every conic computed (Halley, and the
// hyperbolic comet the method leaves out), the same bytes whatever the thread count; a
// catalogue at one date and tables whose step takes every line's instant exact give the
// bodies' places computed alone, tables of shorter steps (the instants interpolated, in
// pieces of a long table each on its own) the same bytes on one thread as on eight. The
// perturbed model the same bytes on one thread as on eight (each thread integrating its own
// blocks, a long table's body once per thread).
TEST(CommandLineBlocks, ThePreciseModelGivesTheSameBytesForEveryThreadCount) {
    const Folder folder;
    const std::filesystem::path many = folder.path() / "mpcorb.dat";
    std::ofstream(many) << catalogue(2500);
    const std::filesystem::path few = folder.path() / "few.dat";
    std::ofstream(few) << catalogue(6);

    struct Case {
        const std::filesystem::path* file;
        cli::Format format;
        long count;
        double step;
        cli::Equinox equinox;
        bool apparent;
        bool exact;  // every line's instant exact: the lines computed alone are the reference
        const char* what;
    };
    const Case cases[] = {
        {&many, cli::Format::csv, 1, 1.0, cli::Equinox::j2000, false, true,
         "a catalogue at one date, J2000"},
        {&many, cli::Format::text, 3, 10.0, cli::Equinox::date, true, true,
         "three dates 10 days apart, apparent"},
        {&few, cli::Format::csv, 2500, 0.25, cli::Equinox::date, false, false,
         "2500 lines, mean equator of date"},
        {&few, cli::Format::text, 5000, 0.1, cli::Equinox::date, true, false,
         "5000 lines, apparent"},
        {&few, cli::Format::csv, 3000, -0.5, cli::Equinox::j2000, false, false,
         "3000 lines back in time, J2000"},
    };
    for (const cli::Model model : {cli::Model::two_body, cli::Model::perturbed})
    for (const Case& c : cases) {
        cli::Request request;
        request.model = model;
        request.elements = c.file->string();
        request.start_jd = 2459100.5;
        request.count = c.count;
        request.step_days = c.step;
        request.format = c.format;
        request.equinox = c.equinox;
        request.apparent = c.apparent;
        request.output = (folder.path() / "out").string();
        std::string want =
            c.exact && model == cli::Model::two_body ? one_at_a_time(request) : std::string();
        for (unsigned threads : {1u, 2u, 3u, 8u}) {
            request.threads = threads;
            std::string said;
            const int status = cli::run_table(request, "orbtab",
                                              [&](std::string_view text) { said += text; });
            EXPECT_EQ(status, cli::status_ok) << c.what << ", " << said;
            const std::string got = contents(request.output);
            if (want.empty()) want = got;
            ASSERT_EQ(got.size(), want.size()) << c.what << ", " << threads << " threads";
            ASSERT_TRUE(got == want) << c.what << ", " << threads << " threads";
        }
        EXPECT_NE(want.find("2I/Borisov"), std::string::npos) << c.what;
    }
}

// A bad line far into the file: the run says so once and writes every other body, whatever
// the thread count, with the status of work not done.
TEST(CommandLineBlocks, ABadLinePassedOverForEveryThreadCount) {
    const Folder folder;
    const std::filesystem::path file = folder.path() / "bad.dat";
    std::string text = catalogue(3000);
    const std::size_t at = text.find("\n02001 ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1 + 26, 3, "1x2");  // in the mean anomaly of body 2001
    std::ofstream(file) << text;
    for (unsigned threads : {1u, 2u, 8u}) {
        cli::Request request;
        request.elements = file.string();
        request.start_jd = 2459100.5;
        request.format = cli::Format::csv;
        request.threads = threads;
        request.output = (folder.path() / "out.csv").string();
        request.model = cli::Model::classic;  // which leaves the hyperbolic comet out
        std::string said;
        const int status =
            cli::run_table(request, "orbtab", [&](std::string_view t) { said += t; said += '\n'; });
        EXPECT_EQ(status, cli::status_some_bodies_missing) << threads;
        // Line 2006: two lines of header, a blank line and two comets before body 2001.
        EXPECT_EQ(said,
                  "orbtab: " + file.string() +
                      ":2006: columns 27-35 (mean anomaly): \"1x2.60342\" is not a number\n"
                      "orbtab: 2I/Borisov is not computed: eccentricity 3.356633 is not an "
                      "ellipse\n");
        EXPECT_TRUE(contents(request.output) == one_at_a_time(request)) << threads;
    }
}

// orbeph --elements: every body of a catalogue at one instant, in blocks, as the places of
// each body computed alone.
TEST(CommandLineBlocks, OrbephGivesEveryBodyAsOneAtATime) {
    const Folder folder;
    const std::filesystem::path file = folder.path() / "mpcorb.dat";
    std::ofstream(file) << catalogue(2500);
    const double jd = 2459100.5;

    output::Text want;
    output::lay_places_heading(want, jd, output::referred(cli::Equinox::date));
    elements::Reader reader;
    ASSERT_FALSE(reader.open(file.string()));
    const cli::Instant at = cli::instant(jd);
    while (auto item = reader.next()) {
        const auto* entry = std::get_if<elements::Entry>(&*item);
        ASSERT_NE(entry, nullptr);
        if (entry->body) {
            output::lay_place(want, entry->designation, cli::compute(*entry, at, cli::Equinox::date));
        }
    }

    const std::filesystem::path out = folder.path() / "places.txt";
    const std::string command = test_support::orbeph_program() + " --elements " + file.string() +
                                " --model classic --at 2020-09-08 >" + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string got = contents(out);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want.view());
}

}  // namespace
