#include "ratios.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

// The one main of quillbox_bench. Benchmarks run offscreen, with a HOME and
// XDG folders of their own, so they never read or write the user's settings
// or links. After the runs it prints each ratio beside its limit.
int main(int argc, char *argv[])
{
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "quillbox_bench: no temporary folder: %s\n", qPrintable(root.errorString()));
        return 1;
    }
    const struct
    {
        const char *variable;
        const char *sub;
    } folders[] = {{"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}};
    for (const auto &folder : folders) {
        const QString path = root.filePath(QLatin1String(folder.sub));
        QDir().mkpath(path);
        qputenv(folder.variable, path.toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Unless told otherwise, every benchmark runs five times, its runs
    // shuffled among the others', so that a busy machine slows both sides of
    // a ratio alike; the ratios take the medians.
    if (!qEnvironmentVariableIsSet("BENCHMARK_REPETITIONS"))
        qputenv("BENCHMARK_REPETITIONS", "5");
    if (!qEnvironmentVariableIsSet("BENCHMARK_ENABLE_RANDOM_INTERLEAVING"))
        qputenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setOrganizationName(QStringLiteral("Quillbox"));

    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ratios::Reporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}
