#include "store/htmlexport.h"

#include "platform/codepage.h"
#include "platform/wholefile.h"
#include "store/linkform.h"
#include "store/linkstore.h"

namespace htmlexport {

namespace {

// The text as the page must show it: markup characters, and characters the
// page's code page cannot hold, as character references.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            if (platform::firstUnencodable(QStringView(&c, 1)) < 0) {
                out += c;
            } else {
                // A surrogate pair is one character and one reference.
                char32_t code = c.unicode();
                if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    code = QChar::surrogateToUcs4(c, text.at(++i));
                out += QStringLiteral("&#%1;").arg(static_cast<uint>(code));
            }
        }
    }
    return out;
}

} // namespace

Page::Page()
{
    line(QStringLiteral("<HTML>"));
    line(QStringLiteral("<H1>My Quillbox Links &amp; Notes</H1>"));
    line(QStringLiteral("<HR ALIGN=LEFT SIZE=2><DL>"));
}

void Page::line(const QString &text)
{
    // Everything that is not Windows-1252 has been made a reference.
    platform::appendWindows1252(m_bytes, text);
    m_bytes.append("\r\n");
}

void Page::addCategory(const QString &name, const QStringList &links, const QStringList &notes)
{
    line(QStringLiteral("<DT><H3>") + escaped(name) + QStringLiteral("</H3><DL>"));
    for (qsizetype row = 0; row < links.size(); ++row) {
        const QString &link = links.at(row);
        // A link that would run script, or open only in a browser, stays
        // text: its HREF is empty and the parentheses show it as stored.
        QString href;
        if (!isBrowserOnlyLink(link)) {
            href = link;
            NormalizeLink(href);
        }
        line(QStringLiteral("<DT><A HREF=\"") + escaped(href) + QStringLiteral("\">") + escaped(notes.value(row))
             + QStringLiteral("</A> (") + escaped(link) + QStringLiteral(")"));
    }
    line(QStringLiteral("</DL>"));
}

QByteArray Page::finish()
{
    line(QStringLiteral("</DL></HTML>"));
    return std::exchange(m_bytes, {});
}

QString filePath(const QString &folder)
{
    return folder + QStringLiteral("/Quillbox.html");
}

bool exportAll(LinkStore &store, const Progress &progress, QString *error)
{
    error->clear();
    // Unsaved changes belong in the page, and the switches below would
    // otherwise have to save them on the way.
    if (!store.SaveCategory())
        return false;
    const int category = store.CurCat();
    const int row = store.selectedRow();
    const QStringList names = store.categoryNames();
    Page page;
    bool walked = true;
    for (int i = 0; i < names.size() && walked; ++i) {
        walked = store.selectCategory(i);
        if (walked)
            page.addCategory(names.at(i), store.linkList().stringList(), store.noteList().stringList());
        if (progress)
            progress(i + 1, static_cast<int>(names.size()));
    }
    store.selectCategory(category);
    store.selectRow(row);
    if (!walked) {
        *error = QStringLiteral("Not every category could be read.");
        return false;
    }
    return platform::writeWholeFile(filePath(store.folder()), page.finish(), error);
}

void removeInterruptedExports(const QString &folder)
{
    platform::removeInterruptedWrites(folder, QStringLiteral("Quillbox\\.html"));
}

} // namespace htmlexport
