#include "store/categoryputback.h"

#include "platform/wholefile.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/settings.h"

#include <QFileInfo>

namespace categoryputback {

namespace {

using categorydeletion::Step;

// next: count - 1 down to category, that category moves one up; category
// - 1, the file is written, the name and the count stored and the record
// goes.
std::optional<PutBackRecord> readRecord(const Settings &settings)
{
    const std::optional<PutBackRecord> record = settings.putBackRecord();
    if (!record || record->count < 1 || record->count >= kMostCategories || record->category < 0
        || record->category > record->count || record->next < record->category - 1 || record->next >= record->count)
        return std::nullopt;
    return record;
}

// Category from takes the index above it: its name, then its file. A file
// already moved by the run that a kill interrupted is not there to move again.
void moveUp(const QString &folder, Settings &settings, int from)
{
    const std::optional<QString> name = settings.storedCategoryName(from);
    if (name)
        settings.writeCategoryName(from + 1, *name);
    else
        settings.removeCategoryName(from + 1);
    const QString file = categoryfile::path(folder, from);
    if (QFileInfo::exists(file))
        platform::replaceFile(file, categoryfile::path(folder, from + 1));
}

// The last step: the category written at the index the moves freed.
Step putInPlace(const QString &folder, Settings &settings, const PutBackRecord &record)
{
    QString error;
    const std::optional<QByteArray> bytes = entries(record.from, &error);
    const QString file = categoryfile::path(folder, record.category);
    if (!bytes) {
        // Without its entries it cannot come back: the others move down again.
        settings.removePutBackRecord();
        settings.writeDeletionRecord({record.category, record.count + 1, record.category});
        if (!settings.sync())
            return Step::Stopped;
        return categorydeletion::finish(folder, settings) ? Step::None : Step::Stopped;
    }
    if (!platform::writeWholeFile(file, *bytes, &error))
        return Step::Stopped;
    settings.writeCategoryName(record.category, record.name);
    settings.writeNbCat(record.count + 1);
    settings.removePutBackRecord();
    return settings.sync() ? Step::None : Step::Stopped;
}

} // namespace

std::optional<QByteArray> entries(const QString &from, QString *error)
{
    if (!QFileInfo::exists(from)) {
        *error = QStringLiteral("The file is not there.");
        return std::nullopt;
    }
    return platform::readWholeFile(from, error);
}

bool begin(Settings &settings, int category, int count, const QString &name, const QString &from)
{
    settings.writePutBackRecord({category, count, count - 1, name, from});
    if (settings.sync())
        return true;
    settings.removePutBackRecord();
    return false;
}

Step step(const QString &folder, Settings &settings)
{
    std::optional<PutBackRecord> record = readRecord(settings);
    if (!record) {
        if (settings.hasPutBackRecord()) {
            settings.removePutBackRecord();
            settings.sync();
        }
        return Step::None;
    }
    if (record->next < record->category)
        return putInPlace(folder, settings, *record);
    moveUp(folder, settings, record->next);
    --record->next;
    settings.writePutBackRecord(*record);
    return settings.sync() ? Step::Taken : Step::Stopped;
}

bool finish(const QString &folder, Settings &settings)
{
    Step done = Step::Taken;
    while (done == Step::Taken)
        done = step(folder, settings);
    return done == Step::None;
}

} // namespace categoryputback
