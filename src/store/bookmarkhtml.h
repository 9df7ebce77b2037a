#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Reading a bookmark page: the format browsers export their bookmarks in
// (folders as <DT><H3>, their contents in a <DL>, bookmarks as
// <DT><A HREF=...>title</A> with an optional <DD> description), and
// Quillbox's own "&Export to Html" page, which is a page of that format with
// the stored link after each entry. Plain functions over bytes: no file, no
// window. Any input is read to its end in one pass, without recursion, and
// whatever cannot be made sense of is passed over.
namespace bookmarkhtml {

// A browser's page is one list, named by its <H1> heading (Firefox's
// "Bookmarks Menu", Chromium's "Bookmarks"), which may hold the browser's
// other root folders: a folder marked PERSONAL_TOOLBAR_FOLDER or
// UNFILED_BOOKMARKS_FOLDER, and, when the page's list begins with its
// toolbar folder (Chromium writes its "Bookmarks bar" and "Other bookmarks"
// and nothing else there), every folder of that list. A root folder is a
// container, not a folder of the user's: the folders in it are top-level
// folders, and its loose bookmarks sit in a folder of its name.
struct Bookmark
{
    // The folders it sits in below the root, the top-level folder first;
    // empty for a bookmark of the page's own list.
    QStringList folders;
    // In a Quillbox page, the link as stored (between the parentheses);
    // otherwise the HREF without spaces around it; empty when there is none.
    QString link;
    QString title;
    QString description;
};

struct Page
{
    // Written by Quillbox's export: names, notes and links are taken as they
    // stand, spaces and line breaks included.
    bool quillboxExport = false;
    // The page's <H1> heading, the name of the root; "Bookmarks" when none.
    QString rootName;
    // The top-level folders in the order they first appear, empty ones too;
    // a browser's root folder among them only once it holds a bookmark.
    QStringList topFolders;
    QList<Bookmark> bookmarks;
};

// Folders nested deeper than this are read as part of the folder at this
// depth, so that a page of endless nesting cannot make every path huge.
constexpr int kDeepestFolder = 64;

// The name of a folder that has none: a category name is never empty.
inline const QString kUntitledFolder = QStringLiteral("Untitled folder");

Page parse(QByteArrayView bytes);

} // namespace bookmarkhtml
