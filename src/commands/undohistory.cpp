/*
 * Keeps the user's changes as steps on a QUndoStack and runs them backwards or forwards. The
 * recording methods are told of a change, build a step for it and push it through record(); undo
 * and redo both go through run(), which empties the stack when a step fails. Steps hold category
 * and row numbers, so the history is also emptied when the whole collection is replaced.
 */
#include "commands/undohistory.h"

#include "commands/undosteps.h"
#include "store/linkstore.h"
#include "target/menus.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

UndoHistory::UndoHistory(const LinkContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // Steps are built from this copy of the context, so nothing they do through it is recorded as
    // a new change.
    m_context.undo = nullptr;
    connect(&m_context.store, &LinkStore::collectionReplaced, this, &UndoHistory::clear);
}

void UndoHistory::wire(Menus &menus)
{
    // An empty text leaves the bare prefix; with the text Paste the item reads "&Undo Paste".
    const auto follow = [](QAction *item, const QString &prefix, const QString &text) {
        item->setText(text.isEmpty() ? prefix : prefix + u' ' + text);
    };
    connect(menus.mnuUndo, &QAction::triggered, this, &UndoHistory::undo);
    connect(menus.mnuRedo, &QAction::triggered, this, &UndoHistory::redo);
    connect(&m_stack, &QUndoStack::canUndoChanged, menus.mnuUndo, &QAction::setEnabled);
    connect(&m_stack, &QUndoStack::canRedoChanged, menus.mnuRedo, &QAction::setEnabled);
    QAction *undoItem = menus.mnuUndo;
    QAction *redoItem = menus.mnuRedo;
    connect(&m_stack, &QUndoStack::undoTextChanged, undoItem,
            [follow, undoItem](const QString &text) { follow(undoItem, QStringLiteral("&Undo"), text); });
    connect(&m_stack, &QUndoStack::redoTextChanged, redoItem,
            [follow, redoItem](const QString &text) { follow(redoItem, QStringLiteral("&Redo"), text); });
    // The signals report changes only, so the state at the start is set by hand.
    undoItem->setEnabled(m_stack.canUndo());
    redoItem->setEnabled(m_stack.canRedo());
}

void UndoHistory::undo()
{
    run(&QUndoStack::undo);
}

void UndoHistory::redo()
{
    run(&QUndoStack::redo);
}

void UndoHistory::run(void (QUndoStack::*move)())
{
    const int before = m_stack.index();
    {
        const QScopedValueRollback guard(m_running, true);
        (m_stack.*move)();
    }
    if (m_stack.index() == before)
        return;
    // index() counts the steps that are done, so the step just run is at the lower of the two
    // positions: undo from 3 to 2 and redo from 2 to 3 both ran command 2.
    const auto *step = static_cast<const UndoStep *>(m_stack.command(std::min(before, m_stack.index())));
    // The exchange stands first so that the flag is reset even when the step failed too.
    if (std::exchange(m_endAfterRun, false) || step->failed())
        m_stack.clear();
}

void UndoHistory::clear()
{
    // A step that is running cannot be taken away under itself.
    if (m_running)
        m_endAfterRun = true;
    else
        m_stack.clear();
}

int UndoHistory::current() const
{
    return m_context.store.CurCat();
}

void UndoHistory::record(UndoStep *step)
{
    // push() takes ownership, deletes the steps that had been undone and calls redo() on the new
    // one at once, so a step's text and flags are set before this call.
    m_stack.push(step);
}

void UndoHistory::added(int category, const QString &link, const QString &note, bool mirrored)
{
    auto *step = new AddStep(m_context, category, link, note);
    step->setMirrored(mirrored);
    if (m_pasting)
        step->setText(QStringLiteral("Paste"));
    record(step);
}

void UndoHistory::pasting(bool on)
{
    m_pasting = on;
}

void UndoHistory::edited(int row, const QString &oldLink, const QString &oldNote, const QString &link,
                         const QString &note, bool mirrored)
{
    auto *step = new EditStep(m_context, current(), row, oldLink, oldNote, link, note);
    step->setMirrored(mirrored);
    record(step);
}

void UndoHistory::deleted(int row, const QString &link, const QString &note)
{
    record(new DeleteStep(m_context, current(), row, link, note));
}

void UndoHistory::moved(int row, int to, const QString &link, const QString &note)
{
    // current() is still the category the entry left, as moveLinkToCategory does not switch
    // categories.
    record(new MoveStep(m_context, current(), row, to, link, note));
}

void UndoHistory::sorted(const QStringList &oldLinks, const QStringList &oldNotes)
{
    record(new SortStep(m_context, current(), m_context.store.selectedRow(), oldLinks, oldNotes));
}

void UndoHistory::swapped()
{
    record(new SwapStep(m_context, current(), m_context.store.selectedRow()));
}

void UndoHistory::categoryCreated(int category, const QString &name)
{
    record(new CreateCategoryStep(m_context, category, name));
}

void UndoHistory::categoryRenamed(int category, const QString &oldName, const QString &name)
{
    record(new RenameCategoryStep(m_context, category, oldName, name));
}

void UndoHistory::categoryDeleted(int category, const QString &name, const QString &keptIn)
{
    record(new DeleteCategoryStep(m_context, category, name, keptIn));
}
