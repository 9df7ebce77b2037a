#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The Favorites mirror on disk: one Internet Shortcut file per link in
// favoritesPath/Quillbox/<category>/<note>.url. Every name is one path
// component, so no write, delete or rename ever leaves favoritesPath/Quillbox;
// nothing is followed through a symbolic link, and nothing is deleted
// recursively. Failures are logged, never shown: the mirror never stops a command. An
// empty favoritesPath (no Favorites folder) makes every call do nothing.
namespace platform {

// Replaces each of "*", "?", "+", ":", "/", CR and LF by "_"; nothing else
// changes, not even the length.
void SafeFileName(QString &text);

// The bytes of a shortcut to link: "[InternetShortcut]" CR LF "URL=" link
// CR LF, in Windows-1252. std::nullopt when the link has a character that
// Windows-1252 cannot hold.
std::optional<QByteArray> shortcutBytes(const QString &link);

// The shortcut to link, named after note, in the category's folder; folders
// are made as needed. link is written as given.
void writeShortcut(const QString &favoritesPath, const QString &category, const QString &note,
                   const QString &link);
// The shortcut named after note in the category's folder.
void deleteShortcut(const QString &favoritesPath, const QString &category, const QString &note);
// The shortcuts named after notes in the category's folder, then the folder
// itself when that left it empty. Nothing else in it goes: another category
// of the same name, or the user, may keep files there.
void deleteCategoryFolder(const QString &favoritesPath, const QString &category, const QStringList &notes);
// The category's folder takes the new name, unless that name is taken.
void renameCategoryFolder(const QString &favoritesPath, const QString &oldName, const QString &newName);

} // namespace platform
