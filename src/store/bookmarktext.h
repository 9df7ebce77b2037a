#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text of a bookmark page: its bytes decoded, and character references
// in it resolved. Plain functions, each one pass over its input.
namespace bookmarkhtml {

// The text of a page: the charset its META tag names, else its byte-order
// mark, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
// Quillbox's export has no META tag and is always Windows-1252.
QString decodeText(QByteArrayView bytes);

// True for the first bytes of a page written by Quillbox's export.
bool isQuillboxExport(QByteArrayView bytes);

// Character references resolved: the named ones of HTML 4 and "&apos;",
// and numeric ones (U+FFFD for a number that is no character). Anything
// else stays as it is.
QString decodeEntities(QStringView text);

} // namespace bookmarkhtml
