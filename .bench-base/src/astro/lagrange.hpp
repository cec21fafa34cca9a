// Interpolation along a table (not installed): values computed exactly at nodes evenly
// spaced in time and carried to any instant between them by the polynomial of Lagrange
// through the twelve nodes about it.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace astro::detail {

// The points of each polynomial (degree 11).
inline constexpr int lagrange_points = 12;

// A grid of nodes every `spacing` days of TT from `origin`, holding the nodes a block of
// lines needs: those of the lines' stencils, from `first` on.
template <class Node>
struct Grid {
    double origin;
    double spacing;
    long long first = 0;
    std::vector<Node> nodes;

    double tt_of(long long j) const { return origin + static_cast<double>(j) * spacing; }
    long long stencil_start(double tt) const {
        return static_cast<long long>(std::floor((tt - origin) / spacing)) -
               (lagrange_points / 2 - 1);
    }
    // Nodes for lines from first_tt to last_tt, each made by make(tt).
    template <class Make>
    void fill(double first_tt, double last_tt, Make make) {
        first = stencil_start(first_tt);
        const long long last = stencil_start(last_tt) + lagrange_points - 1;
        nodes.clear();
        nodes.reserve(static_cast<std::size_t>(last - first + 1));
        for (long long j = first; j <= last; ++j) nodes.push_back(make(tt_of(j)));
    }
    // The stencil's first node and its weights at tt.
    const Node* at(double tt, double weight[lagrange_points]) const {
        const long long start = stencil_start(tt);
        for (int m = 0; m < lagrange_points; ++m) {
            const double tm = tt_of(start + m);
            weight[m] = 1.0;
            for (int n = 0; n < lagrange_points; ++n) {
                if (n != m) weight[m] *= (tt - tt_of(start + n)) / (tm - tt_of(start + n));
            }
        }
        return &nodes[static_cast<std::size_t>(start - first)];
    }
};

}  // namespace astro::detail
