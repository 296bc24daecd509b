#pragma once
// The figure each benchmark prints for a run of samples: their median (the
// upper middle of an even count), 0 for none.
#include <algorithm>
#include <vector>

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
