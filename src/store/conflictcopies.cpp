/*
 * Recognises conflict copies of category files by name alone, lists them by category, and moves a
 * copy into a subfolder once it is done with. find does not descend into subfolders, so a copy
 * that moveAside has moved is not listed again.
 */
#include "store/conflictcopies.h"

#include "store/categorylimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace conflictcopies {

int categoryOf(const QString &fileName)
{
    // One of the two conflict forms is required, so plain "Cat3.dat" does not match. The inner
    // optional group admits a number inside the brackets, as in "Cat3 (conflicted copy 2026-12-17
    // (1)).dat".
    static const QRegularExpression forms(QStringLiteral(
        "^Cat(0|[1-9][0-9]?)(?:"
        "\\.sync-conflict-[0-9]{8}-[0-9]{6}-[A-Z0-9]{7}"
        "| \\((?:[^()]* )?conflicted copy[^()]*(?: \\([0-9]+\\))?\\)"
        ")\\.dat$"));
    const QRegularExpressionMatch match = forms.match(fileName);
    if (!match.hasMatch())
        return -1;
    // The pattern admits numbers up to 99; "Cat25" with a conflict suffix still gives -1 here.
    const int category = match.captured(1).toInt();
    return category < kMostCategories ? category : -1;
}

QList<Copy> find(const QString &folder)
{
    QList<Copy> copies;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &file : files) {
        if (const int category = categoryOf(file.fileName()); category >= 0)
            copies.append({category, file.filePath()});
    }
    // By name, Cat10 comes before Cat2, hence the sort by number; being stable, it keeps the name
    // order within a category.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy &a, const Copy &b) { return a.category < b.category; });
    return copies;
}

QString mergedFolder(const QString &folder)
{
    return folder + QStringLiteral("/merged");
}

QString moveAside(const QString &folder, const QString &path, QString *error)
{
    const QString into = mergedFolder(folder);
    if (!QDir().mkpath(into)) {
        *error = QStringLiteral("The folder %1 could not be made.").arg(into);
        return {};
    }
    const QFileInfo file(path);
    QString target = into + u'/' + file.fileName();
    // The number goes before the last dot, so a second "Cat3 (conflicted copy).dat" becomes "Cat3
    // (conflicted copy) (2).dat".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = into + u'/' + file.completeBaseName() + QStringLiteral(" (%1).").arg(n) + file.suffix();
    // A rename within one file system; QFile::rename never replaces a file.
    QFile moved(path);
    if (!moved.rename(target)) {
        *error = moved.errorString();
        return {};
    }
    return target;
}

} // namespace conflictcopies
