#include "ratios.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace ratios {

namespace {

std::vector<Limit> &declared()
{
    static std::vector<Limit> limits;
    return limits;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

bool declare(Limit limit)
{
    declared().push_back(std::move(limit));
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
        const std::string &name = run.run_name.function_name;
        if (run.error_occurred)
            m_errors[name] = run.error_message;
        else if (run.run_type == Run::RT_Iteration)
            m_seconds[name].push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
}

void Reporter::printRatios() const
{
    std::printf("\nRatios (median real time over the median of the bare work):\n");
    for (const Limit &limit : declared()) {
        const auto measured = m_seconds.find(limit.measured);
        const auto floor = m_seconds.find(limit.floor);
        const char *name = limit.name.c_str();
        if (m_errors.count(limit.measured) || m_errors.count(limit.floor)) {
            std::printf("  %-26s  failed   limit %4.2f x  OVER\n", name, limit.limit);
            continue;
        }
        if (measured == m_seconds.end() || floor == m_seconds.end())
            continue;
        const double ratio = median(measured->second) / median(floor->second);
        std::printf("  %-26s %5.2f x   limit %4.2f x  %s   (%zu runs)\n", name, ratio, limit.limit,
                    ratio <= limit.limit ? "ok" : "OVER", std::min(measured->second.size(), floor->second.size()));
    }
    std::fflush(stdout);
}

} // namespace ratios
