#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

// The one main of quillbox_bench. Benchmarks run offscreen, with a HOME and
// XDG folders of their own, so they never read or write the user's settings
// or links.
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QApplication::setOrganizationName(QStringLiteral("Quillbox"));

    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
