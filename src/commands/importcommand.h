#pragma once

#include <QObject>

class LinkStore;
class Settings;
class QWidget;

// "&Import from Html..." with its file dialog, the dialog that chooses a
// category for the folders that find none, the progress and the summary.
// The import has no cancel button: each category is saved whole as it is
// filled, and the import runs to its end (a page of 10,000 bookmarks in
// well under a second), while the windows keep painting.
class ImportCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportCommand)

public:
    ImportCommand(LinkStore &store, Settings &settings, QWidget *window, QObject *parent = nullptr);

    // Imports the page at path and tells the user what came of it.
    void importFile(const QString &path);

public Q_SLOTS:
    // Asks for a page, starting in the folder of the last one.
    void mnuImport_Click();

Q_SIGNALS:
    // Entries or categories were imported (some, when it stopped part-way).
    void imported();

private:
    LinkStore &m_store;
    Settings &m_settings;
    QWidget *m_window;
};
