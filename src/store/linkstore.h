#pragma once

#include "platform/filestamp.h"
#include "store/entrylist.h"
#include "store/namesfile.h"
#include "store/readonlylist.h"
#include "store/rowmerge.h"

#include <QDateTime>
#include <QItemSelectionModel>
#include <QObject>
#include <QString>
#include <QStringListModel>

#include <functional>
#include <memory>
#include <optional>

class Settings;
class SyncedFolder;

// The entries of the current category in memory, and the moves between them
// and the category files. Liste(0) is the visible list, Liste(1) the hidden
// one; LinkListIndex and NoteListIndex say which holds links and which notes.
// The category combo ListCat is a view over categoryList(). The store is the
// only writer of the entries, the category names and its flags: everyone
// else reads them, and changes them through its operations. The names go
// to the settings the store is given, and come from them at the start.
//
// A data folder that holds a names file (one kept in a synced folder, see
// namesfile.h) has its names from that file, and the settings follow it;
// the store then watches the folder: a change on disk to the shown category
// is shown, or merged into its unsaved changes when it saves, and the
// conflict copies sync engines leave are merged into their categories.
class LinkStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkStore)

public:
    // settings outlives the store.
    LinkStore(const QString &folder, Settings &settings, QObject *parent = nullptr);
    ~LinkStore() override;

    const EntryList &Liste(int index) const { return m_lists[index]; }
    const EntryList &linkList() const { return m_lists[m_linkListIndex]; }
    const EntryList &noteList() const { return m_lists[NoteListIndex()]; }
    // Liste(0) and the category names as their views show them; neither
    // takes an edit from a view.
    QAbstractItemModel &visibleList() { return m_lists[0]; }
    QAbstractItemModel &categoryList() { return m_categoryList; }
    QItemSelectionModel &selection() { return m_selection; }
    QStringList categoryNames() const { return m_categoryNames.stringList(); }

    int LinkListIndex() const { return m_linkListIndex; }
    int NoteListIndex() const { return (m_linkListIndex + 1) & 1; }
    int CurCat() const { return m_curCat; }
    int NbCat() const { return m_categoryNames.rowCount(); }
    bool ListDirty() const { return m_listDirty; }
    QString CategoryFilePath() const { return m_categoryFilePath; }

    QString folder() const { return m_folder; }
    QString categoryFile(int category) const;
    // Whether the names come from a names file in the data folder.
    bool keepsNamesFile() const { return m_synced != nullptr; }

    int rowCount() const { return m_lists[0].rowCount(); }
    QString link(int row) const;
    QString note(int row) const;

    // The selected row of Liste(0); -1 when none.
    int selectedRow() const;
    void selectRow(int row);

    // What the note box Text1 shows.
    QString shownNote() const { return m_shownNote; }

    // Saves the shown category, then keeps the collection in folder from
    // now on and shows its first category; false (the user told, nothing
    // changed) when the save failed.
    bool openFolder(const QString &folder);
    // The start: the categories the settings name, the links in
    // Liste(linkListIndex), and category selected through the category
    // switch, which runs even when category is selected already.
    void openCategories(int category, int linkListIndex);
    // False when the file could not be written; the user has been told and
    // ListDirty stays True.
    bool SaveCategory();
    // The current category's unsaved changes are given up: nothing is written.
    void DiscardChanges();

    // The changes to the entries of the current category. Each keeps both
    // lists in step, marks the category unsaved, shows the selected row's
    // note and redraws the toolbar.
    // A new entry at row 0, selected.
    void putAtTop(const QString &link, const QString &note);
    // New entries at rows 0, 1, ... in their order, above the others; row 0
    // selected. As many notes as links.
    void putRowsAtTop(const QStringList &links, const QStringList &notes);
    // The same at row, row selected; row may be rowCount(), below the last.
    void putRowsAt(int row, const QStringList &links, const QStringList &notes);
    void replaceRow(int row, const QString &link, const QString &note);
    // The top row, not the neighbour, becomes the selection.
    void removeRow(int row);
    // The rows in ascending order of Liste(0)'s texts. Unsaved only when an
    // entry moved; the selection stays on the same row number. True when
    // an entry moved.
    bool sortRows();
    // Every row replaced by these, in their order, as many notes as links;
    // the selection stays on the same row number. Unsaved only when a row
    // changed.
    void setRows(const QStringList &links, const QStringList &notes);
    // Saves, exchanges the roles of the two lists and reloads the category,
    // keeping the selected row number; false (nothing changed) when the
    // save failed.
    bool swapRoles();

    // Category management. Names go to the settings at once.
    // A new last category, selected at once (the switch saves the category
    // being left); its index, -1 when refused: there are kMostCategories
    // already, or a delete waits for the next start.
    int createCategory(const QString &name);
    // Refused, the user told, while a delete waits for the next start.
    void renameCategory(int category, const QString &name);
    void renameCurrentCategory(const QString &name);
    // The current category goes, its unsaved changes with it; the categories
    // behind it move one index down, files and names alike, and category 0
    // is selected. False, with nothing changed, when it is the only one, or
    // (the user told) when the settings cannot be written: the delete could
    // not be finished after a kill without its record there. When the
    // settings cannot be written part-way, the delete stops where the next
    // start finishes it, the user is told, and until then no category file,
    // no category name and no missing file is written.
    // keptIn, when given, gets the file of the backup made before the
    // delete that holds the category's entries as they were saved.
    bool deleteCurrentCategory(QString *keptIn = nullptr);
    // A deleted category back at index category, named name, its entries
    // copied from the file from (such as the one a delete kept its entries
    // in); the categories from that index on move one up, files and names,
    // and it is selected. Journaled as a delete is (categoryputback.h): a
    // kill leaves it for the next start to finish. False, the user told and
    // nothing changed, when from cannot be read, there is no room, the
    // category being left cannot be saved or the settings cannot be
    // written; when they cannot be written part-way, it stops where the next
    // start finishes it and, as after such a delete, no category changes
    // until then.
    bool putBackCategory(int category, const QString &name, const QString &from);
    // Sets the selected index of ListCat, from code or from the combo:
    // the category switch runs once for each change.
    // True when category is the current one afterwards.
    bool selectCategory(int category);
    // False when the record could not be written; the file is as it was.
    bool AppendToCategory(int category, const QString &link, const QString &note);

    // Backups (linkstorebackup.cpp, see backupkeeping.h): the day's first
    // change backs the collection up first, as it is on disk.
    // What backups are dated by; the system's clock unless set.
    void setClock(std::function<QDateTime()> clock);
    // Backs the collection up before what (named for the user) may destroy
    // part of it. False, the user told, when no backup could be made: what
    // was to happen must not.
    bool backUpBefore(const QString &what);
    // Backs up the collection, saved first, then replaces it by the backup
    // at path (files and names) and shows its first category. False, the
    // user told and the collection as it was, when the backup is damaged or
    // a step failed.
    bool restoreBackup(const QString &path);

    // Removes from folder what saves of category files left behind when a
    // kill interrupted them. Only the running copy may do this.
    static void removeInterruptedSaves(const QString &folder);

