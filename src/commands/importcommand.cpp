/*
 * Takes a bookmark page from the file dialog into the store. mnuImport_Click finds the path and
 * hands it to importFile, which reads and parses the page, makes a plan, asks for a category when
 * some folders found none, and only then lets htmlimport::apply change the store; the earlier
 * returns come before anything is written there. The signal imported() goes out before the user is
 * told the result, so listeners hear of the change first.
 */
#include "commands/importcommand.h"

#include "desktop/messages.h"
#include "store/bookmarkhtml.h"
#include "store/htmlimport.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "windows/importdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace {
constexpr int kShowAfterMs = 500;
// Far beyond any browser's bookmarks, icons included; a bigger file is not
// read into memory.
constexpr qint64 kLargestPage = 256 * 1024 * 1024;
} // namespace

ImportCommand::ImportCommand(LinkStore &store, Settings &settings, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
    , m_window(window)
{
}

void ImportCommand::mnuImport_Click()
{
    QString folder = m_settings.importFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString path = QFileDialog::getOpenFileName(m_window, QStringLiteral("Import from Html"), folder,
                                                      QStringLiteral("Bookmark pages (*.html *.htm)"));
    if (path.isEmpty())
        return;
    // The folder is kept before the file is read, so it is remembered even when the page turns out
    // to be unreadable.
    m_settings.writeImportFolder(QFileInfo(path).absolutePath());
    m_settings.sync();
    importFile(path);
}

void ImportCommand::importFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::tell(QStringLiteral("%1 could not be read:\n%2").arg(path, file.errorString()), m_window, true);
        return;
    }
    if (file.size() > kLargestPage) {
        platform::tell(QStringLiteral("%1 is too large to be a page of bookmarks.").arg(path), m_window, true);
        return;
    }
    const bookmarkhtml::Page page = bookmarkhtml::parse(file.readAll());
    file.close();
    // A page of empty folders alone goes on; only one with neither bookmarks nor top folders ends
    // here.
    if (page.bookmarks.isEmpty() && page.topFolders.isEmpty()) {
        platform::tell(QStringLiteral("%1 holds no bookmarks: nothing was imported.").arg(path), m_window);
        return;
    }
    const htmlimport::Plan plan =
        htmlimport::plan(page, m_store.categoryNames(), htmlimport::emptyFirstRunCategory(m_store));
    // Stays the current category unless the plan has an overflow and the dialog replaces it.
    int overflowCategory = m_store.CurCat();
    if (!plan.overflow.links.isEmpty()) {
        frmImport dialog(htmlimport::listed(plan.overflowFolders), m_store.categoryNames(), m_store.CurCat(), m_window);
        if (dialog.exec() != QDialog::Accepted)
            return;
        overflowCategory = dialog.chosenCategory();
    }
    // The null button text gives a window without a cancel button. The range 0 to 1 holds only
    // until the first step brings the real total.
    QProgressDialog progress(QStringLiteral("Importing the bookmarks..."), QString(), 0, 1, m_window);
    progress.setWindowTitle(QStringLiteral("Quillbox"));
    progress.setMinimumDuration(kShowAfterMs);
    progress.setValue(0);
    // Painting and the progress window go on; clicks, keys and signals wait
    // until the walk through the categories is over, which nothing may change.
    const auto step = [&progress](int done, int total) {
        // Maximum first: with 5 categories, done = 1 against the starting maximum of 1 would count
        // as finished and reset the window.
        progress.setMaximum(total);
        progress.setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    };
    const htmlimport::Summary summary = htmlimport::apply(m_store, plan, overflowCategory, step);
    progress.close();
    if (summary.notBackedUp)
        return;
    Q_EMIT imported();
    platform::tell(htmlimport::summaryText(summary), m_window, summary.stopped, htmlimport::summaryDetails(summary));
}
