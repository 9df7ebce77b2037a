#include "commands/linkcommands.h"

#include "commands/clipboardentry.h"
#include "commands/linksmenu.h"
#include "desktop/clipboard.h"
#include "editing/linknotedialog.h"
#include "store/linkstore.h"
#include "target/menus.h"

#include <QLineEdit>
#include <QPlainTextEdit>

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
    dialog.exec();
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
    const QString link = store.link(row);
    const QString note = store.note(row);
    if (m_context.favoritesOn())
        m_context.DeleteFavorites(currentCategoryName(), note);
    platform::setClipboardText(clipboardentry::toText(link, note));
    store.removeRow(row);
}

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
    mnuLinksDelete_Click();
}

void LinkCommands::mnuLinksSwap_Click()
{
    m_context.store.swapRoles();
}

void LinkCommands::mnuLinksSort_Click()
{
    m_context.store.sortRows();
}
