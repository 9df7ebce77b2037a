/*
 * Keeps the program's state as texts under keys in a store: the window context, the category count
 * and names, two folders, and the records of a category delete and of one put back. One table
 * pairs each context key with a member of Context, so saving and reading use the same keys.
 * Context values and the category count are read leniently, with fallbacks and clamping, whereas
 * the records are read strictly and count only when complete. SaveContext syncs the store; the
 * other writers leave that to their caller.
 */
#include "store/settings.h"

#include "store/categorylimit.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace {

QString intText(int value)
{
    return QString::number(value);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

struct ContextKey
{
    QString name;
    // The member's type also selects how the value is written and read. Entries for double and
    // bool leave the range at 0, as only the int branch of readContext uses it.
    std::variant<int Context::*, double Context::*, bool Context::*> field;
    // The range a stored integer is clamped into.
    int low = 0;
    int high = 0;
};

// The context, in the order "&Save Context" writes it.
const ContextKey kContext[] = {
    {QStringLiteral("wState"), &Context::wState, 0, 2},
    {QStringLiteral("xPos"), &Context::MainLeft},
    {QStringLiteral("yPos"), &Context::MainTop},
    {QStringLiteral("Width"), &Context::MainWidth},
    {QStringLiteral("Height"), &Context::MainHeight},
    {QStringLiteral("hNote"), &Context::NoteHeight, 0, 1000000},
    {QStringLiteral("xTg"), &Context::TargetLeft},
    {QStringLiteral("yTg"), &Context::TargetTop},
    {QStringLiteral("hTg"), &Context::TargetHeight},
    {QStringLiteral("wTg"), &Context::TargetWidth},
    {QStringLiteral("CurCat"), &Context::CurCat, 0, kMostCategories - 1},
    {QStringLiteral("lTg"), &Context::LittleTarget, 0, 1},
    {QStringLiteral("tTg"), &Context::TargetOnTop},
    {QStringLiteral("Fav"), &Context::ManageFavorites},
    {QStringLiteral("Lnk"), &Context::LinkListIndex, 0, 1},
    {QStringLiteral("SoE"), &Context::SaveOnExit},
};

// The record of a category delete, in the order it is written.
const QString kDeletingCat = QStringLiteral("DeletingCat");
const QString kDeletingNbCat = QStringLiteral("DeletingNbCat");
const QString kDeletingStep = QStringLiteral("DeletingStep");
// The record of a category put back.
const QString kPuttingBackCat = QStringLiteral("PuttingBackCat");
const QString kPuttingBackNbCat = QStringLiteral("PuttingBackNbCat");
const QString kPuttingBackStep = QStringLiteral("PuttingBackStep");
const QString kPuttingBackName = QStringLiteral("PuttingBackName");
const QString kPuttingBackFrom = QStringLiteral("PuttingBackFrom");

} // namespace

QString Settings::realText(double value)
{
    // Single precision, the user's decimal separator, no thousands separators.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits: 1234.5 becomes "1234.5" or "1234,5", depending on the locale's
    // decimal separator.
    return locale.toString(static_cast<float>(value), 'g', 7);
}

