#include <benchmark/benchmark.h>

#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "generated.h"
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

using generated::kEntries;

struct Category
{
    categoryfile::Entries entries;
    QByteArray bytes;
};

const Category &category()
{
    static const Category made = [] {
        Category c{generated::category(12345), {}};
        c.bytes = categoryfile::encode(c.entries.links, c.entries.notes).value();
        return c;
    }();
    return made;
}

QString folder()
{
    return platform::dataFolder();
}

// The store with the generated category as category 0, shown in a main
// window: what the user has on screen after selecting that category.
struct Shown
{
    Shown()
        : store(folder())
        , window(store)
    {
        generated::writeFile(store.categoryFile(0), category().bytes);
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
    generated::writeFile(path, category().bytes);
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
        state.PauseTiming();
        shown.store.replaceRow(0, shown.store.link(0), shown.store.note(0));
        state.ResumeTiming();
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
    const categoryfile::Entries &entries = category().entries;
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
