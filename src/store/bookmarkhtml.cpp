/*
 * Turns an exported bookmark page into a flat list of bookmarks, each with its path of folders. A
 * Reader walks the text once: read() splits it into text and tags, onTag() drives the state, and
 * the text between tags is gathered until a tag ends it and finishCollecting() hands it on. A
 * folder takes effect in two steps, its heading in headFolder() and its contents in openList(),
 * and closeList() undoes the second. A Reader serves for one read() only, since the page is moved
 * out of it.
 */
#include "store/bookmarkhtml.h"

#include "store/bookmarktext.h"

#include <QSet>

#include <vector>

namespace bookmarkhtml {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

struct Tag
{
    QString name; // lower case
    bool end = false;
    QString href;
    // A folder heading that marks a browser's root folder.
    bool rootFolder = false;
};

// One pass over the text, tag by tag.
class Reader
{
public:
    // text is only viewed, not copied, so it must outlive the reader.
    Reader(QStringView text, bool quillboxExport)
        : m_text(text)
        , m_raw(quillboxExport)
    {
        m_page.quillboxExport = quillboxExport;
    }

    Page read()
    {
        while (m_pos < m_text.size()) {
            const qsizetype lt = m_text.indexOf(u'<', m_pos);
            const qsizetype textEnd = lt < 0 ? m_text.size() : lt;
            if (textEnd > m_pos)
                onText(m_text.sliced(m_pos, textEnd - m_pos));
            m_pos = textEnd;
            if (m_pos < m_text.size())
                readMarkup();
        }
        // A title or description that runs to the end of the page without a closing tag still
        // counts.
        finishCollecting();
        if (m_page.rootName.isEmpty())
            m_page.rootName = QStringLiteral("Bookmarks");
        return std::move(m_page);
    }

private:
    // What the text now being gathered will become; with Nothing, onText() drops it. StoredLink
    // occurs only in the program's own export.
    enum class Collect { Nothing, Title, Folder, Root, Description, StoredLink };

    // At a "<": a tag, a comment or declaration, or a plain "<" of text.
    void readMarkup()
    {
        const qsizetype start = m_pos;
        if (m_text.sliced(start).startsWith(u"<!--")) {
            const qsizetype close = m_text.indexOf(u"-->", start + 4);
            m_pos = close < 0 ? m_text.size() : close + 3;
            return;
        }
        qsizetype at = start + 1;
        if (at < m_text.size() && (m_text[at] == u'!' || m_text[at] == u'?')) {
            const qsizetype close = m_text.indexOf(u'>', at);
            m_pos = close < 0 ? m_text.size() : close + 1;
            return;
        }
        Tag tag;
        if (at < m_text.size() && m_text[at] == u'/') {
            tag.end = true;
            ++at;
        }
        const qsizetype nameStart = at;
        while (at < m_text.size() && m_text[at].isLetterOrNumber() && m_text[at].unicode() < 128)
            ++at;
        // A digit cannot start a tag name: a less-than sign before a 3 is text, and reading goes
        // on at the 3.
        if (at == nameStart || !m_text[nameStart].isLetter()) {
            // Not a tag: the "<" is text.
            onText(m_text.sliced(start, 1));
            m_pos = start + 1;
            return;
        }
        tag.name = m_text.sliced(nameStart, at - nameStart).toString().toLower();
        m_pos = readAttributes(at, tag);
        onTag(tag);
    }

    // Reads attributes up to the tag's ">"; returns the position after it.
    qsizetype readAttributes(qsizetype at, Tag &tag)
    {
        const qsizetype size = m_text.size();
        while (at < size) {
            const QChar c = m_text[at];
            if (c == u'>')
                return at + 1;
            if (isSpace(c) || c == u'/' || c == u'=' || c == u'"' || c == u'\'') {
                ++at;
                continue;
            }
            const qsizetype nameStart = at;
            while (at < size && !isSpace(m_text[at]) && m_text[at] != u'=' && m_text[at] != u'>'
                   && m_text[at] != u'/')
                ++at;
            const QStringView name = m_text.sliced(nameStart, at - nameStart);
            // The mark counts whatever its value, or with none.
            if (name.compare(u"personal_toolbar_folder", Qt::CaseInsensitive) == 0
                || name.compare(u"unfiled_bookmarks_folder", Qt::CaseInsensitive) == 0)
                tag.rootFolder = true;
            while (at < size && isSpace(m_text[at]))
                ++at;
            if (at >= size || m_text[at] != u'=')
                continue;
            ++at;
            while (at < size && isSpace(m_text[at]))
                ++at;
            qsizetype valueStart = at;
            qsizetype valueEnd = at;
            if (at < size && (m_text[at] == u'"' || m_text[at] == u'\'')) {
                const QChar quote = m_text[at];
                valueStart = at + 1;
                // A quoted value may hold spaces and a greater-than sign; one whose quote never
                // closes takes the rest of the page.
                const qsizetype close = m_text.indexOf(quote, valueStart);
                valueEnd = close < 0 ? size : close;
                at = close < 0 ? size : close + 1;
            } else {
                while (at < size && !isSpace(m_text[at]) && m_text[at] != u'>')
                    ++at;
                valueEnd = at;
            }
            if (name.compare(u"href", Qt::CaseInsensitive) == 0)
                tag.href = decodeEntities(m_text.sliced(valueStart, valueEnd - valueStart));
        }
        return size;
    }

