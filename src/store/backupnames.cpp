#include "store/backupnames.h"

#include <QRegularExpression>

namespace backupnames {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

} // namespace

QString folder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/backups");
}

QString firstOfDay(QDate day)
{
    return day.toString(kDay);
}

QString later(const QDateTime &time)
{
    return time.toString(kDay + QStringLiteral("-HHmmss"));
}

std::optional<QDate> dayOf(const QString &name)
{
    // Two backups within one second are told apart by a number.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2})(?:-[0-9]{6}(?:-[0-9]{1,3})?)?$"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(match.captured(1), kDay);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QString unfinishedTemplate()
{
    return QStringLiteral(".unfinished-XXXXXX");
}

} // namespace backupnames
