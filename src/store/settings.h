#pragma once

#include "platform/settingsstore.h"

#include <QString>

#include <optional>

// Everything "&Save Context" writes, in the order it writes it.
struct Context
{
    int wState = 0;
    double MainLeft = 0;
    double MainTop = 0;
    double MainWidth = 0;
    double MainHeight = 0;
    int NoteHeight = 495;
    double TargetLeft = 0;
    double TargetTop = 0;
    double TargetHeight = 0;
    double TargetWidth = 0;
    int CurCat = 0;
    int LittleTarget = 0;
    bool TargetOnTop = true;
    bool ManageFavorites = false;
    int LinkListIndex = 0;
    bool SaveOnExit = true;

    bool operator==(const Context &) const = default;
};

// The record of a category delete under way, as the settings hold it (see
// store/categorydeletion.h).
struct DeletionRecord
{
    int category = 0;
    int count = 0;
    int next = 0;
};

// The record of a deleted category being put back, as the settings hold it
// (see store/categoryputback.h).
struct PutBackRecord
{
    int category = 0;
    int count = 0;
    int next = 0;
    QString name;
    // The file its entries are copied from.
    QString from;
};

// The keys of the settings store, their text forms, defaults and ranges.
class Settings final
{
public:
    // Writes what was written since the last sync to the settings file;
    // false when it did not reach the disk (see platform::SettingsStore).
    bool sync() { return m_store.sync(); }
    QString fileName() const { return m_store.fileName(); }
    // Deletes every setting, in the file too.
    void removeAll() { m_store.removeAll(); }

    // The first run is a store without "xPos".
    bool isFirstRun() const;
    // What the first run writes before the context.
    void writeFirstRunCategories();
    void SaveContext(const Context &context);
    // The context as stored, from the same table of keys that SaveContext
    // writes: a missing or unreadable value keeps fallback's, a number out of
    // range is clamped into it ("CurCat" below the stored "NbCat").
    Context readContext(const Context &fallback) const;

    int readNbCat() const;
    // The name of category index when none is stored: "Category 0", ...
    static QString defaultCategoryName(int index);
    QString categoryName(int index) const;
    // The name as stored; std::nullopt when its key is missing.
    std::optional<QString> storedCategoryName(int index) const;
    void writeCategoryName(int index, const QString &name);
    void removeCategoryName(int index);
    void writeNbCat(int nbCat);
    // The data folder the user chose ("&Data Folder..."); empty for the
    // per-user one.
    QString dataFolder() const;
    void writeDataFolder(const QString &folder);
    // The folder "&Import from Html..." last took a file from; empty when
    // none yet.
    QString importFolder() const;
    void writeImportFolder(const QString &folder);

    // The record as stored; std::nullopt when a key of it is missing or not
    // a whole number.
    std::optional<DeletionRecord> deletionRecord() const;
    // Whether any key of the record is stored, readable or not.
    bool hasDeletionRecord() const;
    void writeDeletionRecord(const DeletionRecord &record);
    void removeDeletionRecord();
    // The same for a category being put back.
    std::optional<PutBackRecord> putBackRecord() const;
    bool hasPutBackRecord() const;
    void writePutBackRecord(const PutBackRecord &record);
    void removePutBackRecord();

    static QString categoryKey(int index);
    static QString realText(double value);

private:
    // A number stored as text; std::nullopt when missing or not a number.
    std::optional<double> readReal(const QString &key) const;
    // An integer clamped into [low, high]; fallback when missing or not a number.
    int readInt(const QString &key, int fallback, int low, int high) const;
    // A whole number stored as text; std::nullopt when missing or not one.
    std::optional<int> readWholeNumber(const QString &key) const;

    platform::SettingsStore m_store;
};
