#pragma once

#include <QString>
#include <QStringList>

// A data folder of the user's choice, such as one a file-sync engine keeps
// alike on several machines: it holds the category files and the names file
// (see namesfile.h) beside them.
namespace datafolder {

// Whether folder holds a collection already: a names file or a category
// file.
bool holdsCollection(const QString &folder);

// Copies a collection into folder, which holds none: category n (named
// names[n], its rows in the file at files[n], a missing file being an empty
// category) becomes "Cat<n>.dat" there, and the names file lists them in
// that order. Every copy is read back and compared before it counts. False,
// with the reason in error, when any step failed; what was copied is then
// removed again, and the source files are never touched.
bool copyCollection(const QStringList &names, const QStringList &files, const QString &folder, QString *error);

// Gives a folder that holds category files but no names file (one an older
// Quillbox kept) a names file that lists them in the order of their numbers,
// each named "Category <number>". True when the folder has a names file
// afterwards; false, with the reason in error, when it could not be written.
bool nameCategories(const QString &folder, QString *error);

} // namespace datafolder
