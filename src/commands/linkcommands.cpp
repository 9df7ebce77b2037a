/*
 * Carries out the Links/Notes commands on the selected row and takes in links from outside. Add,
 * paste and edit open a Comment dialog and leave the storing to it; delete, move, swap and sort
 * change the store themselves and then report to the undo recorder, when there is one. openAdd
 * shows that dialog without blocking, while addNow does without it: it waits for the kept-links
 * index, if there is one, and then lets storeNow check and save.
 */
#include "commands/linkcommands.h"

#include "commands/clipboardentry.h"
#include "commands/linksmenu.h"
#include "desktop/clipboard.h"
#include "editing/linknotedialog.h"
#include "editing/storabletext.h"
#include "editing/undorecorder.h"
#include "store/keptlinks.h"
#include "store/linkstore.h"
#include "target/menus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <utility>

// The context is copied, so moveLinkToCategory can take the recorder out of this copy without
// changing the caller's.
LinkCommands::LinkCommands(const LinkContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void LinkCommands::wire(Menus &menus)
{
    Menus::wire(menus.mnuLinksAdd, this, &LinkCommands::mnuLinksAdd_Click);
    Menus::wire(menus.mnuManualAdd, this, &LinkCommands::mnuLinksAdd_Click);
    Menus::wire(menus.mnuLinksPaste, this, &LinkCommands::mnuLinksPaste_Click);
    Menus::wire(menus.mnuLinksSwap, this, &LinkCommands::mnuLinksSwap_Click);
    Menus::wire(menus.mnuLinksSort, this, &LinkCommands::mnuLinksSort_Click);
    Menus::wire(menus.mnuLinksEdit, this, &LinkCommands::mnuLinksEdit_Click);
    Menus::wire(menus.mnuLinksCopy, this, &LinkCommands::mnuLinksCopy_Click);
    Menus::wire(menus.mnuLinksDelete, this, &LinkCommands::mnuLinksDelete_Click);
    for (int i = 0; i < static_cast<int>(menus.mnuListCat.size()); ++i) {
        connect(menus.mnuListCat[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { moveLinkToCategory(i); });
    }
    // menus is held by reference and read each time the menu opens, so it must live as long as
    // this connection.
    connect(menus.MenuLinks, &QMenu::aboutToShow, this,
            [this, &menus] { linksmenu::MenuLinks_Click(menus, m_context); });
}

QString LinkCommands::currentCategoryName() const
{
    return m_context.categoryName(m_context.store.CurCat());
}

void LinkCommands::mnuLinksAdd_Click()
{
    Comment dialog(m_context, true);
    dialog.exec();
}

void LinkCommands::mnuLinksPaste_Click()
{
    const clipboardentry::Entry entry = clipboardentry::fromText(platform::clipboardText());
    Comment dialog(m_context, true);
    dialog.Link->setText(entry.link);
    dialog.setNote(entry.note);
    // While this is on, the recorder names an added entry a paste. It goes off after exec(),
    // cancelled or not, so that the next plain add is not named so.
    if (m_context.undo)
        m_context.undo->pasting(true);
    dialog.exec();
    if (m_context.undo)
        m_context.undo->pasting(false);
}

void LinkCommands::mnuLinksEdit_Click()
{
    const LinkStore &store = m_context.store;
    const int row = store.selectedRow();
    if (row < 0)
        return;
    Comment dialog(m_context, false);
    dialog.Link->setText(store.link(row));
    dialog.setNote(store.note(row));
    dialog.Link->selectAll();
    dialog.Note->selectAll();
    dialog.exec();
}

void LinkCommands::mnuLinksCopy_Click()
{
    const LinkStore &store = m_context.store;
    const int row = store.selectedRow();
    if (row >= 0)
        platform::setClipboardText(store.link(row));
}

void LinkCommands::mnuLinksDelete_Click()
{
    LinkStore &store = m_context.store;
    const int row = store.selectedRow();
    if (row < 0)
        return;
    // Both texts are read before removeRow: afterwards the row number belongs to another entry or
    // to none, and the recorder still needs them.
    const QString link = store.link(row);
    const QString note = store.note(row);
    if (m_context.favoritesOn())
        m_context.DeleteFavorites(currentCategoryName(), note);
    platform::setClipboardText(clipboardentry::toText(link, note));
    store.removeRow(row);
    if (m_context.undo)
        m_context.undo->deleted(row, link, note);
}

// Appends first and deletes only once that has succeeded, so the entry is never missing from both
// categories. With 4 categories and number 1 shown, 0, 2 and 3 are accepted. The cut at the end
// acts on the selected row, so the selection must not move before it; it also overwrites the
// clipboard.
void LinkCommands::moveLinkToCategory(int category)
{
    LinkStore &store = m_context.store;
    const int row = store.selectedRow();
    // Appending to the current category's own file would be overwritten by
    // its next save, and the entry lost.
    if (row < 0 || category == store.CurCat() || category < 0 || category >= store.NbCat())
        return;
    const QString link = store.link(row);
    const QString note = store.note(row);
    // The user has been told; the entry stays where it is.
    if (!store.AppendToCategory(category, link, note))
        return;
    if (m_context.favoritesOn()) {
        m_context.WriteFavorite(link, note, category);
        m_context.DeleteFavorites(currentCategoryName(), note);
    }
    // One change for undo: the move, not the delete it ends with.
    UndoRecorder *undo = std::exchange(m_context.undo, nullptr);
    mnuLinksDelete_Click();
    m_context.undo = undo;
    if (undo)
        undo->moved(row, category, link, note);
}

void LinkCommands::mnuLinksSwap_Click()
{
    if (m_context.store.swapRoles() && m_context.undo)
        m_context.undo->swapped();
}

void LinkCommands::mnuLinksSort_Click()
{
    LinkStore &store = m_context.store;
    // Copied before the sort: afterwards the old order can no longer be read from the store, and
    // the recorder takes both lists whole.
    const QStringList links = store.linkList().stringList();
    const QStringList notes = store.noteList().stringList();
    // Sorting a sorted list changes nothing to undo.
    if (store.sortRows() && m_context.undo)
        m_context.undo->sorted(links, notes);
}

// The match is exact and case-sensitive, and the first of equal names wins: with Dev and News,
// "News" gives 1 and "news" gives -1. refusal is written only for -1, so callers test the number,
// not the reply.
int LinkCommands::categoryNamed(const QString &name, platform::Reply *refusal) const
{
    if (name.isEmpty())
        return m_context.store.CurCat();
    const QStringList names = m_context.store.categoryNames();
    const int category = int(names.indexOf(name));
    if (category < 0) {
        *refusal = {platform::Reply::Failed,
                    QStringLiteral("Quillbox has no category named \u201c%1\u201d. Its categories: %2.")
                        .arg(name, names.join(QStringLiteral(", ")))};
    }
    return category;
}

platform::Reply LinkCommands::openAdd(const AddRequest &request)
{
    platform::Reply reply;
    const int category = categoryNamed(request.category, &reply);
    if (category < 0)
        return reply;
    // Made on the heap because show() returns at once; the dialog deletes itself when closed.
    auto *dialog = new Comment(m_context, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Link->setText(request.link);
    dialog->setNote(request.note);
    dialog->ListCat->setCurrentIndex(category);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return reply;
}

// Without an index, done is called before this returns; otherwise it may come later, so request
// and done are copied into the handler. The handler is connected before refresh(), so a caughtUp
// sent during that call is not missed. With two requests waiting, one caughtUp runs both handlers
// in turn; if the first one's refresh leaves the index not ready, the second waits for the next
// signal.
void LinkCommands::addNow(const AddRequest &request, std::function<void(const platform::Reply &)> done)
{
    KeptLinks *kept = m_context.keptLinks;
    if (!kept) {
        done(storeNow(request));
        return;
    }
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(kept, &KeptLinks::caughtUp, this, [this, kept, request, done, waiting] {
        // Another request stored meanwhile: the index must see that first.
        if (!kept->ready())
            return;
        // Done before storing, so that a caughtUp sent from within storeNow or refresh cannot
        // store the request twice.
        disconnect(*waiting);
        const platform::Reply reply = storeNow(request);
        // An append to another category changes no rows the index follows.
        kept->refresh();
        done(reply);
    });
    kept->refresh();
}

// The checks come before the first change to the store, and the first one that fails gives the
// answer.
platform::Reply LinkCommands::storeNow(const AddRequest &request)
{
    platform::Reply reply;
    const int category = categoryNamed(request.category, &reply);
    if (category < 0)
        return reply;
    QString problem = storabletext::problem(QStringLiteral("link"), request.link);
    if (problem.isEmpty())
        problem = storabletext::problem(QStringLiteral("note"), request.note);
    // The note names the shortcut file.
    if (problem.isEmpty() && m_context.favoritesOn() && request.note.isEmpty())
        problem = QStringLiteral("Manage Favorites is on, and the shortcut file of a link is named after its note: "
                                 "give the link a note.");
    if (!problem.isEmpty())
        return {platform::Reply::Failed, problem + QStringLiteral(" Nothing was added.")};
    const QStringList keptIn = m_context.keptIn(request.link);
    if (!keptIn.isEmpty())
        return {platform::Reply::AlreadyKept, alreadyKeptText(keptIn)};

    LinkStore &store = m_context.store;
    // add and SaveCategory return only whether they worked; the reason arrives through the failed
    // signal. The handler writes to this local variable, so it must be disconnected before the
    // method returns.
    QString failure;
    const QMetaObject::Connection told =
        connect(&store, &LinkStore::failed, this, [&failure](const QString &message) { failure = message; });
    bool stored = m_context.add(request.link, request.note, category, m_context.favoritesOn());
    // Stored means on disk: a script that adds a link and goes on expects it there.
    if (stored && category == store.CurCat())
        stored = store.SaveCategory();
    disconnect(told);
    const QString name = m_context.categoryName(category);
    if (!stored)
        return {platform::Reply::Failed, QStringLiteral("The link could not be saved in %1.\n%2").arg(name, failure)};
    return {platform::Reply::Done, QStringLiteral("Added to %1").arg(name)};
}