Q_SIGNALS:
    // Something the user must know failed: what, where, and what was kept.
    void failed(const QString &message);
    // Something the user should know the store did on its own: what, where.
    void noticed(const QString &message);
    // The toolbar redraws its buttons from the lists and ListDirty.
    void UpdateToolbar();
    void shownNoteChanged(const QString &text);
    // ListCat's selected index is now category.
    void categorySelected(int category);
    // The categories or the shown entries are no longer those this copy
    // last changed: another data folder, a restore, or a change that came
    // through the synced folder.
    void collectionReplaced();

private:
    // Which list holds the links.
    void setLinkListIndex(int index);
    // Reads the current category's file into the emptied lists.
    void LoadCategory();
    // The category combo's selection changed to category. Saves, empties the
    // lists and loads it; false (and nothing switched) when the save failed.
    // Setting the combo's selection from code runs the same switch.
    bool ListCat_Click(int category);
    // The category names, row n of ListCat being category n; the settings
    // are left as they are.
    void setCategoryNames(const QStringList &names);
    void appendCategoryName(const QString &name);
    void insertCategoryName(int category, const QString &name);
    // The names behind it move one index down.
    void removeCategoryName(int category);
    void showSelectedNote();
    void setShownNote(const QString &text);
    EntryList &links() { return m_lists[m_linkListIndex]; }
    EntryList &notes() { return m_lists[NoteListIndex()]; }
    // Keeps the current file beside it before it is first saved over; false,
    // with the reason in error, when it could not be kept.
    bool keepUnreadFile(QString *error);
    void changed();
    // Writes the settings after a change of the names; the user is told when
    // they could not be written.
    void syncNames();
    // True, the user told, while a category delete waits for the next start.
    bool refusedUntilDeleteFinished();

    // Backups (linkstorebackup.cpp).
    // The categories as a backup lists them, each with its file.
    namesfile::Categories collection() const;
    // The backup's path; empty, the user told, when it could not be made.
    QString backUp(const QString &what);
    // A failure is logged only: the change goes on.
    void backUpFirstChangeOfDay();
    // The files of restored that no category of before lists but that are
    // there (left by a delete on another machine that has not arrived
    // whole) are kept aside, not written over; false, the user told, when
    // one could not be.
    bool keepAsideFilesInTheWay(const QString &backup, const namesfile::Categories &before,
                                const namesfile::Categories &restored);
    // After a restore failed part-way: the files of before written again
    // from the backup at present, and the files only restored lists
    // removed. False, with the reason in error, when that failed.
    bool putBack(const QString &present, const namesfile::Categories &before,
                 const namesfile::Categories &restored, QString *error);

    // With a names file (linkstoresync.cpp).
    // Watches the folder when it keeps a names file, and only then.
    void watchSyncedFolder();
    // The names from the file; a file that cannot be read is kept beside
    // and written again from the settings, the user told.
    QStringList openNamesFile();
    // The names file written, and categories taken as the files of the
    // categories; false, the user told and nothing changed, when the file
    // could not be written.
    bool writeNames(const namesfile::Categories &categories);
    // The settings' names and count written from the names shown.
    void namesToSettings();
    // A file number for a new category that no other category uses, with no
    // file of that number in the way.
    int unusedFile();
    bool deleteSyncedCategory(int category);
    // bytes: those of from, whose file number it takes back when free.
    bool putBackSyncedCategory(int category, const QString &name, const QString &from, const QByteArray &bytes);
    void folderChanged();
    void takeNamesFromDisk();
    // The names shown follow read with the least change: the rows of
    // categories gone removed, names changed in place, new ones added at
    // the end; so that the combos and the open dialogs keep their choice.
    void followNames(const namesfile::Categories &read);
    void reloadKeepingSelection();
    // Rows of the current category become rows, the row with selectedLink
    // selected, unsaved.
    void showRows(const rowmerge::Rows &rows, const QString &selectedLink);
    // The rows to save: ours, merged with the file when it changed on disk
    // since it was read. std::nullopt, the user told, when that file cannot
    // be read.
    std::optional<rowmerge::Rows> rowsToSave();
    void mergeConflictCopies();
    // Keeps rows of a category deleted on another machine in the merged
    // folder; the path, or empty with the user told.
    QString keepDeletedRows(int file);

    QString m_folder;
    Settings &m_settings;
    int m_linkListIndex = 0;
    int m_curCat = 0;
    bool m_listDirty = false;
    QString m_categoryFilePath;
    EntryList m_lists[2];
    QItemSelectionModel m_selection{&m_lists[0]};
    QStringListModel m_categoryNames;
    ReadOnlyList m_categoryList{&m_categoryNames};
    QString m_shownNote;
    // The current category's file was not read whole: its bytes are kept
    // beside it before the first save over it.
    bool m_keepBeforeSave = false;
    // ListCat's selected index; -1 before the first category is selected.
    int m_selectedCategory = -1;
    bool m_namesChanging = false;
    // A category delete stopped part-way: the files stand between the old
    // indices and the new ones until the next start finishes it.
    bool m_deleteUnfinished = false;

    // Only with a names file: the watch on the folder, each category's file
    // number, and the current category's file as last read or written here.
    std::unique_ptr<SyncedFolder> m_synced;
    namesfile::Categories m_categories;
    std::optional<platform::FileStamp> m_loadedStamp;
    QByteArray m_loadedBytes;

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};
