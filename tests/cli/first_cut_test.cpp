// The first cut of orbeph --tonight as a property: on random catalogues made to crowd its
// margins (near-Earth bodies passing close and fast, bodies about the magnitude limit, and
// declinations about the altitude the site can see), the list holds exactly the bodies that
// the exact night of every body gives: the cut drops none that it lists.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "cli/cli.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

// An MPCORB line of a numbered minor planet (its packed number 5 digits), epoch 2026-12-26.
std::string mpc_line(int number, double h, double m, double peri, double node, double incl,
                     double e, double a) {
    const double n = 0.9856076686 / std::pow(a, 1.5);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%05d   %5.2f  0.15 K26CQ %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f  0",
                  number, h, m, peri, node, incl, e, n, a);
    return line;
}

// What the exact night lists: every body that reaches the altitude in the dark and is
// brighter than the limit then, as the list computes its best time and magnitude.
std::set<std::string> exact_list(const cli::Request& request, const std::string& path) {
    const astro::Night night =
        astro::night_of(*request.site, *request.night_jd, request.refraction,
                        cli::atmosphere_of(request), request.darkness);
    std::set<std::string> listed;
    std::ifstream in(path);
    std::string text;
    for (std::size_t k = 1; std::getline(in, text); ++k) {
        const elements::Line parsed = elements::parse_line(text, k);
        const auto& entry = std::get<elements::Entry>(parsed);
        const astro::precise::Conic conic = elements::conic_of(entry);
        const astro::BodyPosition body = [&conic](double tt) {
            return astro::precise::heliocentric(conic, tt).position;
        };
        const astro::BodyNight b = astro::body_night(night, body);
        if (!b.best || b.best_altitude < request.min_altitude) continue;
        const astro::Observer o = astro::observer_in(night, *b.best);
        const astro::Topocentric place = astro::topocentric(o, body);
        const astro::Cartesian sun = body(o.tt_jd - place.light_time);
        const astro::Cartesian& seen = place.astrometric_vector;
        const double r = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
        const double cosine = (sun.x * seen.x + sun.y * seen.y + sun.z * seen.z) /
                              (r * place.distance);
        const double mag = astro::minor_planet_magnitude(*entry.magnitude, *entry.slope, r,
                                                         place.distance,
                                                         std::acos(cosine) * 180 / pi);
        if (mag < request.brighter) listed.insert(entry.designation);
    }
    return listed;
}

TEST(FirstCut, DropsNoBodyTheExactNightLists) {
    struct Night {
        astro::Site site;
        double date, brighter, min_altitude;
    };
    const Night nights[] = {
        {{44.4268, 26.1025, 80}, 2461400.5, 17.0, 45},     // Bucharest
        {{-30.1689, -70.8065, 2200}, 2461400.5, 19.0, 60},  // Cerro Tololo, summer
        {{19.8207, -155.468, 4205}, 2461400.5, 15.5, 20},   // Maunakea
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("first_cut_" + std::to_string(::getpid()));
    std::mt19937_64 random(20261226);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (const Night& night : nights) {
        {
            std::ofstream out(file);
            for (int k = 0; k < 1500; ++k) {
                // A near-Earth body in two of five, its H about the limit at its distance; a
                // main-belt body otherwise, a few magnitudes either side of the limit.
                const bool close = k % 5 < 2;
                const double a = close ? uniform(0.75, 1.7) : uniform(2.1, 3.4);
                const double e = close ? uniform(0.0, 0.65) : uniform(0.0, 0.3);
                const double h = close ? uniform(night.brighter - 2, night.brighter + 10)
                                       : uniform(night.brighter - 7, night.brighter - 2);
                out << mpc_line(10000 + k, h, uniform(0, 360), uniform(0, 360), uniform(0, 360),
                                close ? uniform(0, 40) : uniform(0, 25), e, a)
                    << '\n';
            }
        }
        cli::Request request;
        request.elements = file.string();
        request.site = night.site;
        request.tonight = true;
        request.night_jd = night.date;
        request.brighter = night.brighter;
        request.min_altitude = night.min_altitude;
        request.equinox = cli::Equinox::j2000;
        request.format = cli::Format::csv;
        testing::internal::CaptureStdout();
        const int status = cli::run_tonight(request, "orbeph", [](std::string_view) {});
        const std::string csv = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, cli::status_ok);
        std::set<std::string> listed;
        std::istringstream rows(csv);
        std::string row;
        std::getline(rows, row);  // the header
        while (std::getline(rows, row)) listed.insert(row.substr(0, row.find(',')));
        const std::set<std::string> exact = exact_list(request, file.string());
        EXPECT_GE(exact.size(), 10u) << "too few bodies near the conditions to try the cut, from "
                                     << night.site.latitude;
        for (const std::string& name : exact) {
            EXPECT_TRUE(listed.count(name)) << name << " is dropped, from "
                                            << night.site.latitude;
        }
        EXPECT_EQ(listed.size(), exact.size());
    }
    std::filesystem::remove(file);
}

}  // namespace