    void onText(QStringView text)
    {
        if (m_collect != Collect::Nothing)
            m_collected += text;
    }

    // Tags that begin or end a part of the page's structure end whatever
    // text is being collected; others (<B>, <P>, ...) are passed over.
    static bool isStructural(const QString &name)
    {
        return name == u"dt" || name == u"dd" || name == u"dl" || name == u"h3" || name == u"a" || name == u"h1"
            || name == u"hr";
    }

    void onTag(const Tag &tag)
    {
        // Pending text is settled before the new tag is looked at, because addBookmark() and
        // headFolder() still need the m_href and m_headingIsRoot of the earlier tag. A title goes
        // on across a tag such as B, while a description or stored link ends at any tag.
        if (m_collect == Collect::Description || m_collect == Collect::StoredLink
            || (m_collect != Collect::Nothing && (isStructural(tag.name) || tag.name == u"html")))
            finishCollecting();
        if (tag.end) {
            if (tag.name == u"dl")
                closeList();
            return;
        }
        if (tag.name == u"dl") {
            openList();
        } else if (tag.name == u"h3") {
            m_headingIsRoot = tag.rootFolder;
            startCollecting(Collect::Folder);
        } else if (tag.name == u"h1") {
            startCollecting(Collect::Root);
        } else if (tag.name == u"a") {
            // Without an HREF it is still a bookmark, one without a link.
            m_href = m_raw ? tag.href : tag.href.trimmed();
            startCollecting(Collect::Title);
        } else if (tag.name == u"dd") {
            // Only a bookmark's description is kept; one under a folder heading is passed over.
            if (m_lastWasBookmark)
                startCollecting(Collect::Description);
        }
        // DT and P may stand between a bookmark and its DD; another opening tag breaks the tie.
        if (tag.name != u"dd" && tag.name != u"p" && tag.name != u"dt")
            m_lastWasBookmark = false;
    }

    void startCollecting(Collect what)
    {
        m_collect = what;
        m_collected.clear();
    }

