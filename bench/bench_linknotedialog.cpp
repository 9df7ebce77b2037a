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

// Opening the Link & Note dialog and typing a link into it one character at
// a time, with 20 categories of 32,767 entries each, the dialog saying where
// the link is already kept; beside the same dialog without that check. The
// index of kept links is built before the runs, as after the first opening.

namespace {

constexpr int kCategories = 20;
constexpr int kKeptIn = 7;

[[maybe_unused]] const bool kLimits =
    ratios::declare({"Link & Note, kept check", "BM_LinkNoteDialogKept", "BM_LinkNoteDialogPlain", 1.2});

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
    const bool right = dialog.lblKept->text() == said && dialog.Link->text() == typedLink();
    dialog.reject();
    return right;
}

void BM_LinkNoteDialogKept(benchmark::State &state)
{
    typedLink();
    Setting setting;
    KeptLinks kept(setting.store);
    kept.refresh();
    while (!kept.ready())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const LinkContext context{setting.store, setting.options, false, nullptr, &setting.owner, &kept};
    const QString said = QStringLiteral("Already in Category ") + QString::number(kKeptIn);
    for (auto _ : state) {
        if (!openAndType(context, said)) {
            state.SkipWithError("the dialog did not say where the link is kept");
            break;
        }
    }
}
BENCHMARK(BM_LinkNoteDialogKept)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_LinkNoteDialogPlain(benchmark::State &state)
{
    typedLink();
    Setting setting;
    const LinkContext context{setting.store, setting.options, false, nullptr, &setting.owner, nullptr};
    for (auto _ : state) {
        if (!openAndType(context, QString())) {
            state.SkipWithError("the dialog did not take the link");
            break;
        }
    }
}
BENCHMARK(BM_LinkNoteDialogPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace
