// cli/lay.hpp - how a run's body's lines are written (lay.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "output/output.hpp"
#include "output/text.hpp"

namespace cli::run {

using output::Text;

// How a body's lines are written: one of the table's layouts, or orbeph's places.
struct Layout {
    enum class Kind { rez, csv, text, places };
    Kind kind;
    output::Referred referred;  // what the text heading says the places are
    output::Columns columns;    // and the columns after the place's
    bool one_body;            // the results file holds one body
    bool blank_line_between;  // an empty line stands between two bodies
    // csv: the fields of each instant shared by all bodies (output::csv_instant), or none.
    std::vector<std::string> instants;

    // Lines first .. first + n - 1 of a computed entry into out, the heading with the first.
    void lay(Text& out, const elements::Entry& entry, const Line* lines, std::size_t n,
             std::size_t first) const;
};

// The layout of a run of `orbtab --elements` and of `orbeph --elements`.
Layout table_layout(const Request& request);
Layout places_layout(const Request& request);

}  // namespace cli::run
