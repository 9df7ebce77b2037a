#include <benchmark/benchmark.h>

#include "editing/linkcontext.h"
#include "editing/linknotedialog.h"
#include "generated.h"
#include "platform/paths.h"
#include "ratios.h"
#include "store/keptlinks.h"
#include "store/linkstore.h"
#include "store/options.h"
#include "store/settings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <malloc.h>

#include <chrono>
#include <memory>

// Opening the Link & Note dialog and typing a link into it one character at
// a time, with 20 categories of 32,767 entries each, the dialog saying where
// the link is already kept; beside the same dialog without that check. The
// two are opened in turn, each opening timed on its own, and the ratio is
// of the two sums of one run: a machine that speeds up or slows down during
// the run does so for both alike. Each run starts from a fresh index of
// kept links, so its build is timed with the openings that follow, as in a
// session. Then the first opening alone:
// from the dialog opening on a fresh index to the dialog saying where the
// link is kept; and what the index holds of the heap.

namespace {

constexpr int kCategories = 20;
constexpr int kKeptIn = 7;

[[maybe_unused]] const bool kLimits =
    ratios::declareCeiling({"Link & Note, kept check", "BM_LinkNoteDialog", "kept over plain", 1.2, "x", 1})
    && ratios::declareCeiling({"Kept check, first answer", "BM_KeptFirstAnswer", "", 0.2, "ms", 1e3})
    && ratios::declareCeiling({"Kept index, heap held", "BM_KeptFirstAnswer", "heap held", 8e6, "MB", 1e-6})
    && ratios::declareCeiling({"Kept index, heap peak", "BM_KeptFirstAnswer", "heap peak", 8e6, "MB", 1e-6});

QString folder()
{
    return platform::dataFolder() + QStringLiteral("/kept");
}

// Cat0.dat to Cat19.dat, written once per process; the link typed, a row of
// one of them.
QString writeCategories()
{
    QDir().mkpath(folder());
    QString typed;
    for (int category = 0; category < kCategories; ++category) {
        const bare::Rows rows = generated::category(4048 + category);
        generated::writeCategory(folder() + QStringLiteral("/Cat") + QString::number(category) + QStringLiteral(".dat"),
                                 rows);
        if (category == kKeptIn)
            typed = rows.links.at(generated::kEntries / 2);
    }
    return typed;
}

const QString &typedLink()
{
    static const QString typed = writeCategories();
    return typed;
}

struct Setting
{
    Setting()
    {
        for (int category = 0; category < kCategories; ++category)
            settings.writeCategoryName(category, QStringLiteral("Category ") + QString::number(category));
        settings.writeNbCat(kCategories);
        store.openCategories(kCategories - 1, 0);
        QApplication::processEvents();
    }

    Settings settings;
    LinkStore store{folder(), settings};
    Options options;
    QWidget owner;
};

const QString &keptText()
{
    static const QString said = QStringLiteral("Already in Category ") + QString::number(kKeptIn);
    return said;
}

// Events handled until the kept line says said; false after 20 seconds.
bool waitUntilSaid(const Comment &dialog, const QString &said)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    // Wakes the wait now and then, should the answer never come.
    QTimer wake;
    wake.start(100);
    while (dialog.lblKept->text() != said) {
        if (Clock::now() > giveUp)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// One opening: the dialog shown, the link typed, the dialog closed; false
// when the dialog's kept line did not say what it should.
bool openAndType(const LinkContext &context, const QString &said)
{
    Comment dialog(context, true);
    dialog.show();
    QApplication::processEvents();
    for (QChar c : typedLink())
        dialog.Link->insert(QString(c));
    QApplication::processEvents();
    const bool right = waitUntilSaid(dialog, said) && dialog.Link->text() == typedLink();
    dialog.reject();
    return right;
}

// The bytes the heap hands out, from every arena, small and mapped blocks.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void BM_LinkNoteDialog(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    typedLink();
    Setting setting;
    const LinkContext plain{setting.store, setting.options, false, nullptr, &setting.owner, nullptr};
    std::unique_ptr<KeptLinks> kept;
    Clock::duration keptTime{};
    Clock::duration plainTime{};
    bool keptFirst = true;
    for (auto _ : state) {
        // Each goes first every other time: neither always finds the
        // other's work in the caches.
        for (const bool withKept : {keptFirst, !keptFirst}) {
            const Clock::time_point start = Clock::now();
            bool right = false;
            if (withKept) {
                // The first opening of the run builds the index.
                if (!kept)
                    kept = std::make_unique<KeptLinks>(setting.store);
                const LinkContext context{setting.store, setting.options, false, nullptr, &setting.owner, kept.get()};
                right = openAndType(context, keptText());
            } else {
                right = openAndType(plain, QString());
            }
            (withKept ? keptTime : plainTime) += Clock::now() - start;
            if (!right) {
                state.SkipWithError(withKept ? "the dialog did not say where the link is kept"
                                             : "the dialog did not take the link");
                return;
            }
        }
        keptFirst = !keptFirst;
    }
    state.counters["kept over plain"] = std::chrono::duration<double>(keptTime).count()
                                        / std::chrono::duration<double>(plainTime).count();
}
BENCHMARK(BM_LinkNoteDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.5);

// The dialog opened on a fresh index, the link pasted at once, until the
// dialog says where it is kept. What the heap grew by from before the index
// to after its first answer, the dialog gone, is what the index holds; its
// peak is sampled while it is built, in a round of its own.
void BM_KeptFirstAnswer(benchmark::State &state)
{
    typedLink();
    Setting setting;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = heapInUse();
        auto kept = std::make_unique<KeptLinks>(setting.store);
        const LinkContext context{setting.store, setting.options, false, nullptr, &setting.owner, kept.get()};
        state.ResumeTiming();
        {
            Comment dialog(context, true);
            dialog.show();
            dialog.Link->setText(typedLink());
            if (!waitUntilSaid(dialog, keptText())) {
                state.SkipWithError("the dialog did not say where the link is kept");
                break;
            }
            state.PauseTiming();
        }
        QApplication::processEvents();
        held = std::max(held, heapInUse() - before);
        kept.reset();
        state.ResumeTiming();
    }
    const double before = heapInUse();
    double peak = 0;
    {
        KeptLinks kept(setting.store);
        kept.refresh();
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] { peak = std::max(peak, heapInUse() - before); });
        sample.start(1);
        while (!kept.ready())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        peak = std::max(peak, heapInUse() - before);
    }
    state.counters["heap held"] = held;
    state.counters["heap peak"] = peak;
}
BENCHMARK(BM_KeptFirstAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
