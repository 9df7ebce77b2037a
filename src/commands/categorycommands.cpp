/*
 * Runs the create, rename and delete commands on the store's categories, asking the user through a
 * dialog or a question first. Each command changes the store, and after a success hands the old
 * and new state to the undo recorder, if there is one. The Favorites folders follow only while
 * that option is on.
 */
#include "commands/categorycommands.h"

#include "desktop/messages.h"
#include "store/categorylimit.h"
#include "editing/undorecorder.h"
#include "store/linkstore.h"
#include "target/menus.h"
#include "windows/categorydialog.h"

CategoryCommands::CategoryCommands(const LinkContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void CategoryCommands::wire(Menus &menus)
{
    Menus::wire(menus.mnuCatCreate, this, &CategoryCommands::mnuCatCreate_Click);
    Menus::wire(menus.mnuCatRename, this, &CategoryCommands::mnuCatRename_Click);
    Menus::wire(menus.mnuCatDelete, this, &CategoryCommands::mnuCatDelete_Click);
    // The lambda holds menus by reference, so menus must live as long as this connection can fire.
    // The direct call after it gives the items a correct state before the menu is first opened.
    connect(menus.MenuCategories, &QMenu::aboutToShow, this, [this, &menus] { MenuCategories_Click(menus); });
    MenuCategories_Click(menus);
}

void CategoryCommands::MenuCategories_Click(Menus &menus) const
{
    const int count = m_context.store.NbCat();
    menus.mnuCatDelete->setEnabled(count > 1);
    menus.mnuCatCreate->setEnabled(count < kMostCategories);
    menus.mnuCatRename->setEnabled(true);
}

void CategoryCommands::mnuCatCreate_Click()
{
    LinkStore &store = m_context.store;
    // The item's state dates from the last time the menu opened, so the count is checked again
    // here.
    if (store.NbCat() >= kMostCategories)
        return;
    // Cancel, Esc and the close box leave the categories as they were.
    frmCategory dialog(QString(), store.categoryNames(), m_context.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A negative result means that no category was made, and then nothing is recorded for undo.
    const int category = store.createCategory(dialog.name());
    if (category >= 0 && m_context.undo)
        m_context.undo->categoryCreated(category, dialog.name());
}

void CategoryCommands::mnuCatRename_Click()
{
    LinkStore &store = m_context.store;
    const QString oldName = m_context.categoryName(store.CurCat());
    QStringList otherNames = store.categoryNames();
    // The category's own name is taken out, so that the dialog does not get it among the names of
    // the others.
    otherNames.removeAt(store.CurCat());
    frmCategory dialog(oldName, otherNames, m_context.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_context.favoritesOn())
        m_context.RenameFavoritesFolder(oldName, dialog.name());
    store.renameCurrentCategory(dialog.name());
    // Recorded only when the store really shows the new name and it differs from the old one. A
    // refused rename or an unchanged name leaves no undo step.
    if (m_context.undo && m_context.categoryName(store.CurCat()) == dialog.name() && dialog.name() != oldName)
        m_context.undo->categoryRenamed(store.CurCat(), oldName, dialog.name());
}

void CategoryCommands::mnuCatDelete_Click()
{
    LinkStore &store = m_context.store;
    if (store.NbCat() <= 1)
        return;
    platform::beep();
    const platform::Answer answer = platform::ask(
        QStringLiteral("All the links and notes in this category will be lost!\r\nAre you sure you want to do that?"),
        m_context.window);
    if (answer != platform::Answer::Yes)
        return;
    // Number and name are read before the delete, because afterwards the current category is
    // another one.
    const int category = store.CurCat();
    const QString name = m_context.categoryName(category);
    QString keptIn;
    if (deleteCurrent(m_context, &keptIn) && m_context.undo)
        m_context.undo->categoryDeleted(category, name, keptIn);
}

bool CategoryCommands::deleteCurrent(const LinkContext &context, QString *keptIn)
{
    LinkStore &store = context.store;
    const QString name = context.categoryName(store.CurCat());
    // The shortcuts that go are those its entries, saved or not, would have
    // written; the delete gives the entries up.
    const QStringList notes = store.noteList().stringList();
    if (!store.deleteCurrentCategory(keptIn))
        return false;
    // After the files and names: a kill in between leaves shortcuts behind,
    // never a category without its shortcuts.
    if (context.favoritesOn())
        context.DeleteFavoritesFolder(name, notes);
    return true;
}
