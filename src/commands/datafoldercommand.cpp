/*
 * Lets the user pick another folder for the collection and prepares it before announcing it with
 * chosen(). A folder that holds a collection is taken over after a question, and any other one
 * gets a copy of the current links. Nothing here switches the store itself: that is left to
 * whoever receives chosen(), so each failure can return with the old folder still in use.
 */
#include "commands/datafoldercommand.h"

#include "desktop/messages.h"
#include "store/datafolder.h"
#include "store/linkstore.h"

#include <QFileDialog>
#include <QFileInfo>

DataFolderCommand::DataFolderCommand(LinkStore &store, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_window(window)
{
}

void DataFolderCommand::mnuDataFolder_Click()
{
    const QString folder =
        QFileDialog::getExistingDirectory(m_window, QStringLiteral("Data Folder"), m_store.folder());
    if (!folder.isEmpty())
        takeFolder(folder);
}

void DataFolderCommand::takeFolder(const QString &folder)
{
    // Canonical paths resolve symbolic links and "..", so the current folder is recognised under
    // another spelling.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(m_store.folder()).canonicalFilePath())
        return;
    if (datafolder::holdsCollection(folder)) {
        const QString question =
            QStringLiteral("The folder %1 holds links of Quillbox already.\n\n"
                           "Keep your links there from now on? The links shown now stay in %2.")
                .arg(folder, m_store.folder());
        if (platform::ask(question, m_window) != platform::Answer::Yes)
            return;
        QString error;
        // The names must be written in the folder before it is announced. A failure ends here,
        // without the signal.
        if (!datafolder::nameCategories(folder, &error)) {
            platform::tell(QStringLiteral("Quillbox could not write the names of the categories in %1:\n%2\n\n"
                                          "Nothing was changed: your links stay in %3.")
                               .arg(folder, error, m_store.folder()),
                           m_window, true);
            return;
        }
        Q_EMIT chosen(folder);
        return;
    }
    // What the copy takes must be on disk first.
    if (!m_store.SaveCategory())
        return;
    // Filled in category order, so that files[i] belongs to the i-th entry of categoryNames().
    QStringList files;
    for (int category = 0; category < m_store.NbCat(); ++category)
        files.append(m_store.categoryFile(category));
    QString error;
    if (!datafolder::copyCollection(m_store.categoryNames(), files, folder, &error)) {
        platform::tell(QStringLiteral("Quillbox could not copy your links into %1:\n%2\n\n"
                                      "Nothing was changed: your links stay in %3.")
                           .arg(folder, error, m_store.folder()),
                       m_window, true);
        return;
    }
    Q_EMIT chosen(folder);
}
