#pragma once

#include <QObject>
#include <QString>

class LinkStore;
class QWidget;

// "&Data Folder...": where the collection lives, such as a folder that a
// file-sync engine keeps alike on several machines. A folder that holds no
// collection gets a copy of this one (every category file and the names),
// read back before anything switches; a folder that holds one is used once
// the user agrees, and the collection shown now stays where it is.
class DataFolderCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataFolderCommand)

public:
    DataFolderCommand(LinkStore &store, QWidget *window, QObject *parent = nullptr);

    // Everything after the folder dialog: the question or the copy, then
    // chosen(). Nothing happens (the user told why) when the copy fails or
    // the user declines.
    void takeFolder(const QString &folder);

Q_SIGNALS:
    // The collection is to be kept in folder from now on; it holds one.
    void chosen(const QString &folder);

public Q_SLOTS:
    void mnuDataFolder_Click();

private:
    LinkStore &m_store;
    QWidget *m_window;
};
