#include <benchmark/benchmark.h>

#include "commands/linkcommands.h"
#include "store/categoryfile.h"
#include "generated.h"
#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "store/linkstore.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <numeric>
#include <random>

// "So&rt the list" on a shuffled full category through the store's lists,
// shown in the main window, beside the same Shell sort on two plain string
// lists holding the same rows.

namespace {

struct Shuffled
{
    QStringList visible;
    QStringList hidden;
};

const Shuffled &shuffled()
{
    static const Shuffled rows = [] {
        categoryfile::Entries entries = generated::category(777);
        std::vector<int> order(entries.links.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        Shuffled s;
        for (int row : order) {
            s.visible.append(entries.links.at(row));
            s.hidden.append(entries.notes.at(row));
        }
        return s;
    }();
    return rows;
}

void BM_SortList(benchmark::State &state)
{
    LinkStore store(platform::dataFolder());
    MainWindow window(store);
    window.show();
    QAction manageFavorites;
    LinkCommands commands({store, manageFavorites, false, nullptr, &window});
    generated::writeFile(store.categoryFile(0),
                         categoryfile::encode(shuffled().visible, shuffled().hidden).value());
    for (auto _ : state) {
        state.PauseTiming();
        // The shuffled rows again, unsorted and clean.
        store.DiscardChanges();
        store.ListCat_Click(0);
        store.selectRow(0);
        QApplication::processEvents();
        state.ResumeTiming();
        commands.mnuLinksSort_Click();
        QApplication::processEvents();
    }
    const QStringList sorted = store.Liste(0).stringList();
    if (!std::is_sorted(sorted.begin(), sorted.end()))
        state.SkipWithError("the list is not sorted");
}
BENCHMARK(BM_SortList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SortListBaseline(benchmark::State &state)
{
    const QStringList &visible = shuffled().visible;
    std::vector<qsizetype> order(visible.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::sort(order.begin(), order.end(),
                  [&visible](qsizetype a, qsizetype b) { return visible.at(a) < visible.at(b); });
        benchmark::DoNotOptimize(order.data());
    }
    if (!std::is_sorted(order.begin(), order.end(),
                        [&visible](qsizetype a, qsizetype b) { return visible.at(a) < visible.at(b); }))
        state.SkipWithError("the baseline is not sorted");
}
BENCHMARK(BM_SortListBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
