#pragma once

#include <QString>
#include <QStringList>

class FavoriteShortcuts;
class KeptLinks;
class LinkStore;
class Options;
class UndoRecorder;
class QWidget;

// What the Link & Note dialog and the link and category commands work on:
// the store, the Manage Favorites option and the Favorites mirror.
struct LinkContext
{
    LinkStore &store;
    // The Manage Favorites option is one of these.
    const Options &options;
    // False when no Favorites folder was found at start-up.
    bool favoritesFolderKnown = false;
    // Null while no mirror is attached; the shortcut steps then do nothing.
    FavoriteShortcuts *favorites = nullptr;
    // The window the dialogs are centred on.
    QWidget *window = nullptr;
    // Says where a link is already kept; null: the dialog does not say.
    KeptLinks *keptLinks = nullptr;
    // Keeps the changes for "&Undo"; null: they are not kept.
    UndoRecorder *undo = nullptr;

    bool favoritesOn() const;
    // What OK of the Link & Note dialog does in add mode: the entry at the
    // top of the current category, or at the end of another category's
    // file, and its shortcut written when updateFavorite. False (the user
    // told by the store, nothing written) when the file could not take it.
    bool add(const QString &link, const QString &note, int category, bool updateFavorite) const;
    // The names of the categories that keep link already, for the "Already
    // in" line; exceptRow of the current category does not count.
    QStringList keptIn(const QString &link, int exceptRow = -1) const;
    // The name at that index of the main window's category combo.
    QString categoryName(int category) const;
    void WriteFavorite(const QString &link, const QString &note, int category) const;
    void DeleteFavorites(const QString &categoryName, const QString &note) const;
    void DeleteFavoritesFolder(const QString &categoryName, const QStringList &notes) const;
    void RenameFavoritesFolder(const QString &oldName, const QString &newName) const;
};
