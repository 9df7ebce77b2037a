#pragma once

// What the shortcut file tests share: a Favorites folder in the test home
// with a file of the user's in it, and a folder outside it, that no test
// may change.

#include "testenv.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>
#include <QTest>

inline QString home()
{
    return QDir::homePath();
}

inline QString favorites()
{
    return home() + "/Favorites";
}

inline QString mirror()
{
    return favorites() + "/Quillbox";
}

inline QByteArray shortcut(const QByteArray &link)
{
    return "[InternetShortcut]\r\nURL=" + link + "\r\n";
}

// Every file and folder under the home folder, by path relative to it,
// without following symbolic links.
inline QStringList everything()
{
    QStringList paths;
    QDirIterator it(home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(home()).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

// The paths a test started with: the Favorites folder with a file of the
// user's beside the program folder, and a folder outside with a file.
inline const QStringList kSentinels{"Favorites", "Favorites/sentinel.url", "outside", "outside/sentinel.url"};

// The Favorites folder and the folder outside, each with its file.
inline void setUpHome()
{
    QDir(favorites()).removeRecursively();
    QDir(home() + "/outside").removeRecursively();
    QVERIFY(QDir().mkpath(favorites()));
    QVERIFY(QDir().mkpath(home() + "/outside"));
    testenv::writeFile(favorites() + "/sentinel.url", "keep");
    testenv::writeFile(home() + "/outside/sentinel.url", "keep");
}

// Whatever a test did, nothing outside the program folder changed.
inline void checkNothingElseChanged()
{
    QCOMPARE(testenv::readFile(favorites() + "/sentinel.url"), QByteArray("keep"));
    QCOMPARE(testenv::readFile(home() + "/outside/sentinel.url"), QByteArray("keep"));
    for (const QString &path : everything()) {
        QVERIFY2(kSentinels.contains(path) || path == "Favorites/Quillbox" || path.startsWith("Favorites/Quillbox/")
                     || path.startsWith("outside/"),
                 qPrintable(path));
    }
    QCOMPARE(QDir(home() + "/outside").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"sentinel.url"}));
}
