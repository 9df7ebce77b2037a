/*
 * Sets which items of the Links/Notes menu can be used, and which categories its move submenu
 * offers, from the store's state at the moment the menu opens.
 */
#include "commands/linksmenu.h"

#include "editing/linkcontext.h"
#include "store/linkstore.h"
#include "target/menus.h"

namespace linksmenu {

// replace() works in place, so it is given a copy: R&D becomes R&&D, which the menu shows as R&D.
QString menuCaption(const QString &name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void MenuLinks_Click(Menus &menus, const LinkContext &context)
{
    LinkStore &store = context.store;
    const bool rowSelected = store.selectedRow() >= 0;
    for (QAction *item : {menus.mnuLinksCall, menus.mnuLinksDelete, menus.mnuLinksEdit, menus.mnuLinksCopy})
        item->setEnabled(rowSelected);
    for (QAction *item : {menus.mnuLinksAdd, menus.mnuLinksPaste, menus.mnuLinksSwap, menus.mnuLinksSort})
        item->setEnabled(true);

    QAction *move = menus.mnuLinksMove->menuAction();
    if (store.rowCount() == 0 || store.NbCat() == 1) {
        move->setEnabled(false);
        return;
    }
    move->setEnabled(true);
    // With 3 categories and number 1 shown, items 0 and 2 are visible and the rest hidden.
    for (int i = 0; i < static_cast<int>(menus.mnuListCat.size()); ++i) {
        QAction *item = menus.mnuListCat[static_cast<size_t>(i)];
        if (i < store.NbCat())
            item->setText(menuCaption(context.categoryName(i)));
        // A link is never offered a move into its own category, nor into
        // one that has since been deleted.
        item->setVisible(i < store.NbCat() && i != store.CurCat());
    }
}

} // namespace linksmenu
