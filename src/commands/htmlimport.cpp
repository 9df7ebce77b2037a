/*
 * Brings the bookmarks of a parsed HTML page into the store in two steps. plan() only computes: it
 * sorts the bookmarks into categories by top-level folder and sets aside what has no free category
 * or cannot be stored. apply() then creates the categories, adds the entries and saves category by
 * category, keeping count in a Summary. summaryText() and summaryDetails() turn that count into
 * the message for the user.
 */
#include "commands/htmlimport.h"

#include "commands/categorycommands.h"
#include "commands/openlink.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"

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
// A category name has at least one character.
const QString kUntitled = QStringLiteral("Untitled folder");

// The result has at most most characters, the ellipsis included: with 60, a text of 60 stays whole
// and one of 61 becomes 59 characters and the ellipsis. simplified() also turns line breaks into
// spaces, so a name takes one line.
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

// Spaces in front and the case of the letters do not matter, so " JavaScript:x" is left out too.
bool leftOutScheme(const QString &link)
{
    const QString trimmed = link.trimmed();
    for (const QLatin1String scheme : {QLatin1String("place:"), QLatin1String("javascript:"), QLatin1String("data:")}) {
        if (trimmed.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Two links count as the same entry when their normalized forms are equal. This form serves for
// comparing only; the link is stored as the page gave it.
QString comparable(const QString &link)
{
    QString normalized = link;
    NormalizeLink(normalized);
    return normalized;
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

// With 23 names the first 20 are shown, followed by "and 3 more".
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

// Touches neither the store nor the settings, so a plan can be dropped without a trace.
// categoryNames are the categories that exist already; they decide which names are new.
Plan plan(const bookmarkhtml::Page &page, const QStringList &categoryNames)
{
    Plan result;
    // The category a bookmark goes to by its top-level folder.
    const auto categoryOf = [&page](const bookmarkhtml::Bookmark &bookmark) {
        // A bookmark outside every folder falls back to the page's root name.
        const QString name = bookmark.folders.value(0, page.rootName);
        return name.isEmpty() ? kUntitled : name;
    };
    // The root's own bookmarks first: in a browser's page they are the
    // bookmarks the user sees first. Then the folders in their order.
    QStringList order;
    QSet<QString> seen;
    // Keeps the names in the order they first turn up, each once. That order decides which names
    // get the free categories.
    const auto add = [&](const QString &name) {
        const QString category = name.isEmpty() ? kUntitled : name;
        if (!seen.contains(category)) {
            seen.insert(category);
            order << category;
        }
    };
    for (const bookmarkhtml::Bookmark &bookmark : page.bookmarks) {
        if (bookmark.folders.isEmpty()) {
            add(page.rootName);
            break;
        }
    }
    // Folders are added by themselves, so that one without bookmarks gets its category too. The
    // loop after this one catches top-level names that topFolders does not hold.
    for (const QString &folder : page.topFolders)
        add(folder);
    for (const bookmarkhtml::Bookmark &bookmark : page.bookmarks)
        add(categoryOf(bookmark));
    // An existing category costs no free place. With two places left and three new names, the
    // first two become categories and the third goes to overflowFolders.
    int free = CategoryCommands::kMostCategories - int(categoryNames.size());
    QHash<QString, qsizetype> groupOf;
    for (const QString &name : order) {
        if (!categoryNames.contains(name)) {
            if (free <= 0) {
                result.overflowFolders << name;
                continue;
            }
            --free;
            result.newCategories << name;
        }
        // The index is taken before the append, so it is the place the new group is about to get.
        // A name without an index is how the next loop recognises overflow.
        groupOf.insert(name, result.groups.size());
        result.groups.append({name, {}, {}});
    }
    for (const bookmarkhtml::Bookmark &bookmark : page.bookmarks) {
        // Bookmarks without a link are no bookmarks; a Quillbox page keeps
        // an empty link as it was stored.
        if ((bookmark.link.isEmpty() && !page.quillboxExport) || leftOutScheme(bookmark.link)) {
            // Only bookmarks dropped for their scheme are counted; an empty link is dropped
            // without a count.
            result.leftOut += bookmark.link.isEmpty() ? 0 : 1;
            continue;
        }
        const QString top = categoryOf(bookmark);
        const auto group = groupOf.constFind(top);
        const bool overflow = group == groupOf.cend();
        // The category already tells the first folder, so only the deeper ones go into the note:
        // folders A and B with title T give "B: T". In overflow the category says nothing about
        // the folder, and the note becomes "A/B: T".
        const QStringList path = overflow ? (bookmark.folders.isEmpty() ? QStringList{top} : bookmark.folders)
                                          : bookmark.folders.mid(1);
        QString note = bookmark.title;
        if (!path.isEmpty())
            note = path.join(QLatin1Char('/')) + QStringLiteral(": ") + note;
        if (!bookmark.description.isEmpty())
            note += QStringLiteral("\r\n") + bookmark.description;
        // Checked on the finished note, since the folder path and the description can make it too
        // long.
        if (!categoryfile::fitsItem(bookmark.link) || !categoryfile::fitsItem(note)) {
            result.unstorable << entryName(bookmark.title, bookmark.link);
            continue;
        }
        Group &into = overflow ? result.overflow : result.groups[*group];
        into.links << bookmark.link;
        into.notes << note;
    }
    return result;
}

// Works through the store's current category, so the selection moves during the import and is put
// back at the end. A failed switch or save ends the loop, and the categories filled before it stay
// saved and counted.
Summary apply(LinkStore &store, Settings &settings, const Plan &plan, int overflowCategory,
              const Progress &progress)
{
    Summary summary;
    summary.unstorable = plan.unstorable;
    summary.leftOut = plan.leftOut;
    // Unsaved changes are saved first: the category switches below would
    // otherwise stop at the first one that cannot be saved.
    if (!store.SaveCategory()) {
        summary.stopped = true;
        return summary;
    }
    const int shownCategory = store.CurCat();
    const int shownRow = store.selectedRow();
    for (const QString &name : plan.newCategories) {
        store.createCategory(name, settings);
        summary.created << name;
    }
    // The entries of each category in the order they go on top.
    QMap<int, Group> fill;
    // Read after the new categories are made, so that their names are found and the positions are
    // the current ones.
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
    // An overflow category outside the list, such as -1, leaves the overflow entries out of the
    // import.
    if (!plan.overflow.links.isEmpty() && overflowCategory >= 0 && overflowCategory < names.size()) {
        // Overflow entries may share a category with a group of the plan; they are then appended
        // after that group's entries, and the category is visited once.
        Group &into = fill[overflowCategory];
        into.links += plan.overflow.links;
        into.notes += plan.overflow.notes;
        summary.overflowFolders = plan.overflowFolders;
        summary.overflowCategory = names.at(overflowCategory);
    }
    int done = 0;
    int addedToShown = 0;
    for (auto it = fill.cbegin(); it != fill.cend(); ++it) {
        const int category = it.key();
        if (!store.selectCategory(category)) {
            summary.stopped = true;
            break;
        }
        // Holds what the category kept before the import. It is not extended in the loop, so two
        // equal links within the page both go in.
        QSet<QString> kept;
        for (const QString &link : store.linkList().stringList())
            kept.insert(comparable(link));
        QStringList links, notes;
        for (qsizetype i = 0; i < it->links.size(); ++i) {
            const QString &link = it->links.at(i);
            if (kept.contains(comparable(link))) {
                // Tested before the room in the category, so an entry already kept is not reported
                // as lacking space. links.size() counts the rows accepted so far but not yet put
                // in.
                ++summary.alreadyKept;
            } else if (store.rowCount() + links.size() >= kMostRows) {
                summary.unstorable << entryName(it->notes.at(i), link) + QStringLiteral(": the category is full");
            } else {
                links << link;
                notes << it->notes.at(i);
            }
        }
        store.putRowsAtTop(links, notes);
        // Saved before the counts are raised, so imported and filled cover only entries that
        // reached the disk.
        if (!store.SaveCategory()) {
            summary.stopped = true;
            break;
        }
        summary.imported += int(links.size());
        if (category == shownCategory)
            addedToShown = int(links.size());
        if (!links.isEmpty())
            summary.filled.append({names.at(category), int(links.size())});
        if (progress)
            progress(++done, int(fill.size()));
    }
    // After a failed save this switch can fail as well, hence the check of CurCat() before a row
    // is selected.
    store.selectCategory(shownCategory);
    // The row shown before, which the new entries have pushed down.
    if (store.CurCat() == shownCategory)
        store.selectRow(shownRow < 0 ? -1 : shownRow + addedToShown);
    return summary;
}

QString summaryText(const Summary &summary)
{
    QStringList lines;
    if (summary.imported == 0) {
        lines << QStringLiteral("No entry was imported.");
    } else {
        QStringList into;
        for (const auto &[name, n] : summary.filled)
            into << count(n) + QStringLiteral(" into ") + shortened(name, kShownTitle);
        // Both values go into one arg() call, so a "%1" or "%2" inside a category name is not
        // taken for a placeholder.
        lines << QStringLiteral("Imported %1: %2.").arg(entries(summary.imported), into.join(QStringLiteral(", ")));
    }
    if (!summary.created.isEmpty())
        lines << QStringLiteral("New categories: %1.").arg(listed(summary.created));
    if (!summary.overflowFolders.isEmpty()) {
        lines << QStringLiteral("No category was free for the folders %1: their entries went to %2, "
                                "with the folder in front of the note.")
                     .arg(listed(summary.overflowFolders), shortened(summary.overflowCategory, kShownTitle));
    }
    if (summary.alreadyKept > 0) {
        lines << QStringLiteral("Skipped as already kept in their category: %1.").arg(entries(summary.alreadyKept));
    }
    if (summary.leftOut > 0) {
        lines << QStringLiteral("Skipped as links of the kinds place:, javascript: and data:, which only a browser "
                                "opens: %1.")
                     .arg(entries(summary.leftOut));
    }
    if (!summary.unstorable.isEmpty()) {
        lines << QStringLiteral("Skipped as unstorable (a character outside Windows-1252, a text longer than "
                                "65,535 bytes, or a full category): %1:")
                     .arg(entries(int(summary.unstorable.size())));
        // Up to 15 names stand in the message itself. From 16 on the text points to the details,
        // and summaryDetails() uses the same limit to supply them.
        if (summary.unstorable.size() <= kNamedInText) {
            for (const QString &name : summary.unstorable)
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

// Empty when the message already names the entries.
QString summaryDetails(const Summary &summary)
{
    if (summary.unstorable.size() <= kNamedInText)
        return {};
    return summary.unstorable.join(QLatin1Char('\n'));
}

} // namespace htmlimport
