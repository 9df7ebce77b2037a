#include <benchmark/benchmark.h>

#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

// A full category (32,767 entries, the most a category holds) loaded into
// the store's lists and the main window's list view, and saved back, each
// beside the bare format work on the same file: the decode into two string
// arrays, the encode and one plain write.

namespace {

constexpr int kEntries = 32767;

// Deterministic text of exactly length characters: words of lower-case
// letters from a fixed generator, so every run measures the same file.
QString words(quint32 &seed, int length, QChar separator)
{
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        if (!text.isEmpty() && (seed >> 28) < 3)
            text.append(separator);
        else
            text.append(QChar(u'a' + static_cast<char16_t>((seed >> 16) % 26)));
    }
    return text;
}

struct Category
{
    QStringList links;
    QStringList notes;
    QByteArray bytes;
};

Category makeCategory()
{
    Category category;
    quint32 seed = 12345;
    for (int row = 0; row < kEntries; ++row) {
        // About 80 bytes of link and 40 of note.
        category.links.append(QStringLiteral("https://www.") + words(seed, 12, u'-') + QStringLiteral(".example.org/")
                              + words(seed, 33, u'/') + QStringLiteral("?id=") + QString::number(100000 + row));
        category.notes.append(words(seed, 40, u' '));
    }
    category.bytes = categoryfile::encode(category.links, category.notes).value();
    return category;
}

const Category &category()
{
    static const Category generated = makeCategory();
    return generated;
}

QString folder()
{
    return platform::dataFolder();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The store with the generated category as category 0, shown in a main
// window: what the user has on screen after selecting that category.
struct Shown
{
    Shown()
        : store(folder())
        , window(store)
    {
        writeFile(store.categoryFile(0), category().bytes);
        window.show();
        store.ListCat_Click(0);
        QApplication::processEvents();
        if (store.rowCount() != kEntries)
            qFatal("loaded %d rows instead of %d", store.rowCount(), kEntries);
    }

    LinkStore store;
    MainWindow window;
};

void BM_LoadCategory(benchmark::State &state)
{
    Shown shown;
    for (auto _ : state) {
        // Nothing is dirty: the switch empties the lists and loads the file;
        // the view then lays out and draws the new rows.
        shown.store.ListCat_Click(0);
        QApplication::processEvents();
    }
    if (shown.store.rowCount() != kEntries)
        state.SkipWithError("the category did not load whole");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_LoadCategoryBaseline(benchmark::State &state)
{
    const QString path = folder() + QStringLiteral("/Baseline.dat");
    writeFile(path, category().bytes);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the baseline file");
            break;
        }
        const categoryfile::Entries entries = categoryfile::decode(file.readAll());
        benchmark::DoNotOptimize(entries.links.size() + entries.notes.size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadCategoryBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SaveCategory(benchmark::State &state)
{
    Shown shown;
    for (auto _ : state) {
        shown.store.ListDirty = true;
        if (!shown.store.SaveCategory()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    if (QFile(shown.store.categoryFile(0)).size() != category().bytes.size())
        state.SkipWithError("the saved file is not the category");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SaveCategoryBaseline(benchmark::State &state)
{
    const QString path = folder() + QStringLiteral("/Baseline.dat");
    const Category &entries = category();
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = categoryfile::encode(entries.links, entries.notes);
        QFile file(path);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
            state.SkipWithError("cannot write the baseline file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveCategoryBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
