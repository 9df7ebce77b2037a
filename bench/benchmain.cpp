#include "ratios.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

// The one main of quillbox_bench. Benchmarks run offscreen, with a HOME and
// XDG folders of their own (the runtime folder too), so they never read or
// write the user's settings or links. After the runs it prints each ratio
// beside its limit.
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
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto &folder : folders) {
        const QString path = root.filePath(QLatin1String(folder.sub));
        QDir().mkpath(path);
        // The runtime folder must be the user's alone.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(folder.variable, path.toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setOrganizationName(QStringLiteral("Quillbox"));

    // Unless the command line says otherwise (a later flag wins), every
    // benchmark runs five times, its runs shuffled among the others', so that
    // a busy machine slows both sides of a ratio alike; the ratios take the
    // medians.
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args(argv, argv + argc);
    args.insert(args.begin() + 1, {repetitions, interleaved});
    int count = static_cast<int>(args.size());
    ::benchmark::Initialize(&count, args.data());
    if (::benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    ratios::Reporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}
