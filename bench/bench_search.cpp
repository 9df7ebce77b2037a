#include <benchmark/benchmark.h>

#include "bare.h"
#include "editing/search.h"
#include "generated.h"
#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "ratios.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QStringMatcher>

// "New Search" through all 20 categories of 32,767 entries each, for a text
// that only the last row of the last category holds, so that every category
// is loaded through the category switch into the shown main window and every
// row is read; beside the bare work on the same files: reading them, a table
// decode and a case-insensitive scan of the decoded texts.

namespace {

constexpr int kCategories = 20;
using generated::kEntries;
// Mixed case in the file, small letters in the search: case is ignored. The
// generated texts hold no "~", so only the planted row matches.
const QString kNeedle = QStringLiteral("Zebra~Quill");
const QString kSearched = QStringLiteral("zebra~quill");

[[maybe_unused]] const bool kLimits = ratios::declare({"Search 20 categories", "BM_Search", "BM_SearchBare", 1.0});

QString folder()
{
    return platform::dataFolder() + QStringLiteral("/search");
}

QString categoryFile(int category)
{
    return folder() + QStringLiteral("/Cat") + QString::number(category) + QStringLiteral(".dat");
}

// Cat0.dat to Cat19.dat, written once per process.
void writeCategories()
{
    QDir().mkpath(folder());
    for (int category = 0; category < kCategories; ++category) {
        bare::Rows rows = generated::category(2024 + category);
        if (category == kCategories - 1)
            rows.notes.last().append(QLatin1Char(' ') + kNeedle);
        generated::writeCategory(categoryFile(category), rows);
    }
}

void ensureCategories()
{
    static const bool written = (writeCategories(), true);
    Q_UNUSED(written);
}

void BM_Search(benchmark::State &state)
{
    ensureCategories();
    Settings settings;
    LinkStore store(folder(), settings);
    MainWindow window(store);
    for (int category = 0; category < kCategories; ++category)
        settings.writeCategoryName(category, QStringLiteral("Category ") + QString::number(category));
    settings.writeNbCat(kCategories);
    window.show();
    store.openCategories(kCategories - 1, 0);
    QApplication::processEvents();
    for (auto _ : state) {
        SearchEngine search(store);
        search.newSearch(kSearched, SearchIn::Both, true);
        // The window then shows the occurrence.
        QApplication::processEvents();
        if (store.CurCat() != kCategories - 1 || store.selectedRow() != kEntries - 1 || search.OccurrenceCount != 1) {
            state.SkipWithError("the search did not end on the last row of the last category");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SearchBare(benchmark::State &state)
{
    ensureCategories();
    for (auto _ : state) {
        const QStringMatcher searched(kSearched, Qt::CaseInsensitive);
        int hits = 0;
        for (int category = 0; category < kCategories; ++category) {
            const std::optional<QByteArray> bytes = bare::readFile(categoryFile(category));
            if (!bytes) {
                state.SkipWithError("cannot read a category file");
                return;
            }
            const bare::Rows rows = bare::decode(*bytes);
            for (qsizetype row = 0; row < rows.links.size(); ++row) {
                if (searched.indexIn(rows.links.at(row)) >= 0 || searched.indexIn(rows.notes.at(row)) >= 0)
                    ++hits;
            }
        }
        if (hits != 1) {
            state.SkipWithError("the bare scan did not find exactly one row");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK(BM_SearchBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
