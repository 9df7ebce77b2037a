#include <benchmark/benchmark.h>

#include "bare.h"
#include "generated.h"
#include "mainwindow/mainwindow.h"
#include "platform/paths.h"
#include "ratios.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include "mainwindow/entryview.h"
#include <QPlainTextEdit>

// Full categories (32,767 entries, the most a category holds) loaded into
// the store's lists and shown in the main window, timed up to the first
// frame painted; and one saved back. The loads are held against the least a
// user waits for: the file read and its items indexed, and the rows that fit
// painted with only their texts decoded (bare::ShownCategory). The save is
// held against a table encode with a synced write renamed into place.

namespace {

using generated::kEntries;

[[maybe_unused]] const bool kLimits =
    ratios::declare({"LoadCategory", "BM_LoadCategory", "BM_LoadCategoryBare", 1.2})
    && ratios::declare({"Category switch", "BM_SwitchCategory", "BM_SwitchCategoryBare", 1.2})
    && ratios::declare({"SaveCategory", "BM_SaveCategory", "BM_SaveCategoryBare", 1.5});

struct Category
{
    bare::Rows rows;
    QByteArray bytes;
};

// Two full categories of different entries.
const Category &category(int index)
{
    static const Category made[] = {[] {
                                        Category c{generated::category(12345), {}};
                                        c.bytes = bare::encode(c.rows.links, c.rows.notes).value();
                                        return c;
                                    }(),
                                    [] {
                                        Category c{generated::category(54321), {}};
                                        c.bytes = bare::encode(c.rows.links, c.rows.notes).value();
                                        return c;
                                    }()};
    return made[index];
}

QString folder()
{
    return platform::dataFolder();
}

QString bareFile(int index)
{
    return folder() + QStringLiteral("/Bare%1.dat").arg(index);
}

// Counts the paint events a widget receives.
class PaintCount final : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Runs the events until painted() has grown past before: the first frame
// after a change. False when no frame came within seconds.
template <typename Painted>
bool untilPainted(int before, Painted painted)
{
    const QDeadlineTimer deadline(5000);
    while (painted() == before) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents();
    }
    return true;
}

// The store with the two categories as categories 0 and 1, category 0
// shown in a main window: what the user has on screen after selecting it.
struct Shown
{
    Shown()
        : store(folder(), settings)
        , window(store)
        , paints(window.Liste0->viewport())
    {
        for (int index : {0, 1}) {
            generated::writeCategory(store.categoryFile(index), category(index).rows);
            settings.writeCategoryName(index, Settings::defaultCategoryName(index));
        }
        settings.writeNbCat(2);
        window.show();
        store.openCategories(0, 0);
        if (!untilPainted(0, [this] { return paints.count(); }) || store.rowCount() != kEntries)
            qFatal("the category was not shown: %d rows", store.rowCount());
    }

    // The top of the list shows category's rows from row 0 on, row 0
    // selected, and the note box that row's note.
    bool showsTopOf(int index)
    {
        const QAbstractItemModel &rows = store.visibleList();
        const bare::Rows &written = category(index).rows;
        return store.CurCat() == index && store.selectedRow() == 0
               && window.Liste0->indexAt(QPoint(1, 1)) == rows.index(0, 0)
               && rows.index(0, 0).data().toString() == written.links.first()
               && window.Text1->toPlainText() == written.notes.first();
    }

    Settings settings;
    LinkStore store;
    MainWindow window;
    PaintCount paints;
};

// The sizes of the main window's list and note box as the user sees them.
struct Sizes
{
    QSize list;
    QSize note;
};

const Sizes &shownSizes()
{
    static const Sizes sizes = [] {
        Shown shown;
        return Sizes{shown.window.Liste0->viewport()->size(), shown.window.Text1->viewport()->size()};
    }();
    return sizes;
}

// Selects category in the store and waits for the first frame of it; false
// when no frame came.
bool showCategory(Shown &shown, int index, bool reload)
{
    const int before = shown.paints.count();
    if (reload)
        shown.store.openCategories(index, 0);
    else
        shown.store.selectCategory(index);
    return untilPainted(before, [&shown] { return shown.paints.count(); });
}

void checkShown(benchmark::State &state, Shown &shown, int index)
{
    if (!shown.showsTopOf(index))
        state.SkipWithError("the first frame does not show the category's top rows selected");
    else if (shown.store.linkList().stringList() != category(index).rows.links
             || shown.store.noteList().stringList() != category(index).rows.notes)
        state.SkipWithError("the category did not load as written");
}

void BM_LoadCategory(benchmark::State &state)
{
    Shown shown;
    for (auto _ : state) {
        // Nothing is dirty: the switch empties the lists and loads the file
        // again, as at the start.
        if (!showCategory(shown, 0, true)) {
            state.SkipWithError("no frame was painted");
            break;
        }
    }
    checkShown(state, shown, 0);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_SwitchCategory(benchmark::State &state)
{
    Shown shown;
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        if (!showCategory(shown, index, false)) {
            state.SkipWithError("no frame was painted");
            break;
        }
    }
    checkShown(state, shown, index);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SwitchCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The bare widget as big as the main window's list and note box, shown with
// the category of index.
struct BareShown
{
    BareShown()
        : widget(shownSizes().list, shownSizes().note)
    {
        for (int index : {0, 1})
            generated::writeCategory(bareFile(index), category(index).rows);
        widget.show();
    }

    bool show(int index)
    {
        const int before = widget.paints();
        return widget.open(bareFile(index)) && untilPainted(before, [this] { return widget.paints(); });
    }

    void check(benchmark::State &state, int index) const
    {
        const QStringList &links = category(index).rows.links;
        if (widget.rowsPainted() < 2 || widget.rowsPainted() >= links.size())
            state.SkipWithError("the bare widget did not paint the rows that fit");
        for (int row = 0; row < widget.rowsPainted(); ++row) {
            if (widget.link(row) != links.at(row))
                state.SkipWithError("the bare widget did not show the rows written");
        }
    }

    bare::ShownCategory widget;
};

void BM_LoadCategoryBare(benchmark::State &state)
{
    BareShown shown;
    for (auto _ : state) {
        if (!shown.show(0)) {
            state.SkipWithError("cannot read the file, or no frame was painted");
            break;
        }
    }
    shown.check(state, 0);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadCategoryBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_SwitchCategoryBare(benchmark::State &state)
{
    BareShown shown;
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        if (!shown.show(index)) {
            state.SkipWithError("cannot read the file, or no frame was painted");
            break;
        }
    }
    shown.check(state, index);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SwitchCategoryBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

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
    if (bare::readFile(shown.store.categoryFile(0)) != category(0).bytes)
        state.SkipWithError("the saved file is not the category");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveCategory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_SaveCategoryBare(benchmark::State &state)
{
    const bare::Rows &rows = category(0).rows;
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = bare::encode(rows.links, rows.notes);
        if (!bytes || !bare::writeSynced(bareFile(0), *bytes)) {
            state.SkipWithError("cannot write the file");
            break;
        }
    }
    if (bare::readFile(bareFile(0)) != category(0).bytes)
        state.SkipWithError("the bare save did not write the category");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SaveCategoryBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace
