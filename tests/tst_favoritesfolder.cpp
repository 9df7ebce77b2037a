/*
 * Checks how the favorites folder is looked up: the user-dirs file comes first, then ~/Favorites,
 * and an empty string means that neither gave a folder. Each row sets up its own home.
 */
#include "platform/favoritesfolder.h"
#include "testenv.h"

#include <QDir>
#include <QTest>

class TestFavoritesFolder : public QObject
{
    Q_OBJECT

    QString home() { return QDir::homePath(); }
    QString userDirs() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs"; }

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        // Folders made for one row would otherwise be found by the next, such as "nothing known".
        QDir(home() + "/Favorites").removeRecursively();
        QDir(home() + "/Links").removeRecursively();
        QFile::remove(userDirs());
    }

    void lookup_data()
    {
        QTest::addColumn<QByteArray>("userDirsLine");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing known") << QByteArray() << QStringList{} << QString();
        QTest::newRow("~/Favorites") << QByteArray() << QStringList{"Favorites"} << "Favorites";
        QTest::newRow("user-dirs with $HOME")
            << QByteArray("XDG_FAVORITES_DIR=\"$HOME/Links\"\n") << QStringList{"Links", "Favorites"} << "Links";
        // Links is named but does not exist, so the lookup falls back to ~/Favorites.
        QTest::newRow("user-dirs names no folder")
            << QByteArray("XDG_FAVORITES_DIR=\"$HOME/Links\"\n") << QStringList{"Favorites"} << "Favorites";
        QTest::newRow("other keys only")
            << QByteArray("XDG_MUSIC_DIR=\"$HOME/Links\"\n") << QStringList{"Links"} << QString();
    }

    void lookup()
    {
        QFETCH(QByteArray, userDirsLine);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        // The comment and the desktop entry come first, so the lookup has to get past lines it
        // doesn't want.
        if (!userDirsLine.isEmpty())
            testenv::writeFile(userDirs(), "# user dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + userDirsLine);
        for (const QString &folder : folders)
            QVERIFY(QDir().mkpath(home() + "/" + folder));
        // An empty expectation stays empty and does not become the home folder with a slash.
        QCOMPARE(platform::GetShellFolder(), expected.isEmpty() ? QString() : home() + "/" + expected);
    }
};

QTEST_GUILESS_MAIN(TestFavoritesFolder)
#include "tst_favoritesfolder.moc"
