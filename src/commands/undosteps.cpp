/*
 * Takes back and repeats single changes to the collection. The undo stack calls undo() or redo(),
 * which run the step's revert() or apply() and keep the outcome for failed(). Steps work on the
 * category the store shows, so show() comes before rows are read or written, and an entry or name
 * that is to be replaced or removed is first compared with the one the step remembers. Categories
 * and rows are remembered by index, which holds only while steps are undone and redone in stack
 * order.
 */
#include "commands/undosteps.h"

#include "commands/categorycommands.h"
#include "store/linkstore.h"

#include <algorithm>
#include <utility>

// The mirror option is read here once, so switching it later does not change how this step treats
// the shortcuts.
UndoStep::UndoStep(const LinkContext &context, const QString &what)
    : QUndoCommand(what)
    , m_context(context)
    , m_mirrored(context.favoritesOn())
{
}

void UndoStep::undo()
{
    m_failed = !revert();
}

void UndoStep::redo()
{
    // The flag is cleared by the first redo, the one push() runs. Without this an entry just added
    // would be added a second time.
    if (std::exchange(m_made, false))
        return;
    m_failed = !apply();
}

bool UndoStep::show(int category) const
{
    return m_context.store.selectCategory(category);
}

bool UndoStep::removeEntry(int row, const QString &link, const QString &note) const
{
    LinkStore &store = m_context.store;
    // The bounds are tested first, since link() and note() are asked for that row.
    if (row < 0 || row >= store.rowCount() || store.link(row) != link || store.note(row) != note)
        return false;
    store.removeRow(row);
    // The following entry has moved up into row, so the index stays, except at the end: removing
    // row 4 of 5 leaves 4 rows and selects min(4, 3) = 3. Removing the only row gives -1.
    store.selectRow(std::min(row, store.rowCount() - 1));
    return true;
}

bool UndoStep::putEntry(int category, int row, const QString &link, const QString &note) const
{
    LinkStore &store = m_context.store;
    // A row equal to rowCount() is allowed and appends: the last of 5 entries, deleted from row 4,
    // goes back at row 4 when 4 remain.
    if (!show(category) || row > store.rowCount())
        return false;
    store.putRowsAt(row, {link}, {note});
    if (m_mirrored)
        m_context.WriteFavorite(link, note, category);
    return true;
}

void UndoStep::deleteShortcut(int category, const QString &note) const
{
    if (m_mirrored)
        m_context.DeleteFavorites(m_context.categoryName(category), note);
}

AddStep::AddStep(const LinkContext &context, int category, const QString &link, const QString &note)
    : UndoStep(context, QStringLiteral("Add"))
    , m_category(category)
    , m_link(link)
    , m_note(note)
{
}

bool AddStep::revert()
{
    // Row 0 is right although later entries went above this one: their steps have been undone
    // before this one runs.
    if (!show(m_category) || !removeEntry(0, m_link, m_note))
        return false;
    deleteShortcut(m_category, m_note);
    return true;
}

bool AddStep::apply()
{
    return putEntry(m_category, 0, m_link, m_note);
}

EditStep::EditStep(const LinkContext &context, int category, int row, const QString &oldLink,
                   const QString &oldNote, const QString &link, const QString &note)
    : UndoStep(context, QStringLiteral("Edit"))
    , m_category(category)
    , m_row(row)
    , m_oldLink(oldLink)
    , m_oldNote(oldNote)
    , m_link(link)
    , m_note(note)
{
}

// Both directions of an edit: the row must still hold the "from" texts, and then takes the others.
bool EditStep::replace(const QString &fromLink, const QString &fromNote, const QString &link,
                       const QString &note) const
{
    LinkStore &store = m_context.store;
    if (!show(m_category) || m_row >= store.rowCount() || store.link(m_row) != fromLink
        || store.note(m_row) != fromNote)
        return false;
    // The old shortcut goes before the new one is written. When only the link changed, both have
    // the same note, and deleting afterwards would aim at the shortcut just written.
    deleteShortcut(m_category, fromNote);
    store.replaceRow(m_row, link, note);
    if (m_mirrored)
        m_context.WriteFavorite(link, note, m_category);
    store.selectRow(m_row);
    return true;
}

bool EditStep::revert()
{
    return replace(m_link, m_note, m_oldLink, m_oldNote);
}

bool EditStep::apply()
{
    return replace(m_oldLink, m_oldNote, m_link, m_note);
}

DeleteStep::DeleteStep(const LinkContext &context, int category, int row, const QString &link, const QString &note)
    : UndoStep(context, QStringLiteral("Delete"))
    , m_category(category)
    , m_row(row)
    , m_link(link)
    , m_note(note)
{
}

bool DeleteStep::revert()
{
    return putEntry(m_category, m_row, m_link, m_note);
}

bool DeleteStep::apply()
{
    // removeEntry() looks at the shown category only, so show() must succeed first. The shortcut
    // is left alone unless the entry was really found and removed.
    if (!show(m_category) || !removeEntry(m_row, m_link, m_note))
        return false;
    deleteShortcut(m_category, m_note);
    return true;
}

