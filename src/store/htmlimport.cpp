#include "store/htmlimport.h"

#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/linkform.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSet>

namespace htmlimport {

namespace {

constexpr qsizetype kShownTitle = 60;
constexpr qsizetype kShownLink = 80;
// More names than this would make the message taller than a screen.
constexpr qsizetype kNamedInText = 15;
constexpr qsizetype kListedNames = 20;

QString shortened(const QString &text, qsizetype most)
{
    const QString line = text.simplified();
    return line.size() <= most ? line : line.first(most - 1) + QChar(0x2026);
}

// How the user finds the entry again in the page.
QString entryName(const QString &title, const QString &link)
{
    return shortened(title, kShownTitle) + QStringLiteral(" (") + shortened(link, kShownLink) + QLatin1Char(')');
}

// The title with the folder path in front, the description on a line of
// its own.
QString noteOf(const bookmarkhtml::Bookmark &bookmark, const QStringList &path)
{
    QString note = bookmark.title;
    if (!path.isEmpty())
        note = path.join(QLatin1Char('/')) + QStringLiteral(": ") + note;
    if (!bookmark.description.isEmpty())
        note += QStringLiteral("\r\n") + bookmark.description;
    return note;
}

QString count(int n)
{
    return QLocale().toString(n);
}

QString entries(int n)
{
    return n == 1 ? QStringLiteral("1 entry") : count(n) + QStringLiteral(" entries");
}

} // namespace

QString listed(const QStringList &names)
{
    QStringList shown;
    for (qsizetype i = 0; i < qMin(names.size(), kListedNames); ++i)
        shown << shortened(names.at(i), kShownTitle);
    QString text = shown.join(QStringLiteral(", "));
    if (names.size() > kListedNames)
        text += QStringLiteral(" and %1 more").arg(names.size() - kListedNames);
    return text;
}

Plan plan(const bookmarkhtml::Page &page, const QStringList &categoryNames, int reusable)
{
    Plan result;
    // The category a bookmark goes to by its top-level folder.
    const auto categoryOf = [&page](const bookmarkhtml::Bookmark &bookmark) {
        return bookmark.folders.value(0, page.rootName);
    };
    // The categories whose folders hold bookmarks in the page, and those
    // among them that keep one after the skipped ones.
    QSet<QString> held;
    QSet<QString> storable;
    QList<const bookmarkhtml::Bookmark *> taken;
    for (const bookmarkhtml::Bookmark &bookmark : page.bookmarks) {
        const QString category = categoryOf(bookmark);
        held.insert(category);
        // A Quillbox page keeps an empty link as it was stored.
        if (bookmark.link.isEmpty() && !page.quillboxExport) {
            result.withoutLink << shortened(bookmark.title, kShownTitle);
        } else if (isBrowserOnlyLink(bookmark.link)) {
            result.leftOut << entryName(bookmark.title, bookmark.link);
        } else if (!categoryfile::fitsItem(bookmark.link)
                   || !categoryfile::fitsItem(noteOf(bookmark, bookmark.folders.mid(1)))) {
            result.unstorable << entryName(bookmark.title, bookmark.link);
        } else {
            storable.insert(category);
            taken << &bookmark;
        }
    }
    // The root's own bookmarks first: in a browser's page they are the
    // bookmarks the user sees first. Then the folders in their order.
    QStringList order;
    QSet<QString> seen;
    const auto add = [&](const QString &name) {
        if (!seen.contains(name)) {
            seen.insert(name);
            order << name;
        }
    };
    for (const bookmarkhtml::Bookmark &bookmark : page.bookmarks) {
        if (bookmark.folders.isEmpty()) {
            add(page.rootName);
            break;
        }
    }
    for (const QString &folder : page.topFolders)
        add(folder);
    for (const bookmarkhtml::Bookmark &bookmark : page.bookmarks)
        add(categoryOf(bookmark));
    // A category the page names itself is not given another name.
    bool reuse = reusable >= 0 && reusable < categoryNames.size() && !seen.contains(categoryNames.at(reusable));
    int free = kMostCategories - int(categoryNames.size());
    QHash<QString, qsizetype> groupOf;
    for (const QString &name : order) {
        // Every category of a Quillbox page comes back, as the user had it.
        if (!page.quillboxExport && held.contains(name) && !storable.contains(name))
            continue;
        if (!categoryNames.contains(name)) {
            if (std::exchange(reuse, false)) {
                result.reused = reusable;
            } else if (free > 0) {
                --free;
            } else {
                result.overflowFolders << name;
                continue;
            }
            result.newCategories << name;
        }
        groupOf.insert(name, result.groups.size());
        result.groups.append({name, {}, {}});
    }
    for (const bookmarkhtml::Bookmark *bookmark : taken) {
        const QString top = categoryOf(*bookmark);
        const auto group = groupOf.constFind(top);
        const bool overflow = group == groupOf.cend();
        const QStringList path = overflow ? (bookmark->folders.isEmpty() ? QStringList{top} : bookmark->folders)
                                          : bookmark->folders.mid(1);
        const QString note = noteOf(*bookmark, path);
        // The longer path of an overflowing folder may not fit.
        if (!categoryfile::fitsItem(note)) {
            result.unstorable << entryName(bookmark->title, bookmark->link);
            continue;
        }
        Group &into = overflow ? result.overflow : result.groups[*group];
        into.links << bookmark->link;
        into.notes << note;
    }
    return result;
}

int emptyFirstRunCategory(const LinkStore &store)
{
    const QStringList names = store.categoryNames();
    for (int category = 0; category < names.size(); ++category) {
        if (names.at(category) != Settings::defaultCategoryName(category))
            continue;
        const bool empty = category == store.CurCat() ? store.rowCount() == 0
                                                      : QFileInfo(store.categoryFile(category)).size() == 0;
        if (empty)
            return category;
    }
    return -1;
}

Summary apply(LinkStore &store, const Plan &plan, int overflowCategory, const Progress &progress)
{
    Summary summary;
    summary.unstorable = plan.unstorable;
    summary.leftOut = plan.leftOut;
    summary.withoutLink = plan.withoutLink;
    // Unsaved changes are saved first: the category switches below would
    // otherwise stop at the first one that cannot be saved.
    if (!store.SaveCategory()) {
        summary.stopped = true;
        return summary;
    }
    if (!store.backUpBefore(QStringLiteral("importing the bookmarks"))) {
        summary.notBackedUp = true;
        return summary;
    }
    const int shownCategory = store.CurCat();
    const int shownRow = store.selectedRow();
    for (qsizetype i = 0; i < plan.newCategories.size(); ++i) {
        const QString &name = plan.newCategories.at(i);
        if (i == 0 && plan.reused >= 0) {
            summary.reusedName = store.categoryNames().value(plan.reused);
            store.renameCategory(plan.reused, name);
        } else {
            store.createCategory(name);
        }
        summary.created << name;
    }
    // The entries of each category in the order they go on top.
    QMap<int, Group> fill;
    const QStringList names = store.categoryNames();
    for (const Group &group : plan.groups) {
        const int category = int(names.indexOf(group.category));
        // An empty folder's category exists now, and there is nothing to add.
        if (group.links.isEmpty() || category < 0)
            continue;
        Group &into = fill[category];
        into.links += group.links;
        into.notes += group.notes;
    }
    if (!plan.overflow.links.isEmpty() && overflowCategory >= 0 && overflowCategory < names.size()) {
        Group &into = fill[overflowCategory];
        into.links += plan.overflow.links;
        into.notes += plan.overflow.notes;
        summary.overflowFolders = plan.overflowFolders;
        summary.overflowCategory = names.at(overflowCategory);
    }
    int done = 0;
    int addedToShown = 0;
    int firstFilled = -1;
    for (auto it = fill.cbegin(); it != fill.cend(); ++it) {
        const int category = it.key();
        if (!store.selectCategory(category)) {
            summary.stopped = true;
            break;
        }
        QSet<QString> kept;
        for (const QString &link : store.linkList().stringList())
            kept.insert(comparableLink(link));
        QStringList links, notes;
        for (qsizetype i = 0; i < it->links.size(); ++i) {
            const QString &link = it->links.at(i);
            if (kept.contains(comparableLink(link))) {
                ++summary.alreadyKept;
            } else if (store.rowCount() + links.size() >= kMostRows) {
                summary.unstorable << entryName(it->notes.at(i), link) + QStringLiteral(": the category is full");
            } else {
                links << link;
                notes << it->notes.at(i);
            }
        }
        store.putRowsAtTop(links, notes);
        if (!store.SaveCategory()) {
            summary.stopped = true;
            break;
        }
        summary.imported += int(links.size());
        if (category == shownCategory)
            addedToShown = int(links.size());
        if (!links.isEmpty()) {
            summary.filled.append({names.at(category), int(links.size())});
            if (firstFilled < 0)
                firstFilled = category;
        }
        if (progress)
            progress(++done, int(fill.size()));
    }
    // Where the user finds what came in: the category shown before when it
    // received entries (or none did, or the import stopped), with the row
    // shown before, which the new entries have pushed down; else the first
    // category that received entries, its new entries on top.
    const bool stayShown = summary.stopped || addedToShown > 0 || firstFilled < 0;
    store.selectCategory(stayShown ? shownCategory : firstFilled);
    if (store.CurCat() == shownCategory)
        store.selectRow(shownRow < 0 ? -1 : shownRow + addedToShown);
    else if (store.CurCat() == firstFilled)
        store.selectRow(0);
    return summary;
}

namespace {

struct Skipped
{
    QString line;
    QStringList names;
};

// Each kind of entry skipped whole: the line that counts it, and each one.
QList<Skipped> skipped(const Summary &summary)
{
    QList<Skipped> kinds;
    if (!summary.leftOut.isEmpty()) {
        kinds.append({QStringLiteral("Skipped as links that run script or open only in a browser (javascript:, "
                                     "vbscript:, data:, place:): %1:")
                          .arg(entries(int(summary.leftOut.size()))),
                      summary.leftOut});
    }
    if (!summary.withoutLink.isEmpty()) {
        kinds.append({QStringLiteral("Skipped as bookmarks without a link: %1:")
                          .arg(entries(int(summary.withoutLink.size()))),
                      summary.withoutLink});
    }
    if (!summary.unstorable.isEmpty()) {
        kinds.append({QStringLiteral("Skipped as unstorable (a character outside Windows-1252, a text longer than "
                                     "65,535 bytes, or a full category): %1:")
                          .arg(entries(int(summary.unstorable.size()))),
                      summary.unstorable});
    }
    return kinds;
}

} // namespace

QString summaryText(const Summary &summary)
{
    QStringList lines;
    if (summary.imported == 0) {
        lines << QStringLiteral("No entry was imported.");
    } else {
        QStringList into;
        for (const auto &[name, n] : summary.filled)
            into << count(n) + QStringLiteral(" into ") + shortened(name, kShownTitle);
        lines << QStringLiteral("Imported %1: %2.").arg(entries(summary.imported), into.join(QStringLiteral(", ")));
    }
    if (!summary.created.isEmpty())
        lines << QStringLiteral("New categories: %1.").arg(listed(summary.created));
    if (!summary.reusedName.isEmpty()) {
        lines << QStringLiteral("The empty %1 is now %2.")
                     .arg(shortened(summary.reusedName, kShownTitle), shortened(summary.created.first(), kShownTitle));
    }
    if (!summary.overflowFolders.isEmpty()) {
        lines << QStringLiteral("No category was free for the folders %1: their entries went to %2, "
                                "with the folder in front of the note.")
                     .arg(listed(summary.overflowFolders), shortened(summary.overflowCategory, kShownTitle));
    }
    if (summary.alreadyKept > 0) {
        lines << QStringLiteral("Skipped as already kept in their category: %1.").arg(entries(summary.alreadyKept));
    }
    for (const Skipped &kind : skipped(summary)) {
        lines << kind.line;
        if (kind.names.size() <= kNamedInText) {
            for (const QString &name : kind.names)
                lines << QStringLiteral("    ") + name;
        } else {
            lines << QStringLiteral("    (each one under Show Details...)");
        }
    }
    if (summary.stopped) {
        lines << QStringLiteral("The import stopped because a category could not be saved. What was imported "
                                "before is saved; the entries shown in that category are not yet.");
    }
    return lines.join(QLatin1Char('\n'));
}

QString summaryDetails(const Summary &summary)
{
    QStringList lines;
    for (const Skipped &kind : skipped(summary)) {
        if (kind.names.size() > kNamedInText)
            lines << kind.line << kind.names;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace htmlimport
