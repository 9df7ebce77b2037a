#include <benchmark/benchmark.h>

#include "editing/search.h"
#include "generated.h"
#include "platform/paths.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QStringMatcher>


// "New Search" through all 20 categories of 32,767 entries each, for a text
// that only the last row of the last category holds, so that every category
// is loaded through the category switch and every row is read; beside the
// bare work on the same files: reading and decoding them, and a
// case-insensitive scan of the decoded texts with the same matcher.

namespace {

constexpr int kCategories = 20;
using generated::kEntries;
// Mixed case in the file, small letters in the search: case is ignored. The
// generated texts hold no "~", so only the planted row matches.
const QString kNeedle = QStringLiteral("Zebra~Quill");
const QString kSearched = QStringLiteral("zebra~quill");

QString folder()
{
    return platform::dataFolder() + QStringLiteral("/search");
}

QString categoryFile(int category)
{
    return folder() + QStringLiteral("/Cat") + QString::number(category) + QStringLiteral(".dat");
}

// Cat0.dat to Cat19.dat, written once per process; links of about 80 bytes,
// notes of about 40.
void writeCategories()
{
    QDir().mkpath(folder());
    for (int category = 0; category < kCategories; ++category) {
        categoryfile::Entries entries = generated::category(2024 + category);
        if (category == kCategories - 1)
            entries.notes.last().append(QLatin1Char(' ') + kNeedle);
        generated::writeFile(categoryFile(category), categoryfile::encode(entries.links, entries.notes).value());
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
    LinkStore store(folder());
    QStringList names;
    for (int category = 0; category < kCategories; ++category)
        names.append(QStringLiteral("Category ") + QString::number(category));
    store.setCategoryNames(names);
    store.ListCat_Click(kCategories - 1);
    for (auto _ : state) {
        SearchEngine search(store);
        search.newSearch(kSearched, SearchIn::Both, true);
        if (store.CurCat() != kCategories - 1 || store.selectedRow() != kEntries - 1 || search.OccurrenceCount != 1) {
            state.SkipWithError("the search did not end on the last row of the last category");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SearchBaseline(benchmark::State &state)
{
    ensureCategories();
    for (auto _ : state) {
        const QStringMatcher searched(kSearched, Qt::CaseInsensitive);
        int hits = 0;
        for (int category = 0; category < kCategories; ++category) {
            QFile file(categoryFile(category));
            if (!file.open(QIODevice::ReadOnly)) {
                state.SkipWithError("cannot read a category file");
                return;
            }
            const categoryfile::Entries entries = categoryfile::decode(file.readAll());
            for (qsizetype row = 0; row < entries.links.size(); ++row) {
                if (searched.indexIn(entries.links.at(row)) >= 0 || searched.indexIn(entries.notes.at(row)) >= 0)
                    ++hits;
            }
        }
        if (hits != 1) {
            state.SkipWithError("the baseline did not find exactly one row");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK(BM_SearchBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
