// Cold start: from starting a process to its window showing painted pixels,
// as another X client sees it. The program and the reference take turns, so
// that a busy moment of the shared machine falls on both alike.
#include "stats.h"
#include "x_window.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace qqam::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPoll = 1ms;
constexpr auto kGiveUp = 30s;
// Lets the window manager and the X server forget the previous window.
constexpr auto kSettle = 300ms;

struct Subject {
    const char* program;
    std::string title;
};

// Milliseconds to the first painted window, or a negative number on failure.
double startOnce(XConnection& x, const Subject& subject)
{
    char* argv[] = {const_cast<char*>(subject.program), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, subject.program, nullptr, nullptr, argv, environ) != 0)
        return -1;
    double elapsed = -1;
    while (Clock::now() - start < kGiveUp) {
        const Window window = x.findViewable(subject.title);
        if (window != None && x.showsPaintedPixels(window)) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::this_thread::sleep_for(kSettle);
    return elapsed;
}

std::string summary(const std::vector<double>& samples)
{
    return fixed(median(samples), 1) + " ms (IQR " + fixed(percentile(samples, 0.25), 1) + "–" +
           fixed(percentile(samples, 0.75), 1) + ")";
}

void printSamples(const char* name, const std::vector<double>& samples)
{
    std::fprintf(stderr, "%s:", name);
    for (const double sample : samples)
        std::fprintf(stderr, " %.1f", sample);
    std::fprintf(stderr, "\n");
}

// How the row names the figure, and the ratio it must stay within.
struct Goal {
    std::string figure = "Cold start to first paint";
    double ratio = 1.15;
};

int run(int runs, const Subject& program, const Subject& reference, const Goal& goal)
{
    XConnection x;
    if (!x.isOpen()) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    // The first start of each fills the file cache; it is not counted.
    startOnce(x, program);
    startOnce(x, reference);
    std::vector<double> programTimes;
    std::vector<double> referenceTimes;
    for (int i = 0; i < runs; ++i) {
        programTimes.push_back(startOnce(x, program));
        referenceTimes.push_back(startOnce(x, reference));
        if (programTimes.back() < 0 || referenceTimes.back() < 0) {
            std::fprintf(stderr, "a window never showed\n");
            return 1;
        }
    }
    printSamples(program.title.c_str(), programTimes);
    printSamples(reference.title.c_str(), referenceTimes);
    const double ratio = median(programTimes) / median(referenceTimes);
    printRow({.figure = goal.figure + " (" + std::to_string(runs) + " runs each)",
              .measured = summary(programTimes),
              .reference = "bare window: " + summary(referenceTimes),
              .result = fixed(ratio, 2) + "×",
              .goal = "≤ " + fixed(goal.ratio, 2) + "×",
              .met = ratio <= goal.ratio});
    return 0;
}

} // namespace
} // namespace qqam::bench

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 8) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM TITLE REFERENCE REFERENCE_TITLE [FIGURE GOAL_RATIO]\n", argv[0]);
        return 2;
    }
    qqam::bench::Goal goal;
    if (argc == 8)
        goal = {argv[6], std::atof(argv[7])};
    return qqam::bench::run(std::atoi(argv[1]), {argv[2], argv[3]}, {argv[4], argv[5]}, goal);
}