MoveStep::MoveStep(const LinkContext &context, int from, int row, int to, const QString &link, const QString &note)
    : UndoStep(context, QStringLiteral("Move"))
    , m_from(from)
    , m_row(row)
    , m_to(to)
    , m_link(link)
    , m_note(note)
{
}

// The entry is looked for at row 0 because apply() puts it there. putEntry() then shows the source
// category itself, so the undo ends there.
bool MoveStep::revert()
{
    // Out of the category it went to, then back at its row.
    if (!show(m_to) || !removeEntry(0, m_link, m_note))
        return false;
    deleteShortcut(m_to, m_note);
    return putEntry(m_from, m_row, m_link, m_note);
}

bool MoveStep::apply()
{
    if (!show(m_from) || !removeEntry(m_row, m_link, m_note))
        return false;
    deleteShortcut(m_from, m_note);
    return putEntry(m_to, 0, m_link, m_note);
}

SortStep::SortStep(const LinkContext &context, int category, int row, const QStringList &oldLinks,
                   const QStringList &oldNotes)
    : UndoStep(context, QStringLiteral("Sort"))
    , m_category(category)
    , m_row(row)
    , m_oldLinks(oldLinks)
    , m_oldNotes(oldNotes)
{
}

bool SortStep::revert()
{
    LinkStore &store = m_context.store;
    // The saved lists replace all rows at once, so a different number of rows means that entries
    // came or went since, and writing the lists would lose or revive them.
    if (!show(m_category) || store.rowCount() != m_oldLinks.size())
        return false;
    store.setRows(m_oldLinks, m_oldNotes);
    store.selectRow(m_row);
    return true;
}

bool SortStep::apply()
{
    LinkStore &store = m_context.store;
    if (!show(m_category))
        return false;
    // Only the old order is stored. The new one is made again by sorting the same rows.
    store.sortRows();
    store.selectRow(m_row);
    return true;
}

SwapStep::SwapStep(const LinkContext &context, int category, int row)
    : UndoStep(context, QStringLiteral("Swap"))
    , m_category(category)
    , m_row(row)
{
}

bool SwapStep::apply()
{
    LinkStore &store = m_context.store;
    if (!show(m_category) || !store.swapRoles())
        return false;
    store.selectRow(m_row);
    return true;
}

CreateCategoryStep::CreateCategoryStep(const LinkContext &context, int category, const QString &name)
    : UndoStep(context, QStringLiteral("Create Category"))
    , m_category(category)
    , m_name(name)
{
}

bool CreateCategoryStep::revert()
{
    LinkStore &store = m_context.store;
    // Every later change is undone already: it is the last one, and empty.
    if (m_category != store.NbCat() - 1 || !show(m_category))
        return false;
    return CategoryCommands::deleteCurrent(m_context);
}

bool CreateCategoryStep::apply()
{
    // The category must come back at its old index, since steps further up the stack refer to it
    // by that number.
    return m_context.store.createCategory(m_name) == m_category;
}

RenameCategoryStep::RenameCategoryStep(const LinkContext &context, int category, const QString &oldName,
                                       const QString &name)
    : UndoStep(context, QStringLiteral("Rename Category"))
    , m_category(category)
    , m_oldName(oldName)
    , m_name(name)
{
}

bool RenameCategoryStep::rename(const QString &from, const QString &to) const
{
    LinkStore &store = m_context.store;
    // The name is compared before show(), so a mismatch leaves the shown category as it is.
    if (m_context.categoryName(m_category) != from || !show(m_category))
        return false;
    if (m_mirrored)
        m_context.RenameFavoritesFolder(from, to);
    store.renameCurrentCategory(to);
    // The name is read back, so a rename the store did not take over exactly counts as failed.
    return m_context.categoryName(m_category) == to;
}

bool RenameCategoryStep::revert()
{
    return rename(m_name, m_oldName);
}

bool RenameCategoryStep::apply()
{
    return rename(m_oldName, m_name);
}

DeleteCategoryStep::DeleteCategoryStep(const LinkContext &context, int category, const QString &name,
                                       const QString &keptIn)
    : UndoStep(context, QStringLiteral("Delete Category"))
    , m_category(category)
    , m_name(name)
    , m_keptIn(keptIn)
{
}

bool DeleteCategoryStep::revert()
{
    LinkStore &store = m_context.store;
    // The loop below reads the store's current rows, so it relies on the category put back being
    // the one shown.
    if (!store.putBackCategory(m_category, m_name, m_keptIn))
        return false;
    // After the files and names, as creating and adding write them.
    if (m_mirrored) {
        for (int row = 0; row < store.rowCount(); ++row)
            m_context.WriteFavorite(store.link(row), store.note(row), m_category);
    }
    return true;
}

bool DeleteCategoryStep::apply()
{
    // Index and name must both match, or another category that now has this index would be
    // deleted. Passing m_keptIn on lets the next undo read the backup made by this redo.
    if (m_context.categoryName(m_category) != m_name || !show(m_category))
        return false;
    // A backup of its own this time: the category is whole again as it was.
    return CategoryCommands::deleteCurrent(m_context, &m_keptIn);
}
