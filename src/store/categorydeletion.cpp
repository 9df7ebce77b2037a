#include "store/categorydeletion.h"

#include "platform/wholefile.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/settings.h"

#include <QFile>
#include <QFileInfo>

namespace categorydeletion {

namespace {

// The record: which category of how many is being deleted, and the next
// step. next: category, its own file and name go; category + 1 to count - 1,
// that category moves one down; count, the last name goes with the record.
std::optional<DeletionRecord> readRecord(const Settings &settings)
{
    const std::optional<DeletionRecord> record = settings.deletionRecord();
    if (!record || record->count < 2 || record->count > kMostCategories || record->category < 0
        || record->category >= record->count || record->next < record->category || record->next > record->count)
        return std::nullopt;
    return record;
}

// Category from takes the index below it: its name, then its file. A file
// that is missing (removed by hand, or already moved by the run that a kill
// interrupted) is skipped; a file in its way is replaced.
void moveDown(const QString &folder, Settings &settings, int from)
{
    const std::optional<QString> name = settings.storedCategoryName(from);
    if (name)
        settings.writeCategoryName(from - 1, *name);
    else
        settings.removeCategoryName(from - 1);
    const QString file = categoryfile::path(folder, from);
    if (QFileInfo::exists(file))
        platform::replaceFile(file, categoryfile::path(folder, from - 1));
}

} // namespace

bool begin(Settings &settings, int category, int count)
{
    settings.writeDeletionRecord({category, count, category});
    if (settings.sync())
        return true;
    settings.removeDeletionRecord();
    return false;
}

Step step(const QString &folder, Settings &settings)
{
    std::optional<DeletionRecord> record = readRecord(settings);
    if (!record) {
        // A record that cannot be read tells nothing that could be finished.
        if (settings.hasDeletionRecord()) {
            settings.removeDeletionRecord();
            settings.sync();
        }
        return Step::None;
    }
    const int at = record->next;
    if (at == record->category) {
        QFile::remove(categoryfile::path(folder, at));
        settings.removeCategoryName(at);
        settings.writeNbCat(record->count - 1);
    } else if (at < record->count) {
        moveDown(folder, settings, at);
    } else {
        settings.removeCategoryName(record->count - 1);
        settings.removeDeletionRecord();
        return settings.sync() ? Step::None : Step::Stopped;
    }
    record->next = at + 1;
    settings.writeDeletionRecord(*record);
    return settings.sync() ? Step::Taken : Step::Stopped;
}

bool finish(const QString &folder, Settings &settings)
{
    Step done = Step::Taken;
    while (done == Step::Taken)
        done = step(folder, settings);
    return done == Step::None;
}

} // namespace categorydeletion
