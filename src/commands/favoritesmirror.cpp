/*
 * Translates changes to entries and categories into operations on shortcut files under the
 * Favorites path. The store is only read, to turn a category number into the folder name and to
 * check its range.
 */
#include "commands/favoritesmirror.h"

#include "platform/shortcutfiles.h"
#include "store/linkform.h"
#include "store/linkstore.h"

FavoritesMirror::FavoritesMirror(const LinkStore &store, const QString &favoritesPath)
    : m_store(store)
    , m_favoritesPath(favoritesPath)
{
}

void FavoritesMirror::WriteFavorite(const QString &link, const QString &note, int category)
{
    // A category that no longer exists has no folder to write into.
    if (category < 0 || category >= m_store.NbCat())
        return;
    // NormalizeLink changes its argument in place, so it works on a copy and the caller's link
    // stays as typed.
    QString normalized = link;
    NormalizeLink(normalized);
    platform::writeShortcut(m_favoritesPath, m_store.categoryNames().value(category), note, normalized);
}

void FavoritesMirror::DeleteFavorites(const QString &categoryName, const QString &note)
{
    // The shortcut is found by category name and note alone. A caller that changes a note must
    // therefore pass the old one here.
    platform::deleteShortcut(m_favoritesPath, categoryName, note);
}

void FavoritesMirror::DeleteFavoritesFolder(const QString &categoryName, const QStringList &notes)
{
    platform::deleteCategoryFolder(m_favoritesPath, categoryName, notes);
}

void FavoritesMirror::RenameFavoritesFolder(const QString &oldName, const QString &newName)
{
    platform::renameCategoryFolder(m_favoritesPath, oldName, newName);
}
