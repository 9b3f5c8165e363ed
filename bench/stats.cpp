/*
 * Reduces raw timings to nearest-rank percentiles, formats figures and prints each result as one
 * row of a Markdown table.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qqam::bench {

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::ranges::sort(samples);
    // Ranks count from one: 50 samples at 0.9 give rank 45, index 44. The clamp lifts rank 0, from
    // a fraction of 0, to 1.
    const auto rank = std::size_t(std::ceil(fraction * double(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

double median(const std::vector<double>& samples) { return percentile(samples, 0.5); }

std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printRow(const Row& row)
{
    std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.measured.c_str(), row.reference.c_str(),
                row.result.c_str(), row.goal.c_str(), row.met ? "met" : "not met");
    std::fflush(stdout);
}

} // namespace qqam::bench
