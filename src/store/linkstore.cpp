/*
 * Holds the entries of one category at a time as two parallel lists, links and notes, and moves
 * them between memory and that category's file. The row methods change both lists together and
 * raise m_listDirty; SaveCategory writes the rows and lowers it. A switch of category runs from
 * selectCategory through ListCat_Click, which saves the old rows before LoadCategory replaces
 * them, and stays put when the save fails. Creating, renaming, deleting and putting back
 * categories take a backup first, then keep names, settings and files in step. Trouble is told
 * through failed(), and m_deleteUnfinished blocks further writes once a delete or a put-back
 * stopped halfway.
 */
#include "store/linkstore.h"

#include "platform/filebytes.h"
#include "platform/wholefile.h"
#include "store/categorydeletion.h"
#include "store/categoryputback.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/rowsort.h"
#include "store/settings.h"
#include "store/syncedfolder.h"

#include <QFile>
#include <QScopedValueRollback>

namespace {
const QString kUnstorable = QStringLiteral(
    "A link or note of this category is longer than 65,535 bytes or holds a character outside "
    "Windows-1252, which a category file cannot hold.");
}

LinkStore::LinkStore(const QString &folder, Settings &settings, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_settings(settings)
{
    // The shown note follows the selection, whoever moves it; edits that leave the selection alone
    // call showSelectedNote themselves.
    connect(&m_selection, &QItemSelectionModel::selectionChanged, this, &LinkStore::showSelectedNote);
    watchSyncedFolder();
}

LinkStore::~LinkStore() = default;

// In a synced folder a category's number is only its place in m_categories, and the entry there
// names the file; otherwise the number itself picks the file. A number outside m_categories falls
// back to the numbered file.
QString LinkStore::categoryFile(int category) const
{
    if (m_synced && category >= 0 && category < m_categories.size())
        return categoryfile::path(m_folder, m_categories.at(category).file);
    return categoryfile::path(m_folder, category);
}

void LinkStore::setLinkListIndex(int index)
{
    // Keeps the index at 0 or 1, so swapRoles can simply pass the old one plus one: 1 + 1 = 2
    // becomes 0.
    m_linkListIndex = index & 1;
}

QString LinkStore::link(int row) const
{
    return m_lists[m_linkListIndex].text(row);
}

QString LinkStore::note(int row) const
{
    return m_lists[NoteListIndex()].text(row);
}

int LinkStore::selectedRow() const
{
    // The highlighted row, not the current index: the current index stays
    // on a row that a click below the last row or a Ctrl+click deselected.
    // The list selects one row at most; an invalid index's row is -1.
    return m_selection.selectedRows().value(0).row();
}

void LinkStore::selectRow(int row)
{
    // Any row out of range, -1 included, means no selection. The selection runs over the first
    // list, whichever role that list has.
    if (row < 0 || row >= rowCount())
        m_selection.clear();
    else
        m_selection.setCurrentIndex(m_lists[0].index(row, 0), QItemSelectionModel::ClearAndSelect);
    // Selecting the row that is already selected emits nothing, yet its
    // note may have changed.
    showSelectedNote();
}

void LinkStore::setShownNote(const QString &text)
{
    // Callers set the note freely, often twice for one change; listeners hear only of a text that
    // differs.
    if (m_shownNote == text)
        return;
    m_shownNote = text;
    Q_EMIT shownNoteChanged(text);
}

void LinkStore::showSelectedNote()
{
    // Reads the second list, not the notes: when m_linkListIndex is 1, that list holds the links
    // and the link is what is shown.
    setShownNote(m_lists[1].text(selectedRow()));
}

// Replaces the rows in memory without a look at m_listDirty, so unsaved rows must be saved or
// given up before the call, as ListCat_Click does.
void LinkStore::LoadCategory()
{
    m_categoryFilePath = categoryFile(m_curCat);
    m_keepBeforeSave = false;
    // Taken before the read: a write in between shows as a change later.
    if (m_synced)
        m_loadedStamp = platform::fileStamp(m_categoryFilePath);
    // Emptied first, so that a missing or unopenable file does not leave the bytes of the category
    // loaded before.
    m_loadedBytes.clear();
    QByteArray bytes;
    categoryfile::Index entries;
    QFile file(m_categoryFilePath);
    if (!file.exists()) {
        // A missing file is created empty, and the category is then empty;
        // not while a delete is unfinished, which would move it over another,
        // nor in a synced folder, where it may be on its way.
        if (!m_deleteUnfinished && !m_synced)
            file.open(QIODevice::WriteOnly);
    } else if (!file.open(QIODevice::ReadOnly)) {
        m_keepBeforeSave = true;
        Q_EMIT failed(QStringLiteral("Quillbox could not open %1:\n%2\n\n"
                                     "The category is shown empty. The file stays as it is; before Quillbox "
                                     "saves this category, the file is kept beside it.")
                          .arg(m_categoryFilePath, file.errorString()));
    } else {
        bytes = platform::readToEnd(file);
        if (m_synced)
            m_loadedBytes = bytes;
        entries = categoryfile::index(bytes);
    }
    // The rows stay encoded in the bytes read until something reads them:
    // the view reads only the rows it shows, and a search, a save or a
    // change decodes them all first. The lists change once, each change
    // being a reset the view goes through.
    m_lists[m_linkListIndex].setEncodedRows(bytes, std::move(entries.links));
    m_lists[NoteListIndex()].setEncodedRows(bytes, std::move(entries.notes));
    if (!entries.whole) {
        m_keepBeforeSave = true;
        Q_EMIT failed(QStringLiteral("Quillbox could not read the whole of %1: it is damaged after "
                                     "the first %2 entries, which are shown.\n\n"
                                     "The file stays as it is; before Quillbox saves this category, "
                                     "the file is kept beside it.")
                          .arg(m_categoryFilePath)
                          .arg(rowCount()));
    }
    // Selecting also refreshes the shown note, which would otherwise still belong to the category
    // before. An empty category clears the selection.
    selectRow(rowCount() > 0 ? 0 : -1);
    Q_EMIT UpdateToolbar();
}

void LinkStore::openCategories(int category, int linkListIndex)
{
    QStringList names;
    if (m_synced) {
        names = openNamesFile();
    } else {
        const int count = m_settings.readNbCat();
        for (int n = 0; n < count; ++n)
            names.append(m_settings.categoryName(n));
    }
    setCategoryNames(names);
    if (m_synced)
        namesToSettings();
    // Must be set before the category is loaded: LoadCategory puts links and notes into the lists
    // by this index.
    setLinkListIndex(linkListIndex);
    // No category counts as chosen, so selectCategory does not take the number for the one already
    // selected and skip the load.
    m_selectedCategory = -1;
    // A number past the end falls on the last category: 7 with five categories gives 4. With no
    // names it becomes -1, which selectCategory turns down.
    selectCategory(std::min(category, NbCat() - 1));
    if (m_synced)
        mergeConflictCopies();
}

// Returns true when nothing is left unsaved, which includes having had nothing to save. Every
// failure returns before m_listDirty is lowered, so the rows still count as unsaved and a later
// call tries again.
bool LinkStore::SaveCategory()
{
    if (!m_listDirty)
        return true;
    if (refusedUntilDeleteFinished())
        return false;
    // Worked out anew, since AppendToCategory may have pointed m_categoryFilePath at another
    // category's file.
    m_categoryFilePath = categoryFile(m_curCat);
    const std::optional<rowmerge::Rows> rows = rowsToSave();
    if (!rows)
        return false;
    // Encoded in full before any file is touched: one entry that cannot be stored stops the save
    // while the file is still whole.
    const std::optional<QByteArray> bytes = categoryfile::encode(rows->links, rows->notes);
    if (!bytes) {
        Q_EMIT failed(kUnstorable + QStringLiteral("\nThe file %1 was left as it was.").arg(m_categoryFilePath));
        return false;
    }
    QString error;
    // Has to come before the write, which replaces the only copy of what could not be read.
    if (m_keepBeforeSave && !keepUnreadFile(&error)) {
        Q_EMIT failed(QStringLiteral("Quillbox could not keep a copy of %1, which it could not read whole:\n%2\n\n"
                                     "The file was not saved over; the links are still in Quillbox.")
                          .arg(m_categoryFilePath, error));
        return false;
    }
    backUpFirstChangeOfDay();
    if (!platform::writeWholeFile(m_categoryFilePath, *bytes, &error)) {
        Q_EMIT failed(QStringLiteral("The links could not be saved to %1:\n%2\n\n"
                                     "The file was left as it was; the links are still in Quillbox.")
                          .arg(m_categoryFilePath, error));
        return false;
    }
    if (m_synced) {
        // Stamp and bytes now describe what was just written, so this save is not later taken for
        // a change from elsewhere.
        m_loadedStamp = platform::fileStamp(m_categoryFilePath);
        m_loadedBytes = *bytes;
        // The rows saved can differ from those in the lists; the lists then take them over, so
        // that memory and file agree before the rows count as saved.
        if (rows->links != linkList().stringList() || rows->notes != noteList().stringList()) {
            showRows(*rows, link(selectedRow()));
            Q_EMIT collectionReplaced();
        }
    }
    m_listDirty = false;
    Q_EMIT UpdateToolbar();
    return true;
}

// Failure is an empty name together with an error text, so error must come in empty. An empty name
// without an error means there was nothing to keep, and the save goes on.
bool LinkStore::keepUnreadFile(QString *error)
{
    const QString kept = platform::keepBeside(m_categoryFilePath, QStringLiteral(".damaged"), error);
    if (kept.isEmpty() && !error->isEmpty())
        return false;
    // One copy is enough: later saves of this category overwrite only what was written here.
    m_keepBeforeSave = false;
    if (!kept.isEmpty()) {
        Q_EMIT failed(QStringLiteral("The earlier contents of %1, which Quillbox could not read whole, "
                                     "are kept in %2.")
                          .arg(m_categoryFilePath, kept));
    }
    return true;
}

// True means refused, with the user already told; the caller must then stop before it changes
// anything.
bool LinkStore::refusedUntilDeleteFinished()
{
    if (!m_deleteUnfinished)
        return false;
    Q_EMIT failed(QStringLiteral("Quillbox changes no category until it has been started again and has finished "
                                 "the delete that could not go on. Nothing was changed; the links are still in "
                                 "Quillbox."));
    return true;
}

// Only lowers the flag. The rows stay in the lists until the next load, but a switch of category
// no longer writes them.
void LinkStore::DiscardChanges()
{
    m_listDirty = false;
    Q_EMIT UpdateToolbar();
}

void LinkStore::changed()
{
    m_listDirty = true;
    showSelectedNote();
    Q_EMIT UpdateToolbar();
}

void LinkStore::putAtTop(const QString &link, const QString &note)
{
    putRowsAtTop({link}, {note});
}

void LinkStore::putRowsAtTop(const QStringList &newLinks, const QStringList &newNotes)
{
    putRowsAt(0, newLinks, newNotes);
}

void LinkStore::putRowsAt(int row, const QStringList &newLinks, const QStringList &newNotes)
{
    // row may equal rowCount(), which adds at the end. Lists of unequal length are refused,
    // because a link and its note belong together only by having the same row number.
    if (newLinks.isEmpty() || newLinks.size() != newNotes.size() || row < 0 || row > rowCount())
        return;
    links().insertTexts(row, newLinks);
    notes().insertTexts(row, newNotes);
    selectRow(row);
    changed();
}

void LinkStore::replaceRow(int row, const QString &link, const QString &note)
{
    if (row < 0 || row >= rowCount())
        return;
    links().setText(row, link);
    notes().setText(row, note);
    // The row counts as changed even when both texts are the same as before.
    changed();
}

void LinkStore::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_lists[0].removeText(row);
    m_lists[1].removeText(row);
    // When the last row has gone, row 0 is out of range too and selectRow clears the selection.
    selectRow(0);
    changed();
}

bool LinkStore::sortRows()
{
    // Rows change in place: the selection stays on its row number.
    const bool moved = EntryList::rearrangeTogether(m_lists[0], m_lists[1], rowsort::sortRows);
    // Raised but never lowered here: a sort that moves nothing must not hide earlier unsaved
    // changes.
    if (moved)
        m_listDirty = true;
    showSelectedNote();
    Q_EMIT UpdateToolbar();
    return moved;
}

void LinkStore::setRows(const QStringList &newLinks, const QStringList &newNotes)
{
    if (newLinks.size() != newNotes.size())
        return;
    // Read before the lists are replaced, then selected again by number. With row 4 selected and
    // only three new rows, the selection is cleared.
    const int row = selectedRow();
    if (newLinks != linkList().stringList() || newNotes != noteList().stringList()) {
        links().setStringList(newLinks);
        notes().setStringList(newNotes);
        m_listDirty = true;
    }
    selectRow(row);
    Q_EMIT UpdateToolbar();
}

bool LinkStore::swapRoles()
{
    // The reload would drop unsaved rows; the user has been told.
    if (!SaveCategory())
        return false;
    const int row = selectedRow();
    // The order matters: the save needs the old index to tell links from notes, and the reload
    // needs the new one. The save inside ListCat_Click then finds nothing to do, and the load
    // selects row 0, hence the selectRow after it.
    setLinkListIndex(m_linkListIndex + 1);
    ListCat_Click(m_curCat);
    selectRow(row);
    return true;
}

void LinkStore::setCategoryNames(const QStringList &names)
{
    const QScopedValueRollback guard(m_namesChanging, true);
    m_categoryNames.setStringList(names);
}

void LinkStore::appendCategoryName(const QString &name)
{
    insertCategoryName(m_categoryNames.rowCount(), name);
}

void LinkStore::insertCategoryName(int category, const QString &name)
{
    // Covers both steps, as either may move the index of a view that would answer with
    // selectCategory.
    const QScopedValueRollback guard(m_namesChanging, true);
    m_categoryNames.insertRows(category, 1);
    m_categoryNames.setData(m_categoryNames.index(category), name);
}

void LinkStore::removeCategoryName(int category)
{
    const QScopedValueRollback guard(m_namesChanging, true);
    m_categoryNames.removeRows(category, 1);
}

// Returns the new category's number, or -1 when none was made. In a synced folder the names file
// is written first, so a failed write leaves the names in memory and the settings untouched.
int LinkStore::createCategory(const QString &name)
{
    if (NbCat() >= kMostCategories || refusedUntilDeleteFinished())
        return -1;
    backUpFirstChangeOfDay();
    if (m_synced) {
        namesfile::Categories categories = m_categories;
        categories.append({name, unusedFile()});
        if (!writeNames(categories))
            return -1;
    }
    // Added before the switch, because selectCategory accepts only numbers below NbCat().
    appendCategoryName(name);
    const int category = NbCat() - 1;
    // When the category being left cannot be saved the user has been told;
    // the new category is there all the same, under its own index.
    selectCategory(category);
    m_settings.writeCategoryName(category, name);
    m_settings.writeNbCat(NbCat());
    syncNames();
    return category;
}

void LinkStore::renameCategory(int category, const QString &name)
{
    if (category < 0 || category >= NbCat() || refusedUntilDeleteFinished())
        return;
    backUpFirstChangeOfDay();
    if (m_synced) {
        namesfile::Categories categories = m_categories;
        categories[category].name = name;
        if (!writeNames(categories))
            return;
    }
    m_categoryNames.setData(m_categoryNames.index(category), name);
    m_settings.writeCategoryName(category, name);
    syncNames();
}

void LinkStore::renameCurrentCategory(const QString &name)
{
    renameCategory(m_curCat, name);
}

void LinkStore::syncNames()
{
    // A failed sync is reported but undoes nothing; the caller carries on with the new names in
    // memory.
    if (!m_settings.sync()) {
        Q_EMIT failed(QStringLiteral("Quillbox could not write the category names to its settings file %1.\n\n"
                                     "It writes them with the next change of the settings that can be written; "
                                     "until then they are kept only while Quillbox runs.")
                          .arg(m_settings.fileName()));
    }
}

// Once the delete has begun this returns true, even if it could not be finished. keptIn is filled
// as soon as the backup exists, so it can be set although false is returned.
bool LinkStore::deleteCurrentCategory(QString *keptIn)
{
    const int category = m_curCat;
    // The last category stays: there is always one to show.
    if (NbCat() <= 1 || refusedUntilDeleteFinished())
        return false;
    // Nothing is destroyed without its backup.
    const QString backup = backUp(QStringLiteral("deleting the category \"%1\"").arg(categoryNames().value(category)));
    if (backup.isEmpty())
        return false;
    if (keptIn)
        *keptIn = categoryfile::path(backup, collection().at(category).file);
    if (m_synced)
        return deleteSyncedCategory(category);
    // The delete is noted in the settings before anything else changes; when that fails, names,
    // rows and files are as they were.
    if (!categorydeletion::begin(m_settings, category, NbCat())) {
        Q_EMIT failed(QStringLiteral("The category was not deleted: Quillbox could not write its settings."));
        return false;
    }
    // Its entries, saved or not, are written nowhere.
    m_listDirty = false;
    // Later categories move down one: with three, deleting 1 makes the old 2 the new 1. The rows
    // still in memory must therefore not be saved under the old number, which is why m_listDirty
    // is already down.
    removeCategoryName(category);
    if (!categorydeletion::finish(m_folder, m_settings)) {
        // From here on saves, appends and category changes are refused, and LoadCategory creates
        // no missing file.
        m_deleteUnfinished = true;
        Q_EMIT failed(QStringLiteral("Quillbox could not write its settings file %1, so the category could not be "
                                     "deleted to the end.\n\n"
                                     "Quit Quillbox, free some disk space or make the settings file writable, and "
                                     "start Quillbox again: it finishes the delete first, and every other category "
                                     "keeps its name and its links. Until then Quillbox changes no category.")
                          .arg(m_settings.fileName()));
    }
    // The switch to category 0 runs even when category 0 was the one deleted.
    m_selectedCategory = -1;
    selectCategory(0);
    return true;
}

// category is the place to insert at, from 0 up to NbCat(), the latter putting it at the end. As
// with a delete, true is returned even when the last step has to wait for the next start.
bool LinkStore::putBackCategory(int category, const QString &name, const QString &from)
{
    if (category < 0 || category > NbCat() || NbCat() >= kMostCategories || refusedUntilDeleteFinished())
        return false;
    QString error;
    // Read before anything is saved or moved, so an unreadable source costs nothing.
    const std::optional<QByteArray> bytes = categoryputback::entries(from, &error);
    if (!bytes) {
        Q_EMIT failed(QStringLiteral("The category \"%1\" could not be put back: its entries could not be read "
                                     "from %2:\n%3\n\nNothing was changed.")
                          .arg(name, from, error));
        return false;
    }
    // The files are about to move under the category shown.
    if (!SaveCategory())
        return false;
    backUpFirstChangeOfDay();
    if (m_synced)
        return putBackSyncedCategory(category, name, from, *bytes);
    if (!categoryputback::begin(m_settings, category, NbCat(), name, from)) {
        Q_EMIT failed(QStringLiteral("The category was not put back: Quillbox could not write its settings."));
        return false;
    }
    insertCategoryName(category, name);
    if (!categoryputback::finish(m_folder, m_settings)) {
        m_deleteUnfinished = true;
        Q_EMIT failed(QStringLiteral("Quillbox could not write its settings file %1, so the category could not be "
                                     "put back to the end.\n\n"
                                     "Quit Quillbox, free some disk space or make the settings file writable, and "
                                     "start Quillbox again: it finishes putting the category back first, and every "
                                     "other category keeps its name and its links. Until then Quillbox changes no "
                                     "category.")
                          .arg(m_settings.fileName()));
    }
    // The number may be the one already selected: a category put back at 2 while 2 is shown pushes
    // the shown one to 3, and 2 still has to be loaded.
    m_selectedCategory = -1;
    selectCategory(category);
    return true;
}

// Without a switch, the result says whether the category asked for is the one shown.
bool LinkStore::selectCategory(int category)
{
    // The combo moves its own index while names change; that is no choice.
    if (m_namesChanging || category < 0 || category >= NbCat() || category == m_selectedCategory)
        return category == m_curCat;
    // Set before the signal, so a view that answers it by choosing the same category again returns
    // early instead of starting a second load.
    m_selectedCategory = category;
    Q_EMIT categorySelected(category);
    return ListCat_Click(category);
}

// Writes to the file alone; the rows in memory stay as they are, even if category is the current
// one.
bool LinkStore::AppendToCategory(int category, const QString &link, const QString &note)
{
    m_categoryFilePath = categoryFile(category);
    if (refusedUntilDeleteFinished())
        return false;
    const std::optional<QByteArray> record = categoryfile::encodeRecord(link, note);
    if (!record) {
        Q_EMIT failed(kUnstorable);
        return false;
    }
    backUpFirstChangeOfDay();
    QString error;
    if (platform::appendWhole(m_categoryFilePath, *record, &error))
        return true;
    Q_EMIT failed(QStringLiteral("The link could not be added to %1:\n%2\n\nThe link is still where it was.")
                      .arg(m_categoryFilePath, error));
    return false;
}

// Reloads even when category is already current, which swapRoles relies on, and checks no range;
// selectCategory does that for its callers.
bool LinkStore::ListCat_Click(int category)
{
    if (!SaveCategory()) {
        // Switching now would drop the unsaved entries: stay where we are.
        m_selectedCategory = m_curCat;
        // Moves the view back to the category whose rows are still in memory.
        Q_EMIT categorySelected(m_curCat);
        return false;
    }
    // Must precede LoadCategory, which takes the file to read from m_curCat.
    m_curCat = category;
    m_selectedCategory = category;
    Q_EMIT categorySelected(category);
    LoadCategory();
    return true;
}

void LinkStore::removeInterruptedSaves(const QString &folder)
{
    // Covers the files written here: "Cat12.dat", its kept copies such as "Cat12.dat.damaged" and
    // "Cat12.dat.damaged-2", and the names file.
    platform::removeInterruptedWrites(folder,
                                      QStringLiteral("Cat[0-9]+\\.dat(\\.damaged(-[0-9]+)?)?|Categories\\.txt"));
}
