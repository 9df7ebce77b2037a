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

// The console output, plus the real time of every run kept per benchmark.
class Reporter final : public benchmark::ConsoleReporter
{
public:
    // Coloured on a terminal only, as the library's own console output.
    Reporter();

    void ReportRuns(const std::vector<Run> &runs) override;

    // One line per declared ratio whose two benchmarks ran: the ratio of
    // the medians, the limit, and "ok" or "OVER".
    void printRatios() const;

private:
    std::map<std::string, std::vector<double>> m_seconds;
    std::map<std::string, std::string> m_errors;
};

} // namespace ratios
