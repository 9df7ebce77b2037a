#pragma once

#include "store/bookmarkhtml.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class LinkStore;

// "&Import from Html...": the entries of a bookmark page into the
// categories, without any window. First a plan from the page and the
// category names (nothing changes), then its application through the
// store's operations, one category at a time, each saved as the user's own
// changes are.
namespace htmlimport {

// The most entries a category holds (its rows are counted in 16 bits).
constexpr int kMostRows = 32767;

// The entries bound for one category, top to bottom.
struct Group
{
    QString category;
    QStringList links;
    QStringList notes;
};

struct Plan
{
    // One group per category the page fills, in the order they are filled;
    // empty groups for the empty folders of a page.
    QList<Group> groups;
    // The names among them that no category has yet: they are created.
    QStringList newCategories;
    // An empty category still under its first-run name ("Category 0"), which
    // takes the first of newCategories as its name instead of a category
    // being created for it: an untouched fresh install does not keep a
    // category from the collection moved onto it. -1 when none.
    int reused = -1;
    // The entries of the folders that find no free category, their folder
    // path in front of the note, and those folders.
    Group overflow;
    QStringList overflowFolders;
    // Entries a category file cannot hold, named for the user.
    QStringList unstorable;
    // Links of the kinds javascript:, vbscript:, data: and place:, which run
    // script or open nothing outside the browser that wrote them, named.
    QStringList leftOut;
    // Bookmarks with an empty or no HREF, named.
    QStringList withoutLink;
};

// Each top-level folder, and the root's own bookmarks under the root's
// name, go to the category of that name (the first of that name), created
// when there is none and a category is still free; a browser's root folders
// are containers (see bookmarkhtml::Bookmark). Deeper folders go into their
// top-level folder's category with their path in front of the note
// ("Dev/Qt: title"). The title is the note; a description follows it on a
// line of its own. A folder that is empty in the page gets its category; a
// folder whose every entry is skipped gets none. reusable is a category
// that may be reused (see Plan::reused), -1 for none.
Plan plan(const bookmarkhtml::Page &page, const QStringList &categoryNames, int reusable);

// The first category still under its first-run name and without entries;
// -1 when there is none.
int emptyFirstRunCategory(const LinkStore &store);

struct Summary
{
    int imported = 0;
    int alreadyKept = 0;
    QStringList unstorable;
    QStringList leftOut;
    QStringList withoutLink;
    QStringList created;
    // The first-run name of the category reused for the first of created.
    QString reusedName;
    // Category name and how many entries it received, in that order.
    QList<QPair<QString, int>> filled;
    QStringList overflowFolders;
    QString overflowCategory;
    // A category could not be saved: the import stopped there. What was
    // imported before stays saved; that category's new entries are still
    // shown, unsaved.
    bool stopped = false;
    // No backup could be made first, so nothing was imported; the store
    // has told the user.
    bool notBackedUp = false;
};

// Called after each category with how many are done of how many.
using Progress = std::function<void(int done, int total)>;

// Saves the category shown and backs the collection up (nothing is imported
// when either fails). Creates the new categories, then walks every category
// the plan fills through the category switch: entries whose link the
// category already keeps (by comparableLink) are left out, the others go on
// top in the page's order, and the category is saved. overflowCategory takes the
// plan's overflow. Afterwards the category shown before stays shown, its
// row still selected, when it received entries or none did; otherwise the
// first category that received entries is shown, its top entry selected.
Summary apply(LinkStore &store, const Plan &plan, int overflowCategory, const Progress &progress);

// Names as a message shows them: the first few, each shortened to a line.
QString listed(const QStringList &names);

// What the user is told at the end. The entries skipped of each kind are
// named in it when they are few; otherwise they are in the details.
QString summaryText(const Summary &summary);
// Every skipped entry of the kinds summaryText does not name, one a line
// under the kind's line.
QString summaryDetails(const Summary &summary);

} // namespace htmlimport
