/*
 * Replaces the whole collection with a backup after two consents: the dialog accepted with a
 * backup chosen, then Yes to the question. Until restoreBackup is called, the collection is
 * unchanged.
 */
#include "commands/restorecommand.h"

#include "desktop/messages.h"
#include "store/backupnames.h"
#include "store/linkstore.h"
#include "windows/restoredialog.h"

#include <QFileInfo>

RestoreCommand::RestoreCommand(LinkStore &store, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_window(window)
{
}

void RestoreCommand::mnuRestore_Click()
{
    frmRestore dialog(m_store.folder(), m_window);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenBackup().isEmpty())
        return;
    // The question shows only the file name, put through backupnames::shown; restoreBackup gets
    // the path as chosen.
    const QString path = dialog.chosenBackup();
    const QString question =
        QStringLiteral("Replace all your categories and their links with the backup of %1?\n\n"
                       "Your links as they are now are backed up first: restoring that backup undoes this.")
            .arg(backupnames::shown(QFileInfo(path).fileName()));
    if (platform::ask(question, m_window) != platform::Answer::Yes)
        return;
    // What failed, or what was done, the store tells.
    m_store.restoreBackup(path);
}
