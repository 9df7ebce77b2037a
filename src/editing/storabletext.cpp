#include "editing/storabletext.h"

#include "platform/codepage.h"
#include "store/categoryfile.h"

#include <QLocale>

namespace storabletext {

namespace {

// The first character that Windows-1252 cannot hold. Found by halving the
// prefix, so that a long text is encoded a few times, not once per character.
QString firstForeignCharacter(const QString &text)
{
    platform::AnsiCodec codec;
    qsizetype good = 0;
    qsizetype bad = text.size();
    while (bad - good > 1) {
        const qsizetype middle = (good + bad) / 2;
        if (codec.canEncode(text.left(middle)))
            good = middle;
        else
            bad = middle;
    }
    // The encoder holds back a high surrogate until it sees what follows, so
    // a character outside the basic plane shows up at its second half.
    qsizetype at = bad - 1;
    if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        --at;
    return text.mid(at, text.at(at).isHighSurrogate() ? 2 : 1);
}

} // namespace

QString problem(const QString &what, const QString &text)
{
    if (categoryfile::fitsItem(text))
        return {};
    if (!platform::AnsiCodec().canEncode(text))
        return QStringLiteral("The %1 holds \u201c%2\u201d, a character that Quillbox cannot store.")
            .arg(what, firstForeignCharacter(text));
    return QStringLiteral("The %1 is longer than %2 characters, which Quillbox cannot store.")
        .arg(what, QLocale(QLocale::English).toString(categoryfile::kMaxTextBytes));
}

} // namespace storabletext
