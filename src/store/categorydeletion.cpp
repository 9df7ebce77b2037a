#include "store/categorydeletion.h"

#include "platform/wholefile.h"
#include "store/categoryfile.h"
#include "store/settings.h"

#include <QFile>
#include <QFileInfo>

namespace categorydeletion {

namespace {

// The record: which category of how many is being deleted, and the next step.
const QString kCategory = QStringLiteral("DeletingCat");
const QString kCount = QStringLiteral("DeletingNbCat");
const QString kStep = QStringLiteral("DeletingStep");

struct Record
{
    int category = 0;
    int count = 0;
    // category: its own file and name go. category + 1 to count - 1: that
    // category moves one down. count: the last name goes with the record.
    int next = 0;
};

std::optional<int> readNumber(const Settings &settings, const QString &key)
{
    bool ok = false;
    const int value = settings.store().read(key, QString()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<Record> readRecord(const Settings &settings)
{
    const std::optional<int> category = readNumber(settings, kCategory);
    const std::optional<int> count = readNumber(settings, kCount);
    const std::optional<int> next = readNumber(settings, kStep);
    if (!category || !count || !next)
        return std::nullopt;
    const Record record{*category, *count, *next};
    if (record.count < 2 || record.count > 20 || record.category < 0 || record.category >= record.count
        || record.next < record.category || record.next > record.count)
        return std::nullopt;
    return record;
}

void writeRecord(Settings &settings, const Record &record)
{
    settings.store().write(kCategory, QString::number(record.category));
    settings.store().write(kCount, QString::number(record.count));
    settings.store().write(kStep, QString::number(record.next));
}

void removeRecord(Settings &settings)
{
    for (const QString &key : {kCategory, kCount, kStep})
        settings.store().remove(key);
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
    writeRecord(settings, {category, count, category});
    if (settings.store().sync())
        return true;
    removeRecord(settings);
    return false;
}

Step step(const QString &folder, Settings &settings)
{
    std::optional<Record> record = readRecord(settings);
    if (!record) {
        // A record that cannot be read tells nothing that could be finished.
        if (settings.store().read(kCategory) || settings.store().read(kCount) || settings.store().read(kStep)) {
            removeRecord(settings);
            settings.store().sync();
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
        removeRecord(settings);
        return settings.store().sync() ? Step::None : Step::Stopped;
    }
    record->next = at + 1;
    writeRecord(settings, *record);
    return settings.store().sync() ? Step::Taken : Step::Stopped;
}

bool finish(const QString &folder, Settings &settings)
{
    Step done = Step::Taken;
    while (done == Step::Taken)
        done = step(folder, settings);
    return done == Step::None;
}

} // namespace categorydeletion
