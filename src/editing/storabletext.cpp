/*
 * Passes a text that fitsItem accepts; otherwise blames the first character that cannot be
 * encoded, or failing that the length.
 */
#include "editing/storabletext.h"

#include "platform/codepage.h"
#include "store/categoryfile.h"

#include <QLocale>

namespace storabletext {

QString problem(const QString &what, const QString &text)
{
    if (categoryfile::fitsItem(text))
        return {};
    // Looked at before the length, so a text with both problems is refused for its character.
    if (const qsizetype at = platform::firstUnencodable(text); at >= 0) {
        // A character outside the basic plane is both halves of its pair.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        return QStringLiteral("The %1 holds \u201c%2\u201d, a character that Quillbox cannot store.")
            .arg(what, text.mid(at, length));
    }
    return QStringLiteral("The %1 is longer than %2 characters, which Quillbox cannot store.")
        .arg(what, QLocale(QLocale::English).toString(categoryfile::kMaxTextBytes));
}

} // namespace storabletext
