#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QDropEvent;
class QMimeData;

// What dragged data offers and what its drop puts into the Link & Note
// dialog. Plain functions over the data, the files and their bytes.
namespace dropdata {

// A file list when every URL the data offers is a local file (file
// managers add the same URLs as text, which must not win); otherwise plain
// text (a browser's link); otherwise nothing, and the drop is refused.
enum class Offer { None, Text, Files };
Offer offered(const QMimeData &data);

// Whether a drag may be dropped, judged by the formats alone: reading the
// data itself would ask the source for it on every move of the pointer.
bool acceptable(const QMimeData &data);

// Answers a drag that enters or moves over a drop target, or its drop: a
// copy when the data is acceptable and its source allows a copy, refused
// otherwise. Never a move (the source would delete what was dragged) nor a
// link. Returns whether it was taken.
bool takeAsCopy(QDropEvent &event);

// The link, and the note when a shortcut file brought one.
struct Dropped
{
    QString link;
    std::optional<QString> note;
    bool operator==(const Dropped &) const = default;
};

// What the drop of data fills in: the text, or for a URL list without text
// its last web address; nothing when it offers neither text nor
// files, when its text is empty (the source gave nothing), or when a
// shortcut among the files cannot be read.
std::optional<Dropped> read(const QMimeData &data);

// Files in the order given, each over the one before: a ".url" shortcut
// (any letter case) gives the note from its name and the link from its
// file, a ".desktop" entry of Type=Link its Name and URL, any other file
// its full path. Only regular files are read, and only their first 64 KiB.
std::optional<Dropped> readFiles(const QStringList &paths);

// The link of an Internet Shortcut, Windows-1252: the URL= line of its
// [InternetShortcut] section; without one, its second line without the
// first four characters, and nothing when the file ends before that line.
std::optional<QString> shortcutLink(const QByteArray &bytes);

// URL= and Name= of a desktop entry of Type=Link (what desktops write for a
// dropped web link) as link and note; nothing for any other kind of entry.
// No URL gives an empty link, no name no note.
std::optional<Dropped> desktopLink(const QByteArray &bytes);

} // namespace dropdata
