/*
 * Packs an entry into one clipboard text and splits such a text again.
 */
#include "commands/clipboardentry.h"

namespace clipboardentry {

namespace {
constexpr QChar kTab = QLatin1Char('\t');
}

QString toText(const QString &link, const QString &note)
{
    return note + kTab + link;
}

Entry fromText(const QString &text)
{
    // For "a", TAB, "b", TAB, "c" the note is "a" and the link keeps the second TAB.
    const qsizetype tab = text.indexOf(kTab);
    if (tab < 0)
        return {text, QString()};
    return {text.mid(tab + 1), text.left(tab)};
}

} // namespace clipboardentry
