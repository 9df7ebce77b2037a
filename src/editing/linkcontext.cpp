/*
 * Carries additions to the store and passes shortcut work on to the Favorites mirror when one is
 * attached. add() goes to the store first, then to the shortcut, then to the undo record, so a
 * refused entry leaves neither of the other two behind. The rest are lookups and null-checked
 * hand-overs.
 */
#include "editing/linkcontext.h"

#include "editing/favoriteshortcuts.h"
#include "editing/undorecorder.h"
#include "store/keptlinks.h"
#include "store/linkstore.h"
#include "store/options.h"

bool LinkContext::favoritesOn() const
{
    return options.isOn(Options::ManageFavorites);
}

bool LinkContext::add(const QString &link, const QString &note, int category, bool updateFavorite) const
{
    if (category != store.CurCat()) {
        if (!store.AppendToCategory(category, link, note))
            return false;
    } else {
        store.putAtTop(link, note);
    }
    // The caller decides, not favoritesOn(): the dialog's check box can reverse the option for a
    // single save.
    if (updateFavorite)
        WriteFavorite(link, note, category);
    if (undo)
        undo->added(category, link, note, updateFavorite);
    return true;
}

QStringList LinkContext::keptIn(const QString &link, int exceptRow) const
{
    QStringList names;
    if (keptLinks) {
        for (int category : keptLinks->categoriesHolding(link, exceptRow))
            names.append(categoryName(category));
    }
    return names;
}

QString LinkContext::categoryName(int category) const
{
    // value() gives an empty name for an index out of range, such as the -1 of a combo without a
    // choice.
    return store.categoryNames().value(category);
}

void LinkContext::WriteFavorite(const QString &link, const QString &note, int category) const
{
    if (favorites)
        favorites->WriteFavorite(link, note, category);
}

void LinkContext::DeleteFavorites(const QString &categoryName, const QString &note) const
{
    if (favorites)
        favorites->DeleteFavorites(categoryName, note);
}

void LinkContext::DeleteFavoritesFolder(const QString &categoryName, const QStringList &notes) const
{
    if (favorites)
        favorites->DeleteFavoritesFolder(categoryName, notes);
}

void LinkContext::RenameFavoritesFolder(const QString &oldName, const QString &newName) const
{
    if (favorites)
        favorites->RenameFavoritesFolder(oldName, newName);
}
