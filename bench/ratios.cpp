/*
 * Collects benchmark timings and prints how they compare with declared limits. Limits and ceilings
 * are registered in two lists, which may happen during static initialization, before main runs.
 * While the benchmarks run, the reporter passes results on to the console and files times,
 * counters and errors under the benchmark's function name. printRatios then looks the declared
 * names up in those maps, so it must be called after the runs.
 */
#include "ratios.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace ratios {

namespace {

std::vector<Limit> &declared()
{
    // Built on first use, so a declaration made by a static initializer in another source file
    // finds the list ready, whatever the initialization order.
    static std::vector<Limit> limits;
    return limits;
}

std::vector<Ceiling> &ceilings()
{
    static std::vector<Ceiling> declared;
    return declared;
}

// Takes a copy because it sorts. The values must not be empty; an even count averages the middle
// two, so {3, 1, 2, 10} gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

// The constant result lets declarations be chained with && in a variable's initializer without
// cutting the chain short.
bool declare(Limit limit)
{
    declared().push_back(std::move(limit));
    return true;
}

bool declareCeiling(Ceiling ceiling)
{
    ceilings().push_back(std::move(ceiling));
    return true;
}

Reporter::Reporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None)
{
}

void Reporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // The function name lacks suffixes such as the minimum time, so it matches the plain name
        // in a declaration.
        const std::string &name = run.run_name.function_name;
        if (run.error_occurred)
            m_errors[name] = run.error_message;
        else if (run.run_type == Run::RT_Iteration) {
            // Dividing by the unit's multiplier gives seconds: 5 ms is 5 / 1000 = 0.005. Aggregate
            // rows are left out, or they would count as extra samples.
            m_seconds[name].push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
            for (const auto &[counter, value] : run.counters)
                m_counters[name][counter].push_back(value.value);
        }
    }
}

void Reporter::printRatios() const
{
    std::printf("\nRatios (median real time over the median of the bare work) and ceilings (medians):\n");
    for (const Limit &limit : declared()) {
        const auto measured = m_seconds.find(limit.measured);
        const auto floor = m_seconds.find(limit.floor);
        const char *name = limit.name.c_str();
        // One failed repetition fails the whole line, even if others left times.
        if (m_errors.count(limit.measured) || m_errors.count(limit.floor)) {
            std::printf("  %-26s  failed   limit %4.2f x  OVER\n", name, limit.limit);
            continue;
        }
        // A benchmark that did not run, for instance because it was filtered out, gets no line.
        if (measured == m_seconds.end() || floor == m_seconds.end())
            continue;
        const double ratio = median(measured->second) / median(floor->second);
        const size_t runs = std::min(measured->second.size(), floor->second.size());
        std::vector<double> paired;
        // The range pairs repetitions by index, while the verdict uses medians: {2, 4, 6} over {1,
        // 4, 2} gives 2.00 x, range 1.00-3.00.
        for (size_t run = 0; run < runs; ++run)
            paired.push_back(measured->second[run] / floor->second[run]);
        const auto [lowest, highest] = std::minmax_element(paired.begin(), paired.end());
        std::printf("  %-26s %5.2f x   limit %4.2f x  %-4s  (%zu runs, %.2f-%.2f x)\n", name, ratio, limit.limit,
                    ratio <= limit.limit ? "ok" : "OVER", runs, *lowest, *highest);
    }
    for (const Ceiling &ceiling : ceilings()) {
        const char *name = ceiling.name.c_str();
        if (m_errors.count(ceiling.measured)) {
            std::printf("  %-26s  failed   limit %.4g %s  OVER\n", name, ceiling.limit * ceiling.scale,
                        ceiling.unit.c_str());
            continue;
        }
        std::vector<double> values;
        // An empty counter name selects the run's time in seconds.
        if (ceiling.counter.empty()) {
            if (const auto seconds = m_seconds.find(ceiling.measured); seconds != m_seconds.end())
                values = seconds->second;
        } else if (const auto counters = m_counters.find(ceiling.measured); counters != m_counters.end()) {
            if (const auto counter = counters->second.find(ceiling.counter); counter != counters->second.end())
                values = counter->second;
        }
        if (values.empty())
            continue;
        const double value = median(values);
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        // Scale affects only the printed numbers; the comparison uses unscaled values.
        std::printf("  %-26s %7.4g %s   limit %.4g %s  %-4s  (%zu runs, %.4g-%.4g)\n", name, value * ceiling.scale,
                    ceiling.unit.c_str(), ceiling.limit * ceiling.scale, ceiling.unit.c_str(),
                    value <= ceiling.limit ? "ok" : "OVER", values.size(), *lowest * ceiling.scale,
                    *highest * ceiling.scale);
    }
    std::fflush(stdout);
}

} // namespace ratios
