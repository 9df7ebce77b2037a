#include "editing/linkcontext.h"

#include "editing/favoriteshortcuts.h"
#include "store/linkstore.h"
#include "store/options.h"

bool LinkContext::favoritesOn() const
{
    return options.isOn(Options::ManageFavorites);
}

QString LinkContext::categoryName(int category) const
{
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
