#include <benchmark/benchmark.h>

#include "editing/search.h"
#include "platform/paths.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QStringMatcher>

#include <array>

// "New Search" through all 20 categories of 32,767 entries each, for a text
// that only the last row of the last category holds, so that every category
// is loaded through the category switch and every row is read; beside the
// bare work on the same files: reading and decoding them, and a
// case-insensitive scan of the decoded texts with the same matcher.

namespace {

constexpr int kCategories = 20;
constexpr int kEntries = 32767;
// Mixed case in the file, small letters in the search: case is ignored.
const QString kNeedle = QStringLiteral("Zebra~Quill");
const QString kSearched = QStringLiteral("zebra~quill");

const std::array<QString, 16> kWords = {
    QStringLiteral("alpha"), QStringLiteral("bravo"),  QStringLiteral("cedar"),  QStringLiteral("delta"),
    QStringLiteral("ember"), QStringLiteral("fjord"),  QStringLiteral("garnet"), QStringLiteral("harbor"),
    QStringLiteral("iris"),  QStringLiteral("juniper"), QStringLiteral("kettle"), QStringLiteral("lumen"),
    QStringLiteral("maple"), QStringLiteral("nimbus"), QStringLiteral("orchid"), QStringLiteral("pebble"),
};

// Words from a fixed generator up to about length characters, so every run
// measures the same files.
QString words(quint32 &seed, int length, QChar separator)
{
    QString text;
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        if (!text.isEmpty())
            text.append(separator);
        text.append(kWords[(seed >> 24) % kWords.size()]);
    }
    return text;
}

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
bool writeCategories()
{
    QDir().mkpath(folder());
    quint32 seed = 2024;
    for (int category = 0; category < kCategories; ++category) {
        QStringList links;
        QStringList notes;
        for (int row = 0; row < kEntries; ++row) {
            links.append(QStringLiteral("https://") + words(seed, 14, u'-') + QStringLiteral(".example.net/")
                         + words(seed, 44, u'/') + QStringLiteral("?n=") + QString::number(row));
            notes.append(words(seed, 40, u' '));
        }
        if (category == kCategories - 1)
            notes.last().append(QLatin1Char(' ') + kNeedle);
        const std::optional<QByteArray> bytes = categoryfile::encode(links, notes);
        QFile file(categoryFile(category));
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            return false;
    }
    return true;
}

bool categoriesReady()
{
    static const bool written = writeCategories();
    return written;
}

void BM_Search(benchmark::State &state)
{
    if (!categoriesReady()) {
        state.SkipWithError("cannot write the category files");
        return;
    }
    LinkStore store(folder());
    QStringList names;
    for (int category = 0; category < kCategories; ++category)
        names.append(QStringLiteral("Category ") + QString::number(category));
    store.categoryNames().setStringList(names);
    store.NbCat = kCategories;
    store.ListCat_Click(kCategories - 1);
    for (auto _ : state) {
        SearchEngine search(store);
        search.newSearch(kSearched, SearchIn::Both, true);
        if (store.CurCat != kCategories - 1 || store.selectedRow() != kEntries - 1 || search.OccurrenceCount != 1) {
            state.SkipWithError("the search did not end on the last row of the last category");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SearchBaseline(benchmark::State &state)
{
    if (!categoriesReady()) {
        state.SkipWithError("cannot write the category files");
        return;
    }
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
