#include <benchmark/benchmark.h>

#include "bare.h"
#include "generated.h"
#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "ratios.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QApplication>

// A full category (32,767 entries, the most a category holds) loaded into
// the store's lists and the main window's list view, and saved back; each
// beside the bare work on the same bytes: a read and a table decode into two
// string lists, and a table encode with a synced write renamed into place.

namespace {

using generated::kEntries;

[[maybe_unused]] const bool kLimits = ratios::declare({"LoadCategory", "BM_LoadCategory", "BM_LoadCategoryBare", 1.5})
                                      && ratios::declare({"SaveCategory", "BM_SaveCategory", "BM_SaveCategoryBare", 1.5});

struct Category
{
    bare::Rows rows;
    QByteArray bytes;
};

const Category &category()
{
    static const Category made = [] {
        Category c{generated::category(12345), {}};
        c.bytes = bare::encode(c.rows.links, c.rows.notes).value();
        return c;
    }();
    return made;
}

QString folder()
{
    return platform::dataFolder();
}

QString bareFile()
{
    return folder() + QStringLiteral("/Bare.dat");
}

// The store with the generated category as category 0, shown in a main
// window: what the user has on screen after selecting that category.
struct Shown
{
    Shown()
        : store(folder(), settings)
        , window(store)
    {
        generated::writeCategory(store.categoryFile(0), category().rows);
        window.show();
        store.openCategories(0, 0);
        QApplication::processEvents();
        if (store.rowCount() != kEntries)
            qFatal("loaded %d rows instead of %d", store.rowCount(), kEntries);
    }

    Settings settings;
    LinkStore store;
    MainWindow window;
};

void BM_LoadCategory(benchmark::State &state)
{
    Shown shown;
    for (auto _ : state) {
        // Nothing is dirty: the switch empties the lists and loads the file;
        // the view then lays out and draws the new rows.
        shown.store.openCategories(0, 0);
        QApplication::processEvents();
    }
    if (shown.store.linkList().stringList() != category().rows.links
        || shown.store.noteList().stringList() != category().rows.notes)
        state.SkipWithError("the category did not load as written");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_LoadCategoryBare(benchmark::State &state)
{
    generated::writeCategory(bareFile(), category().rows);
    bare::Rows rows;
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = bare::readFile(bareFile());
        if (!bytes) {
            state.SkipWithError("cannot read the file");
            break;
        }
        rows = bare::decode(*bytes);
    }
    if (rows.links != category().rows.links || rows.notes != category().rows.notes)
        state.SkipWithError("the bare decode did not read the rows written");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadCategoryBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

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
    if (bare::readFile(shown.store.categoryFile(0)) != category().bytes)
        state.SkipWithError("the saved file is not the category");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_SaveCategoryBare(benchmark::State &state)
{
    const bare::Rows &rows = category().rows;
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = bare::encode(rows.links, rows.notes);
        if (!bytes || !bare::writeSynced(bareFile(), *bytes)) {
            state.SkipWithError("cannot write the file");
            break;
        }
    }
    if (bare::readFile(bareFile()) != category().bytes)
        state.SkipWithError("the bare save did not write the category");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveCategoryBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace
