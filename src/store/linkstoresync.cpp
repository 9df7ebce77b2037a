// The parts of LinkStore for a data folder that keeps a names file, as one
// kept in a synced folder does.

#include "store/linkstore.h"

#include "platform/wholefile.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/conflictcopies.h"
#include "store/settings.h"
#include "store/syncedfolder.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Keeps the store in step with a data folder whose names file lists the categories and which other
// machines may change. A category is known by its file number, not its row, so it can move in the
// list while its file stays. Changes from disk enter through folderChanged(), which takes the
// names first, then the shown category, then the conflict copies; changes made here go through
// writeNames(). Merging is done on rows decoded from file bytes. m_categories, the names shown and
// the settings have to agree after each change, and m_curCat is a row in them.
rowmerge::Rows decoded(const QByteArray &bytes)
{
    categoryfile::Entries entries = categoryfile::decode(bytes);
    return {std::move(entries.links), std::move(entries.notes)};
}

} // namespace

bool LinkStore::openFolder(const QString &folder)
{
    // Saved while the store still points at the old folder; after a failure nothing has been
    // switched.
    if (!SaveCategory())
        return false;
    m_folder = folder;
    m_categories.clear();
    // openNamesFile() reads through m_synced, so the watch is set up before the categories are
    // opened.
    watchSyncedFolder();
    openCategories(0, m_linkListIndex);
    Q_EMIT collectionReplaced();
    return true;
}

void LinkStore::watchSyncedFolder()
{
    // Dropping the old watch first also ends its signals. A folder without a names file leaves
    // m_synced null, which is how the rest of the store tells the two kinds of folder apart.
    m_synced.reset();
    if (SyncedFolder::keepsNames(m_folder)) {
        m_synced = std::make_unique<SyncedFolder>(m_folder);
        connect(m_synced.get(), &SyncedFolder::changed, this, &LinkStore::folderChanged);
    }
}

QStringList LinkStore::openNamesFile()
{
    QString error;
    if (std::optional<namesfile::Categories> read = m_synced->read(&error)) {
        m_categories = std::move(*read);
    } else {
        // The settings still know the names this machine last had.
        namesfile::Categories fromSettings;
        // The settings hold no file numbers, so row n is taken to be file n: two names give the
        // files 0 and 1.
        const int count = m_settings.readNbCat();
        for (int n = 0; n < count; ++n)
            fromSettings.append({m_settings.categoryName(n), n});
        QString keepError;
        const QString kept = platform::keepBeside(namesfile::path(m_folder), QStringLiteral(".damaged"), &keepError);
        // Set before writeNames(), which sets it only on success, so that the names from the
        // settings are shown either way. The file is written again only once the damaged one is
        // kept; otherwise its content would be lost.
        m_categories = fromSettings;
        if (!kept.isEmpty())
            writeNames(fromSettings);
        Q_EMIT failed(QStringLiteral("Quillbox could not read the category names in %1:\n%2\n\n"
                                     "It shows the names its settings hold. %3")
                          .arg(namesfile::path(m_folder), error,
                               kept.isEmpty() ? QStringLiteral("The file stays as it is.")
                                              : QStringLiteral("The file is kept as %1.").arg(kept)));
    }
    QStringList names;
    for (const namesfile::Category &category : std::as_const(m_categories))
        names.append(category.name);
    return names;
}

bool LinkStore::writeNames(const namesfile::Categories &categories)
{
    QString error;
    // m_categories follows only after the file is written, so a failure leaves the two alike. The
    // names shown and the settings are the caller's to update.
    if (!m_synced->write(categories, &error)) {
        Q_EMIT failed(QStringLiteral("Quillbox could not write the category names to %1:\n%2\n\nNothing was changed.")
                          .arg(namesfile::path(m_folder), error));
        return false;
    }
    m_categories = categories;
    return true;
}

void LinkStore::namesToSettings()
{
    // The old count is read before it is overwritten, as it tells which names are surplus: going
    // from five names to three removes names 3 and 4.
    const int before = m_settings.readNbCat();
    const QStringList names = categoryNames();
    for (int n = 0; n < names.size(); ++n)
        m_settings.writeCategoryName(n, names.at(n));
    for (int n = int(names.size()); n < before; ++n)
        m_settings.removeCategoryName(n);
    m_settings.writeNbCat(int(names.size()));
    syncNames();
}

int LinkStore::unusedFile()
{
    // A number must be free in the list and on disk. With 0 and 2 listed and an unlisted file 1 on
    // disk, the result is 3.
    for (int file = 0; file < kMostCategories; ++file) {
        if (namesfile::indexOfFile(m_categories, file) < 0 && !QFileInfo::exists(categoryfile::path(m_folder, file)))
            return file;
    }
    // Every free number has a file no category lists, left by a delete on
    // another machine that has not arrived whole: it is kept aside, not shown.
    const int file = namesfile::freeFile(m_categories);
    QString error;
    conflictcopies::moveAside(m_folder, categoryfile::path(m_folder, file), &error);
    return file;
}

bool LinkStore::deleteSyncedCategory(int category)
{
    // A copy is shortened, so that a failed write leaves m_categories as it was.
    namesfile::Categories categories = m_categories;
    const int file = categories.takeAt(category).file;
    // The names go before the file: a kill between the two leaves a file that no category lists,
    // rather than a listed category whose file is gone.
    if (!writeNames(categories))
        return false;
    // Its entries, saved or not, go with it.
    QFile::remove(categoryfile::path(m_folder, file));
    // Otherwise the switch below would save the deleted category's rows and so bring its file
    // back.
    m_listDirty = false;
    removeCategoryName(category);
    namesToSettings();
    // Category 0 may be the one just deleted, so its number alone would not show a change; -1
    // makes the switch run.
    m_selectedCategory = -1;
    selectCategory(0);
    return true;
}

bool LinkStore::putBackSyncedCategory(int category, const QString &name, const QString &from,
                                      const QByteArray &bytes)
{
    // Its own file number when it is still free, so that the names file is
    // as before the delete. The file first: a kill before the names are
    // written leaves a file no category lists, and the category still deleted.
    const int own = categoryfile::fileNumber(QFileInfo(from).fileName());
    // An own below 0 means that the name of from gives no usable number. Entries kept from file 4
    // go back to file 4, unless a category lists 4 by now or a file of that number exists; then
    // another number is picked.
    const int file = own >= 0 && namesfile::indexOfFile(m_categories, own) < 0
                             && !QFileInfo::exists(categoryfile::path(m_folder, own))
                         ? own
                         : unusedFile();
    const QString path = categoryfile::path(m_folder, file);
    QString error;
    if (!platform::writeWholeFile(path, bytes, &error)) {
        Q_EMIT failed(QStringLiteral("The category \"%1\" could not be put back: %2 could not be written:\n%3\n\n"
                                     "Nothing was changed.")
                          .arg(name, path, error));
        return false;
    }
    namesfile::Categories categories = m_categories;
    // Row and file number are independent: a category may come back at row 1 with file 4, and
    // those behind it move one row on with their files untouched.
    categories.insert(category, {name, file});
    if (!writeNames(categories)) {
        // No category lists the file yet, and left there it would keep its number occupied.
        QFile::remove(path);
        return false;
    }
    insertCategoryName(category, name);
    namesToSettings();
    // The index may be the one selected before the insertion and now mean another category, so the
    // switch is forced.
    m_selectedCategory = -1;
    selectCategory(category);
    return true;
}

void LinkStore::folderChanged()
{
    // The names come first because the file of the shown category is found through m_curCat, which
    // they may move.
    if (m_synced->namesChanged()) {
        takeNamesFromDisk();
        Q_EMIT collectionReplaced();
    }
    // Without a stamp the rows shown stay as they are. A stamp equal to m_loadedStamp belongs to
    // the version last read or written here, so the store's own saves cause no reload.
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(categoryFile(m_curCat));
    // With unsaved changes the change waits for the save, which merges it.
    if (stamp && stamp != m_loadedStamp && !m_listDirty) {
        reloadKeepingSelection();
        Q_EMIT collectionReplaced();
    }
    // Runs on each notice, whether or not names or entries changed, which also gives copies put
    // off earlier their next try.
    mergeConflictCopies();
}

void LinkStore::takeNamesFromDisk()
{
    QString error;
    const std::optional<namesfile::Categories> read = m_synced->read(&error);
    // A names file on its way in, or damaged: the names stay as they are
    // until it is whole, and a start tells of a damaged one.
    if (!read)
        return;
    // Looked up by file number, since rows differ between the lists: row 2 with file 5 here may be
    // row 1 in the list just read.
    const int file = m_categories.value(m_curCat).file;
    const int shown = namesfile::indexOfFile(*read, file);
    // Only unsaved rows need keeping, as they may exist nowhere but in memory. It has to happen
    // before the switch below empties the lists.
    QString kept;
    if (shown < 0 && m_listDirty)
        kept = keepDeletedRows(file);
    // Deleted on another machine: never written again here.
    if (shown < 0)
        m_listDirty = false;
    // Comes after the lookup of file, which needs the old m_categories. It can also shift
    // m_curCat, which is set afresh in both cases below.
    followNames(*read);
    namesToSettings();
    if (shown >= 0) {
        // The same category, wherever the others moved it.
        m_curCat = shown;
        // Set directly instead of through selectCategory(): the entries are still the right ones,
        // and a switch would save and reload them. The signal tells the views the new row.
        m_selectedCategory = m_curCat;
        Q_EMIT categorySelected(m_curCat);
        return;
    }
    m_selectedCategory = -1;
    m_curCat = 0;
    selectCategory(0);
    if (!kept.isEmpty()) {
        Q_EMIT noticed(QStringLiteral("The category shown was deleted on another machine. Its changes that were "
                                      "not saved yet are kept in %1.")
                           .arg(kept));
    }
}

void LinkStore::followNames(const namesfile::Categories &read)
{
    // From the last row up, so that a removal does not shift rows still to be checked.
    for (int row = int(m_categories.size()) - 1; row >= 0; --row) {
        if (namesfile::indexOfFile(read, m_categories.at(row).file) >= 0)
            continue;
        m_categories.removeAt(row);
        removeCategoryName(row);
        // With m_curCat at 3, removing row 1 puts the shown category at row 2. When the shown
        // category itself is removed the number stays, and takeNamesFromDisk() sets it to 0.
        if (row < m_curCat)
            --m_curCat;
    }
    // True when the categories left are the first ones of read, in the same order. Files 0, 2
    // against 0, 2, 5 pass; against 2, 0 or 0, 5, 2 they do not. The size is compared first
    // because std::equal would otherwise run past the end of read.
    const bool samePlaces = m_categories.size() <= read.size()
                            && std::equal(m_categories.cbegin(), m_categories.cend(), read.cbegin(),
                                          [](const namesfile::Category &a, const namesfile::Category &b) {
                                              return a.file == b.file;
                                          });
    if (!samePlaces) {
        // Moved about: nothing short of showing the names afresh.
        m_categories = read;
        QStringList names;
        for (const namesfile::Category &category : read)
            names.append(category.name);
        setCategoryNames(names);
        return;
    }
    // Only names that differ are set, so that the views hear of no other row.
    for (int row = 0; row < m_categories.size(); ++row) {
        if (m_categories.at(row).name != read.at(row).name)
            m_categoryNames.setData(m_categoryNames.index(row), read.at(row).name);
    }
    // Counted before m_categories is replaced: the rows from here on are the new ones to append.
    const qsizetype kept = m_categories.size();
    m_categories = read;
    for (qsizetype row = kept; row < read.size(); ++row)
        appendCategoryName(read.at(row).name);
}

QString LinkStore::keepDeletedRows(int file)
{
    const std::optional<QByteArray> bytes = categoryfile::encode(linkList().stringList(), noteList().stringList());
    const QString folder = conflictcopies::mergedFolder(m_folder);
    // A name already taken is passed over, so rows kept earlier are not written over: after "Cat3
    // deleted elsewhere.dat" comes "Cat3 deleted elsewhere (2).dat".
    QString path = folder + QStringLiteral("/Cat%1 deleted elsewhere.dat").arg(file);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QStringLiteral("/Cat%1 deleted elsewhere (%2).dat").arg(file).arg(n);
    QString error;
    if (bytes && QDir().mkpath(folder) && platform::writeWholeFile(path, *bytes, &error))
        return path;
    Q_EMIT failed(QStringLiteral("The category shown was deleted on another machine, and its unsaved changes could "
                                 "not be kept in %1:\n%2")
                      .arg(path, error));
    return {};
}

void LinkStore::reloadKeepingSelection()
{
    // Link and row are both noted before the switch empties the lists.
    const QString selectedLink = link(selectedRow());
    const int row = selectedRow();
    // Called directly because the index does not change, and selectCategory() runs the switch only
    // for a change. The switch saves first, so this is meant for a category without unsaved
    // changes, as folderChanged() checks.
    ListCat_Click(m_curCat);
    const int found = int(linkList().stringList().indexOf(selectedLink));
    // The first row with the same link is taken. If the link is gone, the old row number is used,
    // cut to the last row: row 7 in a list now five long gives 4, and an empty list gives -1.
    selectRow(found >= 0 ? found : std::min(row, rowCount() - 1));
}

void LinkStore::showRows(const rowmerge::Rows &rows, const QString &selectedLink)
{
    // Both lists are replaced before a row is selected, so that the row means the same entry in
    // each.
    links().setStringList(rows.links);
    notes().setStringList(rows.notes);
    // An empty link is not searched for, as it would match the first entry that has none.
    const int found = selectedLink.isEmpty() ? -1 : int(rows.links.indexOf(selectedLink));
    selectRow(found >= 0 ? found : (rowCount() > 0 ? 0 : -1));
    changed();
}

