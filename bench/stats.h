#pragma once

#include <string>
#include <vector>

namespace qqam::bench {

// The value below which the given fraction of samples lie (nearest rank).
double percentile(std::vector<double> samples, double fraction);
double median(const std::vector<double>& samples);

// "1.23" with the given number of decimals.
std::string fixed(double value, int decimals);

// One line of the results table that scripts/bench.sh prints.
struct Row {
    std::string figure;
    std::string measured;
    std::string reference;
    std::string result;
    std::string goal;
    bool met;
};
void printRow(const Row& row);

} // namespace qqam::bench
