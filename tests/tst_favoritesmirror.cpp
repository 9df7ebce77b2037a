#include "commands/favoritesmirror.h"
#include "desktopenv.h"
#include "favoritesfixture.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestFavoritesMirror : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        setUpHome();
    }

    // Whatever a test did, nothing outside the program folder changed.
    void cleanup() { checkNothingElseChanged(); }

    // The mirror as the commands use it: the category by its index in the
    // combo, the link as it is handed on.
    void mirrorWritesTheNormalizedLinkIntoTheNamedCategory()
    {
        Settings settings;
        LinkStore store(testenv::dataFolder(), settings);
        testenv::openCategories(store, settings, {"Home", "Mail: private"});
        FavoritesMirror mirrorOf(store, favorites());
        mirrorOf.WriteFavorite("<someone@example.com>", "Someone", 1);
        mirrorOf.WriteFavorite("http://a.example/", "Gone", 2);
        QCOMPARE(testenv::readFile(mirror() + "/Mail_ private/Someone.url"), shortcut("MAILTO:someone@example.com"));
        QVERIFY(!QFileInfo::exists(mirror() + "/_"));
        QCOMPARE(QDir(mirror()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Mail_ private"}));
        FavoritesMirror none(store, QString());
        none.WriteFavorite("http://a.example/", "x", 0);
        QVERIFY(!QFileInfo::exists(mirror() + "/Home"));
    }
};

QTEST_MAIN(TestFavoritesMirror)
#include "tst_favoritesmirror.moc"
