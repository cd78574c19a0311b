#ifndef ZENTOKA_MEDIANA_H
#define ZENTOKA_MEDIANA_H

#include <algorithm>
#include <vector>

// The middle of a benchmark's repetitions: a shared, noisy machine makes the mean drift with
// whatever else ran at the time, the median much less.
inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

#endif
