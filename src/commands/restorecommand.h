#pragma once

#include <QObject>

class LinkStore;
class QWidget;

// "&Restore from Backup...": the backups to look through, then, once the
// user has chosen one and agreed, the whole collection replaced by it. The
// store backs up the collection as it is first, so a restore is undone by
// restoring that backup.
class RestoreCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreCommand)

public:
    RestoreCommand(LinkStore &store, QWidget *window, QObject *parent = nullptr);

public Q_SLOTS:
    void mnuRestore_Click();

private:
    LinkStore &m_store;
    QWidget *m_window;
};
