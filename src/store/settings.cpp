#include "store/settings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString intText(int value)
{
    return QString::number(value);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString Settings::realText(double value)
{
    // Single precision, the user's decimal separator, no thousands separators.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<float>(value), 'g', 7);
}

std::optional<double> Settings::readReal(const QString &key) const
{
    const std::optional<QString> text = m_store.read(key);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toFloat(text->trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toFloat(text->trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int Settings::readInt(const QString &key, int fallback, int low, int high) const
{
    const std::optional<double> value = readReal(key);
    if (!value)
        return std::clamp(fallback, low, high);
    return static_cast<int>(std::clamp(std::round(*value), double(low), double(high)));
}

bool Settings::isFirstRun() const
{
    return m_store.read(QStringLiteral("xPos"), QString()).isEmpty();
}

void Settings::writeFirstRunCategories()
{
    writeCategoryName(0, QStringLiteral("Category 0"));
    writeNbCat(1);
}

void Settings::SaveContext(const Context &c)
{
    m_store.write(QStringLiteral("wState"), intText(c.wState));
    m_store.write(QStringLiteral("xPos"), realText(c.MainLeft));
    m_store.write(QStringLiteral("yPos"), realText(c.MainTop));
    m_store.write(QStringLiteral("Width"), realText(c.MainWidth));
    m_store.write(QStringLiteral("Height"), realText(c.MainHeight));
    m_store.write(QStringLiteral("hNote"), intText(c.NoteHeight));
    m_store.write(QStringLiteral("xTg"), realText(c.TargetLeft));
    m_store.write(QStringLiteral("yTg"), realText(c.TargetTop));
    m_store.write(QStringLiteral("hTg"), realText(c.TargetHeight));
    m_store.write(QStringLiteral("wTg"), realText(c.TargetWidth));
    m_store.write(QStringLiteral("CurCat"), intText(c.CurCat));
    m_store.write(QStringLiteral("lTg"), intText(c.LittleTarget));
    m_store.write(QStringLiteral("tTg"), boolText(c.TargetOnTop));
    m_store.write(QStringLiteral("Fav"), boolText(c.ManageFavorites));
    m_store.write(QStringLiteral("Lnk"), intText(c.LinkListIndex));
    m_store.write(QStringLiteral("SoE"), boolText(c.SaveOnExit));
    m_store.sync();
}

int Settings::readNbCat() const
{
    return readInt(QStringLiteral("NbCat"), 1, 1, 20);
}

int Settings::readCurCat(int nbCat) const
{
    return readInt(QStringLiteral("CurCat"), 0, 0, nbCat - 1);
}

QString Settings::categoryKey(int index)
{
    return QStringLiteral("Cat") + QString::number(index);
}

QString Settings::categoryName(int index) const
{
    return m_store.read(categoryKey(index), QStringLiteral("Category ") + QString::number(index));
}

void Settings::writeCategoryName(int index, const QString &name)
{
    m_store.write(categoryKey(index), name);
}

void Settings::writeNbCat(int nbCat)
{
    m_store.write(QStringLiteral("NbCat"), intText(nbCat));
}
