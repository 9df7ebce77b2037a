#pragma once

#include <QByteArrayView>
#include <QString>

// A 64-bit hash of a link's comparable form (see comparableLink): two forms
// of one link get one hash, two other links the same only by a 64-bit
// hash's odds. Its input is the form's UTF-16 text, whichever way the link
// comes, so that a category file's bytes and a typed link agree.
quint64 linkHash(const QString &link);

// The hash of a link held as a category file's Windows-1252 bytes, the same
// as of its decoded text. buffer, the caller's from one link to the next,
// spares a string for each: most links are made comparable in it where they
// are widened.
quint64 linkHash(QByteArrayView windows1252, QString &buffer);
