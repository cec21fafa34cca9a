// ephemeris/jpl_table.hpp - JPL's planetary ephemeris DE405 as Debian ships it for casacore
// (casacore-data-jpl-de405): a casacore table of one row per 32-day record.
//
// The table (a folder): table.dat holds its description in casacore's AipsIO (big-endian):
// the number of rows, the keywords (MJD0, dMJD, DENUM, AU, EMRAT and JPL's other constants),
// the columns MJD (the record's first day, MJD of TDB) and x (the record's Chebyshev
// coefficients, an array of doubles), the latter with keywords Rows = 3, Columns = 13 and
// Description: for each of the 13 series its first number (counted from 1, with JPL's two
// leading dates), its coefficients and its pieces. Both columns are kept by casacore's
// incremental storage manager: table.f0 its buckets (a value for each row that has one, the
// arrays as offsets), table.f0i the arrays (a reference count, the shape, the values). Row r
// holds the record of MJD0 + (r + 1) dMJD to MJD0 + (r + 2) dMJD.
//
// The reader checks every structure it passes (the magic words, the names of the objects and
// classes, the lengths, the keywords, each row's date against MJD0 + (r + 1) dMJD and its
// array's shape) and refuses a table it does not know, with the reason.
#pragma once

#include <string>

#include "astro/jpl.hpp"

namespace ephemeris {

// Where Debian's casacore-data-jpl-de405 puts the table, and the package's name.
inline constexpr const char* de405_folder = "/usr/share/casacore/data/ephemerides/DE405";
inline constexpr const char* de405_package = "casacore-data-jpl-de405";

// The ephemeris in the table `folder`, or (empty) the reason it was not read.
astro::jpl::Made read_jpl_table(const std::string& folder);

}  // namespace ephemeris
