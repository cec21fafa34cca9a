// output/star_catalogue.hpp - the stars a chart is drawn among: KStars's catalogue stars.dat
// (Debian's kstars-data), read once, whole, and kept for every chart of a run.
//
// The file, as its own header line says ("RA DEC pmRA pmDEC plx mag BV SpT b? dV vper,
// genetive name, long name"), is plain text, one star a line in fixed columns, '#' opening a
// comment line; the Hipparcos and Tycho stars, brightest first, to magnitude 9:
//   columns  1-9   right ascension HHMMSS.ss, ICRS, epoch J2000.0
//           11-19  declination sDDMMSS.s
//           21-29  proper motion in right ascension, mu_alpha cos(delta), mas a year
//           30-38  proper motion in declination, mas a year
//           39-45  parallax, mas
//           46-51  visual magnitude
//           (a handful of lines write 60 seconds for the rounded carry: 003260.00)
//           52-56  B-V colour, 57-58 spectral type, 59-60 the multiple flag, 61-72 the
//                  variable's range and period (not read)
//           73-    ", " and the Bayer or Flamsteed name ("alp CMa"), then ", " and the
//                  proper name ("Sirius"); either may be blank, and both are absent for
//                  most stars
// (the positions at epoch J2000.0: 1 Sirius's 06 45 08.92 -16 42 58.0 is its Hipparcos
// place carried from J1991.25 by its motion of -546.0 and -1223.1 mas a year).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/starfield.hpp"

namespace output {

// Where Debian's kstars-data puts the catalogue, and the package to install for it.
inline constexpr std::string_view kstars_stars_path = "/usr/share/kstars/stars.dat";
inline constexpr std::string_view kstars_package = "kstars-data";

struct StarCatalogue {
    std::vector<astro::starfield::CatalogueStar> stars;
    std::vector<float> magnitudes;  // visual, one per star
    std::vector<std::string> names;  // one per star: the proper name, else the Bayer or
                                     // Flamsteed one with its Greek letter ("α UMi",
                                     // "62 Sgr"), else empty
    double epoch_tt = 2451545.0;     // JD (TT) of the places: J2000.0
    double faintest = 0;             // the faintest magnitude the file holds
};

// Reads a catalogue in stars.dat's format from path into out (emptied first). Nothing on
// success; otherwise what is wrong, without the program's name: the file cannot be read
// ("PATH: No such file or directory"), a line is not a star line of the format
// ("PATH:LINE: not a star of KStars's stars.dat format"), or the file holds no star.
std::optional<std::string> read_star_catalogue(const std::string& path, StarCatalogue& out);

// One line of the format (no comment, no line end), for the reader and its tests.
struct StarLine {
    astro::starfield::CatalogueStar star;
    double magnitude;
    std::string name;
};
std::optional<StarLine> parse_star_line(std::string_view line);

}  // namespace output
