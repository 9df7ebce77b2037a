/*
 * Exports the store to an HTML page while a progress window counts the categories, then tells the
 * user how it went. The export runs on this thread, and the step callback handles events so that
 * the windows can repaint.
 */
#include "commands/exportcommand.h"

#include "desktop/messages.h"
#include "store/htmlexport.h"
#include "store/linkstore.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr int kShowAfterMs = 500;
}

ExportCommand::ExportCommand(LinkStore &store, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_window(window)
{
}

void ExportCommand::mnuExport_Click()
{
    // The empty button text leaves out the Cancel button. The range ends at the number of
    // categories, so the bar is full when step reports the last one.
    QProgressDialog progress(QStringLiteral("Exporting the categories..."), QString(), 0, m_store.NbCat(), m_window);
    progress.setWindowTitle(QStringLiteral("Quillbox"));
    progress.setMinimumDuration(kShowAfterMs);
    // Setting the first value starts the clock for the minimum duration.
    progress.setValue(0);
    // Painting and the progress window go on; clicks, keys and signals wait
    // until the walk through the categories is over, which nothing may change.
    const auto step = [&progress](int done, int) {
        progress.setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    };
    QString error;
    const bool written = htmlexport::exportAll(m_store, step, &error);
    progress.close();
    // A failure without an error text is passed over without a message.
    if (written) {
        platform::tell(QStringLiteral("File Quillbox.html saved in the Quillbox folder"), m_window);
    } else if (!error.isEmpty()) {
        platform::tell(QStringLiteral("The links could not be exported to %1:\n%2\n\n"
                                      "The earlier file, if any, was left as it was.")
                           .arg(htmlexport::filePath(m_store.folder()), error),
                       m_window, true);
    }
}
