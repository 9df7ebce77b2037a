#pragma once

#include <QString>

// An entry on the clipboard: its note, one TAB, its link. Deleting writes
// this form and pasting reads it, so a deleted entry can be pasted back.
namespace clipboardentry {

struct Entry
{
    QString link;
    QString note;
};

QString toText(const QString &link, const QString &note);
// The text before the first TAB is the note and all after it the link;
// a text without a TAB is all link. Nothing is trimmed.
Entry fromText(const QString &text);

} // namespace clipboardentry
