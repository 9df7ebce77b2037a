#pragma once

#include "editing/favoriteshortcuts.h"

class LinkStore;

// The Favorites mirror: shortcut files under FavoritesPath/Quillbox, one
// folder per category, named after the names the category combo shows.
// Written alongside, never read back; a failure is logged, never shown. Without a
// Favorites folder (FavoritesPath empty) it does nothing.
class FavoritesMirror final : public FavoriteShortcuts
{
public:
    FavoritesMirror(const LinkStore &store, const QString &favoritesPath);

    // The shortcut holds the link as NormalizeLink hands it on; the lists
    // keep it as typed.
    void WriteFavorite(const QString &link, const QString &note, int category) override;
    void DeleteFavorites(const QString &categoryName, const QString &note) override;
    void DeleteFavoritesFolder(const QString &categoryName, const QStringList &notes) override;
    void RenameFavoritesFolder(const QString &oldName, const QString &newName) override;

private:
    const LinkStore &m_store;
    QString m_favoritesPath;
};