std::optional<rowmerge::Rows> LinkStore::rowsToSave()
{
    rowmerge::Rows ours{linkList().stringList(), noteList().stringList()};
    // Equal stamps mean that the file is still the one last read or written here, so the rows in
    // memory may replace it without a merge.
    if (!m_synced || platform::fileStamp(m_categoryFilePath) == m_loadedStamp)
        return ours;
    QString error;
    const std::optional<QByteArray> theirs = platform::readWholeFile(m_categoryFilePath, &error);
    if (!theirs) {
        Q_EMIT failed(QStringLiteral("%1 changed on disk, and Quillbox could not read it to merge it with the "
                                     "changes here:\n%2\n\nThe file was left as it was; the links are still in "
                                     "Quillbox.")
                          .arg(m_categoryFilePath, error));
        return std::nullopt;
    }
    // decoded() passes on only the rows, so whether the file was read whole is asked here. What
    // could not be decoded takes no part in the merge, and the flag has the file's bytes kept
    // before the save writes over them.
    if (!categoryfile::decode(*theirs).whole)
        m_keepBeforeSave = true;
    // The bytes last loaded are the base both sides started from. Without them a row added on one
    // side could not be told from a row removed on the other.
    return rowmerge::merge(decoded(m_loadedBytes), ours, decoded(*theirs));
}

void LinkStore::mergeConflictCopies()
{
    // While the files stand between old and new indices, the number in a copy's name may mean
    // another category.
    if (m_deleteUnfinished)
        return;
    QStringList mergedInto;
    qsizetype added = 0;
    // One backup serves the whole pass. It is made when the first copy of a listed category turns
    // up, so a pass with nothing to merge makes none.
    bool backedUp = false;
    for (const conflictcopies::Copy &copy : conflictcopies::find(m_folder)) {
        const int category = namesfile::indexOfFile(m_categories, copy.category);
        // A copy of a category no longer listed waits: its names may be on
        // their way.
        if (category < 0)
            continue;
        // The copies wait for a later try when no backup could be made.
        if (!backedUp && !(backedUp = backUpBefore(QStringLiteral("merging the copies a sync engine left"))))
            return;
        const QString name = m_categories.at(category).name;
        QString error;
        const std::optional<QByteArray> copyBytes = platform::readWholeFile(copy.path, &error);
        // A copy that cannot be read now stays where it is for a later pass.
        if (!copyBytes)
            continue;
        // The shown category is merged in memory, so that its unsaved changes take part and the
        // lists show the result. Writing its file alone would leave the lists behind.
        if (category == m_curCat) {
            const rowmerge::Rows ours{linkList().stringList(), noteList().stringList()};
            // No base is known for a copy, so rows are only added: an entry deleted here but still
            // in the copy comes back.
            const rowmerge::Rows merged = rowmerge::withMissing(ours, decoded(*copyBytes));
            if (merged != ours) {
                added += merged.links.size() - ours.links.size();
                showRows(merged, link(selectedRow()));
                if (!SaveCategory())
                    return;
            }
        } else {
            // A category that is not shown has no rows in memory, so it is read, merged and
            // written on disk alone.
            const QString path = categoryFile(category);
            const std::optional<QByteArray> bytes = platform::readWholeFile(path, &error);
            if (!bytes)
                continue;
            const rowmerge::Rows kept = decoded(*bytes);
            const rowmerge::Rows merged = rowmerge::withMissing(kept, decoded(*copyBytes));
            // With nothing new in the copy the file is not written, but the copy is still moved
            // aside below.
            if (merged != kept) {
                const std::optional<QByteArray> mergedBytes = categoryfile::encode(merged.links, merged.notes);
                if (!mergedBytes || !platform::writeWholeFile(path, *mergedBytes, &error)) {
                    Q_EMIT failed(QStringLiteral("Quillbox could not merge %1 into %2:\n%3\n\nBoth files are as they "
                                                 "were.")
                                      .arg(copy.path, path, error));
                    continue;
                }
                added += merged.links.size() - kept.links.size();
            }
        }
        // Moved only after the merge is on disk. A kill in between leaves the copy to be merged
        // once more, with nothing left to add.
        if (conflictcopies::moveAside(m_folder, copy.path, &error).isEmpty()) {
            Q_EMIT failed(QStringLiteral("Quillbox merged %1 but could not move it into %2:\n%3")
                              .arg(copy.path, conflictcopies::mergedFolder(m_folder), error));
        }
        // Several copies of one category name it once in the notice.
        if (!mergedInto.contains(name))
            mergedInto.append(name);
    }
    // Copies that were all passed over change nothing, so nobody is told.
    if (mergedInto.isEmpty())
        return;
    Q_EMIT collectionReplaced();
    const QString what = added == 1 ? QStringLiteral("1 entry that was only in the copies was added")
                                    : QStringLiteral("%1 entries that were only in the copies were added").arg(added);
    Q_EMIT noticed(QStringLiteral("The sync engine left copies of %1 after a conflict between machines. Quillbox "
                                  "merged them: %2. The copies are kept in %3.")
                       .arg(mergedInto.join(QStringLiteral(", ")), what, conflictcopies::mergedFolder(m_folder)));
}
