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
#include <QFile>

#include <array>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// "New Search" through all 20 categories of 32,767 entries each, for a text
// that only the last row of the last category holds, from the first
// category shown: every category is searched, every row of each, and the
// window switches to the last category to show the occurrence. Once with a search
// text of ASCII letters, once with an accented one. Beside it the bare work
// on the same files, written here without the program's code: reading them
// and looking for one byte (what no search can beat), and reading them and
// scanning their bytes for the search text with a table that folds the
// letter case of Windows-1252 (what a search of the bytes costs).

namespace {

constexpr int kCategories = 20;
using generated::kEntries;

struct Searched
{
    // What the last row holds, in mixed case.
    QString planted;
    // What is searched, in small letters: case is ignored.
    QString text;
    // The same in Windows-1252 bytes, for the bare scan.
    QByteArray bytes;
};

// The generated texts hold no "~", so only the planted row holds either.
const Searched kAscii{QStringLiteral("Zebra~Quill"), QStringLiteral("zebra~quill"), QByteArray("zebra~quill")};
const Searched kAccented{QStringLiteral("Z\u00c9BRA~QUILL"), QStringLiteral("z\u00e9bra~quill"),
                         QByteArray("z\xe9" "bra~quill")};

[[maybe_unused]] const bool kLimits =
    ratios::declare({"Search ASCII / scan", "BM_Search/ascii", "BM_SearchBytesBare/ascii", 1.0})
    && ratios::declare({"Search accented / scan", "BM_Search/accented", "BM_SearchBytesBare/accented", 1.0})
    && ratios::declare({"Search ASCII / read", "BM_Search/ascii", "BM_SearchReadBare", 3.0})
    && ratios::declare({"Search accented / read", "BM_Search/accented", "BM_SearchReadBare", 3.0});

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
            rows.notes.last().append(QLatin1Char(' ') + kAscii.planted + QLatin1Char(' ') + kAccented.planted);
        generated::writeCategory(categoryFile(category), rows);
    }
}

void ensureCategories()
{
    static const bool written = (writeCategories(), true);
    Q_UNUSED(written);
}

void BM_Search(benchmark::State &state, const Searched &searched)
{
    ensureCategories();
    Settings settings;
    LinkStore store(folder(), settings);
    MainWindow window(store);
    for (int category = 0; category < kCategories; ++category)
        settings.writeCategoryName(category, QStringLiteral("Category ") + QString::number(category));
    settings.writeNbCat(kCategories);
    window.show();
    store.openCategories(0, 0);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        store.selectCategory(0);
        QApplication::processEvents();
        state.ResumeTiming();
        SearchEngine search(store);
        search.newSearch(searched.text, SearchIn::Both, true);
        // The window then shows the occurrence.
        QApplication::processEvents();
        if (store.CurCat() != kCategories - 1 || store.selectedRow() != kEntries - 1 || search.OccurrenceCount != 1) {
            state.SkipWithError("the search did not end on the last row of the last category");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK_CAPTURE(BM_Search, ascii, kAscii)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Search, accented, kAccented)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The whole file at path into buffer, which keeps its room from one file to
// the next; false when it cannot be read.
bool readInto(const QString &path, QByteArray &buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Without filling the new room first.
    buffer.resize(size);
    const bool read = size >= 0 && ::pread(fd, buffer.data(), size_t(size), 0) == size;
    ::close(fd);
    return read;
}

void BM_SearchReadBare(benchmark::State &state)
{
    ensureCategories();
    for (auto _ : state) {
        QByteArray buffer;
        int tildes = 0;
        for (int category = 0; category < kCategories; ++category) {
            if (!readInto(categoryFile(category), buffer)) {
                state.SkipWithError("cannot read a category file");
                return;
            }
            const char *at = buffer.constData();
            const char *end = at + buffer.size();
            while ((at = static_cast<const char *>(std::memchr(at, '~', size_t(end - at))))) {
                ++tildes;
                ++at;
            }
        }
        if (tildes != 2) {
            state.SkipWithError("the bare read did not find the two planted texts");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK(BM_SearchReadBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Windows-1252 with letter case folded: each capital to its small letter.
constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> folded{};
    for (int b = 0; b < 256; ++b)
        folded[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        folded[b] = static_cast<unsigned char>(b + 0x20);
    // À to Þ, except the multiplication sign.
    for (int b = 0xC0; b <= 0xDE; ++b) {
        if (b != 0xD7)
            folded[b] = static_cast<unsigned char>(b + 0x20);
    }
    folded[0x8A] = 0x9A; // Š
    folded[0x8C] = 0x9C; // Œ
    folded[0x8E] = 0x9E; // Ž
    folded[0x9F] = 0xFF; // Ÿ
    return folded;
}();

// Horspool over folded bytes: the occurrences of needle in haystack.
int countFolded(const QByteArray &haystack, const QByteArray &needle)
{
    const auto *text = reinterpret_cast<const unsigned char *>(haystack.constData());
    const qsizetype n = haystack.size();
    const qsizetype m = needle.size();
    QByteArray pattern(m, Qt::Uninitialized);
    for (qsizetype i = 0; i < m; ++i)
        pattern[i] = static_cast<char>(kFolded[static_cast<unsigned char>(needle[i])]);
    const auto *folded = reinterpret_cast<const unsigned char *>(pattern.constData());
    // How far the window moves for the byte at its end, folded beforehand
    // into a table of the raw bytes.
    std::array<unsigned char, 256> foldedShift;
    foldedShift.fill(static_cast<unsigned char>(m));
    for (qsizetype i = 0; i + 1 < m; ++i)
        foldedShift[folded[i]] = static_cast<unsigned char>(m - 1 - i);
    std::array<unsigned char, 256> shift;
    for (int b = 0; b < 256; ++b)
        shift[b] = foldedShift[kFolded[b]];
    const unsigned char last = folded[m - 1];
    int found = 0;
    for (qsizetype end = m - 1; end < n; end += shift[text[end]]) {
        if (kFolded[text[end]] != last)
            continue;
        qsizetype matched = 1;
        while (matched < m && kFolded[text[end - matched]] == folded[m - 1 - matched])
            ++matched;
        found += matched == m;
    }
    return found;
}

void BM_SearchBytesBare(benchmark::State &state, const Searched &searched)
{
    ensureCategories();
    for (auto _ : state) {
        QByteArray buffer;
        int hits = 0;
        for (int category = 0; category < kCategories; ++category) {
            if (!readInto(categoryFile(category), buffer)) {
                state.SkipWithError("cannot read a category file");
                return;
            }
            hits += countFolded(buffer, searched.bytes);
        }
        if (hits != 1) {
            state.SkipWithError("the bare scan did not find exactly one occurrence");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCategories * kEntries);
}
BENCHMARK_CAPTURE(BM_SearchBytesBare, ascii, kAscii)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SearchBytesBare, accented, kAccented)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace
