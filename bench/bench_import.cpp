#include <benchmark/benchmark.h>

#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "store/bookmarkhtml.h"
#include "store/htmlimport.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QApplication>
#include <QDir>

// "&Import from Html..." of a browser's page of 10,000 bookmarks in ten
// top-level folders, each with a nested folder, into a store of one empty
// category shown in the main window: reading the page, the plan, the first
// folder taking over the empty category and nine more created, filling and
// saving each. What the user waits for; there
// is no bare counterpart to hold it against.

namespace {

constexpr int kBookmarks = 10000;
constexpr int kFolders = 10;

QString folder()
{
    return platform::dataFolder() + QStringLiteral("/import");
}

QByteArray page()
{
    QByteArray bytes = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                       "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n<DL><p>\n";
    for (int f = 0; f < kFolders; ++f) {
        bytes += "<DT><H3 ADD_DATE=\"1700000000\">Folder " + QByteArray::number(f) + "</H3>\n<DL><p>\n";
        for (int b = 0; b < kBookmarks / kFolders; ++b) {
            if (b == kBookmarks / kFolders / 2)
                bytes += "<DT><H3>Nested</H3>\n<DL><p>\n";
            bytes += "    <DT><A HREF=\"https://www.example.org/folder" + QByteArray::number(f) + "/page?id="
                     + QByteArray::number(b) + "&amp;lang=en\" ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">"
                     + "Page number " + QByteArray::number(b) + " &amp; its title</A>\n";
        }
        bytes += "</DL><p>\n</DL><p>\n";
    }
    return bytes + "</DL>\n";
}

void BM_ImportBookmarks(benchmark::State &state)
{
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    const QByteArray bytes = page();
    Settings settings;
    LinkStore store(folder(), settings);
    MainWindow window(store);
    window.show();
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.selectCategory(0);
        for (int category = 1; category < store.NbCat(); ++category)
            settings.removeCategoryName(category);
        settings.writeCategoryName(0, QStringLiteral("Category 0"));
        settings.writeNbCat(1);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        store.openCategories(0, 0);
        QApplication::processEvents();
        state.ResumeTiming();
        const htmlimport::Plan plan = htmlimport::plan(bookmarkhtml::parse(bytes), store.categoryNames(),
                                                       htmlimport::emptyFirstRunCategory(store));
        imported = htmlimport::apply(store, plan, 0, [](int, int) { QApplication::processEvents(); })
                       .imported;
        QApplication::processEvents();
    }
    if (imported != kBookmarks || store.NbCat() != kFolders)
        state.SkipWithError("the page was not imported whole");
    state.SetItemsProcessed(state.iterations() * kBookmarks);
}
BENCHMARK(BM_ImportBookmarks)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace
