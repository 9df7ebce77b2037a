#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Each speed target is a ratio: the median real time of a benchmark of the
// program over the median real time of the bare work it is held against,
// both measured in the same run.
namespace ratios {

struct Limit
{
    std::string name;
    // Benchmark names as registered (BENCHMARK_CAPTURE adds "/case").
    std::string measured;
    std::string floor;
    double limit;
};

// Declares a ratio to print after the runs; returns true, so that a bench
// file can declare its ratios beside its benchmarks as static initialisers.
bool declare(Limit limit);

// A target that is a quantity, not a ratio: the median of a benchmark's
// real time in seconds (counter empty) or of one of its counters, at most
// limit.
struct Ceiling
{
    std::string name;
    std::string measured;
    std::string counter;
    double limit;
    // How the value prints: the unit's name and how many of it make one.
    std::string unit;
    double scale;
};
bool declareCeiling(Ceiling ceiling);

// The console output, plus the real time of every run kept per benchmark.
class Reporter final : public benchmark::ConsoleReporter
{
public:
    // Coloured on a terminal only, as the library's own console output.
    Reporter();

    void ReportRuns(const std::vector<Run> &runs) override;

    // One line per declared ratio whose two benchmarks ran: the ratio of
    // the medians, the range of the ratios of the runs taken pair by pair,
    // the limit, and "ok" or "OVER"; then one line per ceiling.
    void printRatios() const;

private:
    std::map<std::string, std::vector<double>> m_seconds;
    std::map<std::string, std::map<std::string, std::vector<double>>> m_counters;
    std::map<std::string, std::string> m_errors;
};

} // namespace ratios
