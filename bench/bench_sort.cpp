#include <benchmark/benchmark.h>

#include "commands/linkcommands.h"
#include "commands/undohistory.h"
#include "generated.h"
#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "ratios.h"
#include "store/linkstore.h"
#include "store/options.h"
#include "store/settings.h"

#include <QApplication>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

// "So&rt the list" on a full category through the store's lists, shown in
// the main window (the models tell the view at once; the view redraws
// later), its undo step kept as the program keeps it, beside the bare
// work: std::sort of an index permutation by the same ordinal comparison.
// Five orders of rows, among them the ones a Swap Links/Notes leaves when
// notes repeat or are mostly empty.

namespace {

enum class Input { Shuffled, Sorted, Reversed, AllEqual, MostlyEmpty };

[[maybe_unused]] const bool kLimits =
    ratios::declare({"Sort shuffled", "BM_SortList/shuffled", "BM_SortBare/shuffled", 1.5})
    && ratios::declare({"Sort already sorted", "BM_SortList/sorted", "BM_SortBare/sorted", 1.5})
    && ratios::declare({"Sort reversed", "BM_SortList/reversed", "BM_SortBare/reversed", 1.5})
    && ratios::declare({"Sort all equal", "BM_SortList/all_equal", "BM_SortBare/all_equal", 1.5})
    && ratios::declare({"Sort mostly empty", "BM_SortList/mostly_empty", "BM_SortBare/mostly_empty", 1.5});

struct Rows
{
    QStringList visible;
    QStringList hidden;
};

QString copyOf(const QString &text)
{
    return QString(text.constData(), text.size());
}

// Each text a copy of its own, made row by row as a load makes them, so that
// the texts lie in memory as a loaded category's do.
Rows laidOutAsLoaded(const Rows &rows)
{
    Rows copies;
    for (qsizetype row = 0; row < rows.visible.size(); ++row) {
        copies.visible.append(copyOf(rows.visible.at(row)));
        copies.hidden.append(copyOf(rows.hidden.at(row)));
    }
    return copies;
}

Rows make(Input input)
{
    const bare::Rows entries = generated::category(777);
    std::vector<qsizetype> order(entries.links.size());
    std::iota(order.begin(), order.end(), 0);
    Rows rows;
    switch (input) {
    case Input::Shuffled:
    case Input::Sorted:
    case Input::Reversed:
        if (input == Input::Shuffled)
            std::shuffle(order.begin(), order.end(), std::mt19937(42));
        else
            std::sort(order.begin(), order.end(),
                      [&](qsizetype a, qsizetype b) { return entries.links.at(a) < entries.links.at(b); });
        if (input == Input::Reversed)
            std::reverse(order.begin(), order.end());
        for (qsizetype row : order) {
            rows.visible.append(entries.links.at(row));
            rows.hidden.append(entries.notes.at(row));
        }
        break;
    case Input::AllEqual:
        for (qsizetype row : order) {
            rows.visible.append(entries.notes.first());
            rows.hidden.append(entries.links.at(row));
        }
        break;
    case Input::MostlyEmpty:
        for (qsizetype row : order) {
            rows.visible.append(row % 10 == 0 ? entries.notes.at(row) : QString());
            rows.hidden.append(entries.links.at(row));
        }
        break;
    }
    return laidOutAsLoaded(rows);
}

const Rows &rowsFor(Input input)
{
    static const Rows made[] = {make(Input::Shuffled), make(Input::Sorted), make(Input::Reversed),
                                make(Input::AllEqual), make(Input::MostlyEmpty)};
    return made[static_cast<int>(input)];
}

// The entries as a sorted set of pairs, to see that every row stayed whole.
std::vector<std::pair<QString, QString>> entriesOf(const QStringList &visible, const QStringList &hidden)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (qsizetype row = 0; row < visible.size(); ++row)
        pairs.emplace_back(visible.at(row), hidden.at(row));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void BM_SortList(benchmark::State &state, Input input)
{
    const Rows &rows = rowsFor(input);
    Settings settings;
    LinkStore store(platform::dataFolder(), settings);
    MainWindow window(store);
    window.show();
    Options options;
    const LinkContext context{store, options, false, nullptr, &window};
    UndoHistory history(context);
    LinkContext withUndo = context;
    withUndo.undo = &history;
    LinkCommands commands(withUndo);
    generated::writeCategory(store.categoryFile(0), {rows.visible, rows.hidden});
    for (auto _ : state) {
        state.PauseTiming();
        // The view catches up with the last sort, untimed: it repaints after
        // any change of data, one row's or all rows', so that work is the
        // same for any change and not the sort's. Then the
        // unsorted rows again, loaded and clean, laid out until nothing is
        // left to do, and decoded: a loaded category decodes its rows when
        // something first reads them all, as the bare sort finds its texts
        // decoded. The last sort's undo step goes too: the program holds
        // its rows for the rest of the session, and lets go of them only
        // when the history ends.
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
        history.clear();
        store.DiscardChanges();
        store.openCategories(0, 0);
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
        store.Liste(0).stringList();
        store.Liste(1).stringList();
        state.ResumeTiming();
        commands.mnuLinksSort_Click();
    }
    const QStringList visible = store.Liste(0).stringList();
    const QStringList hidden = store.Liste(1).stringList();
    const bool moved = visible != rows.visible || hidden != rows.hidden;
    if (!std::is_sorted(visible.begin(), visible.end()))
        state.SkipWithError("the list is not ascending");
    else if (entriesOf(visible, hidden) != entriesOf(rows.visible, rows.hidden))
        state.SkipWithError("the entries did not stay whole");
    else if (store.ListDirty() != moved)
        state.SkipWithError("the list is marked changed when nothing moved, or the reverse");
    else if (history.stack().count() != (moved ? 1 : 0))
        state.SkipWithError("the sort kept no undo step, or kept one when nothing moved");
}
BENCHMARK_CAPTURE(BM_SortList, shuffled, Input::Shuffled)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortList, sorted, Input::Sorted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortList, reversed, Input::Reversed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortList, all_equal, Input::AllEqual)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortList, mostly_empty, Input::MostlyEmpty)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_SortBare(benchmark::State &state, Input input)
{
    const QStringList &visible = rowsFor(input).visible;
    std::vector<qsizetype> order(visible.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](qsizetype a, qsizetype b) { return visible.at(a) < visible.at(b); });
    }
    const bool ascending = std::is_sorted(order.begin(), order.end(),
                                          [&](qsizetype a, qsizetype b) { return visible.at(a) < visible.at(b); });
    if (!ascending)
        state.SkipWithError("the permutation is not ascending");
}
BENCHMARK_CAPTURE(BM_SortBare, shuffled, Input::Shuffled)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortBare, sorted, Input::Sorted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortBare, reversed, Input::Reversed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortBare, all_equal, Input::AllEqual)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SortBare, mostly_empty, Input::MostlyEmpty)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

} // namespace
