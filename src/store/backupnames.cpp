/*
 * Builds the folder names of backups and reads the day and time back out of them. The builders and
 * the pattern in form() must agree: a folder whose name form() does not match is neither listed
 * nor removed as a backup.
 */
#include "store/backupnames.h"

#include <QRegularExpression>

namespace backupnames {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

// The day, the time of a later backup, and the number that tells apart two
// made within one second.
const QRegularExpression &form()
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2})(?:-([0-9]{2})([0-9]{2})([0-9]{2})(?:-([0-9]{1,3}))?)?$"));
    return form;
}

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
    const QRegularExpressionMatch match = form().match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(match.captured(1), kDay);
    // The pattern checks digits only: 2026-02-31 matches it but is no date.
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QString shown(const QString &name)
{
    const QRegularExpressionMatch match = form().match(name);
    if (!match.hasMatch() || match.capturedLength(2) == 0)
        return name;
    // 2026-12-17-101500-2 is shown as 2026-12-17 10:15:00 (2).
    QString text = QStringLiteral("%1 %2:%3:%4").arg(match.captured(1), match.captured(2), match.captured(3),
                                                     match.captured(4));
    if (match.capturedLength(5) > 0)
        text += QStringLiteral(" (%1)").arg(match.captured(5));
    return text;
}

QString unfinishedTemplate()
{
    // QTemporaryDir replaces the six X with random characters; the pattern in removeOld() looks
    // for this form, so the two change together.
    return QStringLiteral(".unfinished-XXXXXX");
}

} // namespace backupnames
