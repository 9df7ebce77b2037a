#pragma once

#include "store/bookmarkhtml.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class LinkStore;
class Settings;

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
    // The entries of the folders that find no free category, their folder
    // path in front of the note, and those folders.
    Group overflow;
    QStringList overflowFolders;
    // Entries a category file cannot hold, named for the user.
    QStringList unstorable;
    // Links of the kinds place:, javascript: and data:, which open nothing
    // outside the browser that wrote them.
    int leftOut = 0;
};

// Each top-level folder, and the root's own bookmarks under the root's
// name, go to the category of that name (the first of that name), created
// when there is none and a category is still free. Deeper folders go into
// their top-level folder's category with their path in front of the note
// ("Dev/Qt: title"). The title is the note; a description follows it on a
// line of its own.
Plan plan(const bookmarkhtml::Page &page, const QStringList &categoryNames);

struct Summary
{
    int imported = 0;
    int alreadyKept = 0;
    QStringList unstorable;
    int leftOut = 0;
    QStringList created;
    // Category name and how many entries it received, in that order.
    QList<QPair<QString, int>> filled;
    QStringList overflowFolders;
    QString overflowCategory;
    // A category could not be saved: the import stopped there. What was
    // imported before stays saved; that category's new entries are still
    // shown, unsaved.
    bool stopped = false;
};

// Called after each category with how many are done of how many.
using Progress = std::function<void(int done, int total)>;

// Creates the new categories, then walks every category the plan fills
// through the category switch: entries whose link the category already
// keeps are left out, the others go on top in the page's order, and the
// category is saved. overflowCategory takes the plan's overflow. The
// category and row shown before are shown again afterwards.
Summary apply(LinkStore &store, Settings &settings, const Plan &plan, int overflowCategory,
              const Progress &progress);

// Names as a message shows them: the first few, each shortened to a line.
QString listed(const QStringList &names);

// What the user is told at the end. The unstorable entries are named in
// it when they are few; otherwise they are the details.
QString summaryText(const Summary &summary);
// Every unstorable entry, one a line, when summaryText names them not.
QString summaryDetails(const Summary &summary);

} // namespace htmlimport