std::optional<double> Settings::readReal(const QString &key) const
{
    const std::optional<QString> text = m_store.read(key);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // The user's locale comes first because realText writes in it. The C locale then catches texts
    // with a decimal point: under a French locale "12.5" fails the first attempt and is read as
    // 12.5 by the second.
    double value = QLocale().toFloat(text->trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toFloat(text->trimmed(), &ok);
    // The parser accepts "inf" and "nan" as numbers. They are turned away here, since readInt
    // could not convert a NaN to an int.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int Settings::readInt(const QString &key, int fallback, int low, int high) const
{
    const std::optional<double> value = readReal(key);
    // The fallback is clamped too, so the result lies within low and high whatever the caller
    // passes.
    if (!value)
        return std::clamp(fallback, low, high);
    // Clamped while still a double, because casting a value beyond int's range is undefined. With
    // the range 0 to 2, "1.6" gives 2 and "-5" gives 0.
    return static_cast<int>(std::clamp(std::round(*value), double(low), double(high)));
}

bool Settings::isFirstRun() const
{
    // This one key stands for the whole context: SaveContext writes it, so the first save ends the
    // first run.
    return m_store.read(QStringLiteral("xPos"), QString()).isEmpty();
}

void Settings::writeFirstRunCategories()
{
    // Stored although categoryName would supply the same text, so that storedCategoryName finds a
    // name for category 0.
    writeCategoryName(0, defaultCategoryName(0));
    writeNbCat(1);
}

void Settings::SaveContext(const Context &c)
{
    for (const ContextKey &key : kContext) {
        // The lambda is instantiated for each of the three member types, and if constexpr keeps
        // just the branch that fits, so a new field type needs a branch here and in readContext.
        std::visit(
            [&](auto field) {
                using Value = std::remove_cvref_t<decltype(c.*field)>;
                if constexpr (std::is_same_v<Value, double>)
                    m_store.write(key.name, realText(c.*field));
                else if constexpr (std::is_same_v<Value, bool>)
                    m_store.write(key.name, boolText(c.*field));
                else
                    m_store.write(key.name, intText(c.*field));
            },
            key.field);
    }
    // One sync after the loop covers all the keys of the context.
    m_store.sync();
}

Context Settings::readContext(const Context &fallback) const
{
    Context c = fallback;
    for (const ContextKey &key : kContext) {
        std::visit(
            [&](auto field) {
                using Value = std::remove_cvref_t<decltype(c.*field)>;
                // Each field falls back on its own, so one unreadable value does not discard the
                // rest. A bool goes through readInt with the range 0 to 1: a stored "7" is on,
                // "-3" is off.
                if constexpr (std::is_same_v<Value, double>)
                    c.*field = readReal(key.name).value_or(fallback.*field);
                else if constexpr (std::is_same_v<Value, bool>)
                    c.*field = readInt(key.name, fallback.*field ? 1 : 0, 0, 1) == 1;
                else
                    c.*field = readInt(key.name, fallback.*field, key.low, key.high);
            },
            key.field);
    }
    // The table limits CurCat only to the highest possible index; this limits it to the categories
    // there are. With 3 categories a stored 5 becomes 2. As readNbCat returns at least 1, the
    // result is never negative.
    c.CurCat = std::min(c.CurCat, readNbCat() - 1);
    return c;
}

int Settings::readNbCat() const
{
    return readInt(QStringLiteral("NbCat"), 1, 1, kMostCategories);
}

QString Settings::categoryKey(int index)
{
    return QStringLiteral("Cat") + QString::number(index);
}

QString Settings::defaultCategoryName(int index)
{
    return QStringLiteral("Category ") + QString::number(index);
}

QString Settings::categoryName(int index) const
{
    return m_store.read(categoryKey(index), defaultCategoryName(index));
}

// Unlike categoryName, this puts no default in place of a missing name, so a caller can tell the
// two cases apart.
std::optional<QString> Settings::storedCategoryName(int index) const
{
    return m_store.read(categoryKey(index));
}

void Settings::removeCategoryName(int index)
{
    m_store.remove(categoryKey(index));
}

void Settings::writeCategoryName(int index, const QString &name)
{
    m_store.write(categoryKey(index), name);
}

void Settings::writeNbCat(int nbCat)
{
    m_store.write(QStringLiteral("NbCat"), intText(nbCat));
}

QString Settings::dataFolder() const
{
    return m_store.read(QStringLiteral("DataFolder"), QString());
}

void Settings::writeDataFolder(const QString &folder)
{
    m_store.write(QStringLiteral("DataFolder"), folder);
}

QString Settings::importFolder() const
{
    return m_store.read(QStringLiteral("ImportFolder"), QString());
}

void Settings::writeImportFolder(const QString &folder)
{
    m_store.write(QStringLiteral("ImportFolder"), folder);
}

// Stricter than readInt: it neither rounds, clamps nor falls back, so "2.5" gives std::nullopt.
// Negative numbers pass, which leaves range checks to the users of the records.
std::optional<int> Settings::readWholeNumber(const QString &key) const
{
    bool ok = false;
    const int value = m_store.read(key, QString()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<DeletionRecord> Settings::deletionRecord() const
{
    const std::optional<int> category = readWholeNumber(kDeletingCat);
    const std::optional<int> count = readWholeNumber(kDeletingNbCat);
    const std::optional<int> next = readWholeNumber(kDeletingStep);
    // A partial record gives std::nullopt here while hasDeletionRecord is true; asking both tells
    // a damaged record from none.
    if (!category || !count || !next)
        return std::nullopt;
    return DeletionRecord{*category, *count, *next};
}

bool Settings::hasDeletionRecord() const
{
    return m_store.read(kDeletingCat) || m_store.read(kDeletingNbCat) || m_store.read(kDeletingStep);
}

void Settings::writeDeletionRecord(const DeletionRecord &record)
{
    m_store.write(kDeletingCat, intText(record.category));
    m_store.write(kDeletingNbCat, intText(record.count));
    // For a new record the step completes it: until this write deletionRecord finds a key missing
    // and returns nothing.
    m_store.write(kDeletingStep, intText(record.next));
}

void Settings::removeDeletionRecord()
{
    // Removing the first key already makes the record incomplete, so a removal cut short leaves
    // nothing that deletionRecord would return.
    for (const QString &key : {kDeletingCat, kDeletingNbCat, kDeletingStep})
        m_store.remove(key);
}

std::optional<PutBackRecord> Settings::putBackRecord() const
{
    const std::optional<int> category = readWholeNumber(kPuttingBackCat);
    const std::optional<int> count = readWholeNumber(kPuttingBackNbCat);
    const std::optional<int> next = readWholeNumber(kPuttingBackStep);
    const std::optional<QString> name = m_store.read(kPuttingBackName);
    const std::optional<QString> from = m_store.read(kPuttingBackFrom);
    // The name and the source need only be present; their content is not checked here.
    if (!category || !count || !next || !name || !from)
        return std::nullopt;
    return PutBackRecord{*category, *count, *next, *name, *from};
}

bool Settings::hasPutBackRecord() const
{
    // One key is enough, so leftovers of a partly written or partly removed record are noticed
    // too.
    for (const QString &key : {kPuttingBackCat, kPuttingBackNbCat, kPuttingBackStep, kPuttingBackName, kPuttingBackFrom}) {
        if (m_store.read(key))
            return true;
    }
    return false;
}

void Settings::writePutBackRecord(const PutBackRecord &record)
{
    m_store.write(kPuttingBackCat, intText(record.category));
    m_store.write(kPuttingBackNbCat, intText(record.count));
    m_store.write(kPuttingBackStep, intText(record.next));
    m_store.write(kPuttingBackName, record.name);
    // Last of the five keys, so a new record is not returned by putBackRecord before all its
    // values are there.
    m_store.write(kPuttingBackFrom, record.from);
}

void Settings::removePutBackRecord()
{
    for (const QString &key : {kPuttingBackCat, kPuttingBackNbCat, kPuttingBackStep, kPuttingBackName, kPuttingBackFrom})
        m_store.remove(key);
}