    QString collectedText()
    {
        // Entities are decoded only now, after the tags have been found, so an escaped less-than
        // sign in a title cannot start a tag.
        QString text = decodeEntities(m_collected);
        m_collected.clear();
        if (m_raw)
            return text;
        text = text.trimmed();
        // Line breaks as the category files keep them.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // By now each break is one line feed; a CR LF still in the text would become CR CR LF
        // here.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }

    void finishCollecting()
    {
        // Reset first, so that the state the Title case starts below is not overwritten.
        const Collect what = std::exchange(m_collect, Collect::Nothing);
        switch (what) {
        case Collect::Nothing:
            break;
        case Collect::Title:
            addBookmark(collectedText());
            // In a Quillbox page the stored link follows in parentheses.
            if (m_raw)
                startCollecting(Collect::StoredLink);
            break;
        case Collect::StoredLink:
            takeStoredLink();
            break;
        case Collect::Folder:
            headFolder(collectedText());
            break;
        case Collect::Root:
            if (m_page.rootName.isEmpty())
                m_page.rootName = collectedText();
            break;
        case Collect::Description:
            // last() exists here: this state starts only while m_lastWasBookmark holds, which
            // addBookmark() sets after appending.
            m_page.bookmarks.last().description = collectedText();
            m_lastWasBookmark = false;
            break;
        }
    }

    // A folder's heading; its <DL> comes next.
    void headFolder(const QString &name)
    {
        m_pendingFolder = name.isEmpty() ? kUntitledFolder : name;
        m_folderPending = true;
        const bool marked = std::exchange(m_headingIsRoot, false);
        const bool atPageTop = m_path.isEmpty() && !m_inRootFolder;
        // When the page's first item is a marked folder, the folders beside it count as roots too,
        // marked or not. When an ordinary folder or a loose bookmark came first, only a marked one
        // does.
        if (atPageTop && marked && !m_topItemSeen)
            m_everyTopFolderIsRoot = true;
        m_pendingRoot = atPageTop && (marked || m_everyTopFolderIsRoot);
        if (atPageTop)
            m_topItemSeen = true;
        // Covers the folders directly inside a root folder as well, since a root adds nothing to
        // m_path.
        if (m_path.isEmpty() && !m_pendingRoot)
            addTopFolder(m_pendingFolder);
    }

    void addTopFolder(const QString &name)
    {
        if (!m_topFolders.contains(name)) {
            m_topFolders.insert(name);
            m_page.topFolders.append(name);
        }
    }

    void addBookmark(const QString &title)
    {
        QStringList folders = m_path;
        // In a root folder Bar, a loose bookmark gets the path Bar, while one in its folder News
        // gets just News.
        if (folders.isEmpty() && m_inRootFolder) {
            folders = QStringList{m_rootFolder};
            addTopFolder(m_rootFolder);
        }
        if (m_path.isEmpty() && !m_inRootFolder)
            m_topItemSeen = true;
        m_page.bookmarks.append({folders, std::exchange(m_href, {}), title, {}});
        m_lastWasBookmark = true;
    }

    // " (" + link + ")" and the line's end, as Quillbox's export writes it;
    // the link may hold ")" and line breaks itself.
    void takeStoredLink()
    {
        const QString text = decodeEntities(m_collected);
        m_collected.clear();
        // Text of another shape leaves the HREF as the link.
        if (!text.startsWith(QLatin1String(" (")))
            return;
        // The last parenthesis is the closing one, so the link may hold others: in " (a(b))" close
        // is 6, and the 4 characters from 2 on are a(b).
        const qsizetype close = text.lastIndexOf(u')');
        if (close < 2 || !text.sliced(close + 1).trimmed().isEmpty())
            return;
        m_page.bookmarks.last().link = text.sliced(2, close - 2);
    }

    void openList()
    {
        // Stays Plain for a list without a heading and for a folder below 64 levels, whose
        // bookmarks then go to the folder at level 64.
        List list = List::Plain;
        if (std::exchange(m_folderPending, false)) {
            if (m_pendingRoot) {
                list = List::RootFolder;
                m_inRootFolder = true;
                m_rootFolder = m_pendingFolder;
            } else if (m_path.size() < kDeepestFolder) {
                list = List::Folder;
                m_path.append(m_pendingFolder);
            }
        }
        // Plain lists are pushed too, so that a closing tag finds the list it closes.
        m_lists.push_back(list);
    }

    void closeList()
    {
        // A heading still waiting for its list must not name one opened after this point.
        m_folderPending = false;
        if (m_lists.empty())
            return;
        // Each Folder entry in m_lists stands for one name in m_path, so there is a name to
        // remove.
        if (m_lists.back() == List::Folder)
            m_path.removeLast();
        else if (m_lists.back() == List::RootFolder)
            m_inRootFolder = false;
        m_lists.pop_back();
    }

    QStringView m_text;
    bool m_raw;
    qsizetype m_pos = 0;
    Page m_page;
    Collect m_collect = Collect::Nothing;
    QString m_collected;
    // From the last A tag, until addBookmark() takes it and leaves it empty.
    QString m_href;
    // The folder whose <DL> comes next, if any, and whether it is a
    // browser's root folder.
    QString m_pendingFolder;
    bool m_folderPending = false;
    bool m_pendingRoot = false;
    // The folder heading being read carries a root folder's mark.
    bool m_headingIsRoot = false;
    // A folder or bookmark has been read in the page's own list.
    bool m_topItemSeen = false;
    // The page's list began with a root folder: all its folders are roots.
    bool m_everyTopFolderIsRoot = false;
    bool m_inRootFolder = false;
    QString m_rootFolder;
    // The open folders, the top-level one first; a root folder is not among them.
    QStringList m_path;
    // The names already in m_page.topFolders, so that folders sharing a name are listed once.
    QSet<QString> m_topFolders;
    // One per open <DL>: what it opened.
    enum class List { Plain, Folder, RootFolder };
    std::vector<List> m_lists;
    bool m_lastWasBookmark = false;
};

} // namespace

Page parse(QByteArrayView bytes)
{
    const QString text = decodeText(bytes);
    return Reader(text, isQuillboxExport(bytes)).read();
}

} // namespace bookmarkhtml
