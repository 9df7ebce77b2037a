#pragma once

#include <QString>
#include <QStringList>

// What the Link & Note dialog, the link commands and the category commands
// ask of the Favorites mirror. The relative path of a shortcut is passed as
// its parts (category name, note), so a separator inside a name can never
// reach another folder.
class FavoriteShortcuts
{
public:
    virtual ~FavoriteShortcuts() = default;

    // Writes the shortcut of link, named after note, into the folder of the
    // category at that index of the main window's category combo.
    virtual void WriteFavorite(const QString &link, const QString &note, int category) = 0;
    // Deletes the shortcut named after note from the folder of the category
    // with that name. A missing shortcut is not an error.
    virtual void DeleteFavorites(const QString &categoryName, const QString &note) = 0;
    // Deletes the shortcuts that entries with these notes wrote into the
    // folder of the category with that name, and the folder when nothing
    // else is left in it.
    virtual void DeleteFavoritesFolder(const QString &categoryName, const QStringList &notes) = 0;
    // The folder of the category oldName takes the name newName.
    virtual void RenameFavoritesFolder(const QString &oldName, const QString &newName) = 0;
};
