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

struct Bookmark
{
    // The folders it sits in below the root, the top-level folder first;
    // empty for a bookmark of the root itself.
    QStringList folders;
    // In a Quillbox page, the link as stored (between the parentheses);
    // otherwise the HREF.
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
    // The top-level folders in the order they first appear, empty ones too.
    QStringList topFolders;
    QList<Bookmark> bookmarks;
};

// Folders nested deeper than this are read as part of the folder at this
// depth, so that a page of endless nesting cannot make every path huge.
constexpr int kDeepestFolder = 64;

Page parse(QByteArrayView bytes);

} // namespace bookmarkhtml
