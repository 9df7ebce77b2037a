/*
 * Checks that settings survive the trip to the settings file and back, also when the file cannot
 * be written. Values go in through Settings, or through store() when a test plants raw text, and
 * come out through readContext() or as the bytes of the file. The tests of a failing sync share
 * one pattern: sync once for a known file, block the next sync and compare, and in two of them
 * unblock it to see the pending values arrive.
 */
#include "store/settings.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace {

// Puts raw text under the Settings group, past the Settings class, so that a test can plant values
// such as abc for a number. The QSettings object writes its pending value when it is destroyed on
// return, so a Settings made afterwards finds it.
void store(const QString &key, const QString &text)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quillbox", "Quillbox");
    settings.setValue("Settings/" + key, text);
}

// Serves both as the context to save and as the fallback to read with. CurCat is 2, which needs a
// NbCat of at least 3 to be in range, so the tests store NbCat first.
Context distinct()
{
    Context c;
    c.wState = 2;
    c.MainLeft = -120.5;
    c.MainTop = 30;
    c.MainWidth = 9000;
    c.MainHeight = 7000;
    c.NoteHeight = 800;
    c.TargetLeft = 18000;
    c.TargetTop = 45;
    c.TargetHeight = 960;
    c.TargetWidth = 1620;
    c.CurCat = 2;
    c.LittleTarget = 1;
    c.TargetOnTop = false;
    c.ManageFavorites = true;
    c.LinkListIndex = 1;
    c.SaveOnExit = false;
    return c;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    void whatIsSavedReadsBack()
    {
        store("NbCat", "3");
        Settings settings;
        settings.SaveContext(distinct());
        QCOMPARE(Settings().readContext(Context()), distinct());
    }

    // A full disk that takes none, half or all but the end of the settings
    // file: sync() says so and the file stays as it was, nothing of the
    // write beside it; once there is room, the next sync writes it.
    void aSyncTheDiskCutsShortLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("no room") << 0;
        // Negative values are codes, as the size of the file is known only once it has been
        // written: -2 becomes half of that size and -1 the whole of it.
        QTest::newRow("half the file") << -2;
        QTest::newRow("all but the end") << -1;
    }

    void aSyncTheDiskCutsShortLeavesTheFileAsItWas()
    {
        QFETCH(int, room);
        Settings settings;
        for (int n = 0; n < 20; ++n)
            settings.writeCategoryName(n, QStringLiteral("Category named %1").arg(n));
        settings.writeNbCat(20);
        QVERIFY(settings.sync());
        const QByteArray before = testenv::readFile(testenv::configFile());
        settings.writeCategoryName(3, "Renamed");
        // This makes the new text longer than the old: the new name saves 9 characters over
        // "Category named 3", but the line DeletingStep=4 alone adds 14. A limit at the old size
        // therefore cuts off the end.
        settings.writeDeletionRecord({1, 5, 4});
        bool synced = true;
        {
            testenv::FileSizeLimit full(room == -2 ? before.size() / 2 : room == -1 ? before.size() : room);
            synced = settings.sync();
        }
        QVERIFY(!synced);
        QCOMPARE(testenv::readFile(testenv::configFile()), before);
        QCOMPARE(QDir(QFileInfo(testenv::configFile()).path()).entryList(QDir::Files), QStringList{"Quillbox.conf"});

        // Only NbCat is written again. The new name and the deletion record have to come from what
        // the failed sync kept.
        settings.writeNbCat(19);
        QVERIFY(settings.sync());
        const QByteArray after = testenv::readFile(testenv::configFile());
        QVERIFY(after.contains("NbCat=19"));
        QVERIFY(after.contains("Cat19=Category named 19"));
        QVERIFY(after.contains("Cat3=Renamed"));
        QVERIFY(after.contains("DeletingStep=4"));
    }

    // Nothing writes the settings file behind sync()'s back: neither the
    // event loop nor the end of the store after a sync the disk cut short.
    void aStoreThatEndsAfterAFailedSyncLeavesTheFileAsItWas()
    {
        {
            Settings settings;
            for (int n = 0; n < 20; ++n)
                settings.writeCategoryName(n, QStringLiteral("Category named %1").arg(n));
            QVERIFY(settings.sync());
        }
        const QByteArray before = testenv::readFile(testenv::configFile());
        {
            testenv::FileSizeLimit full(before.size() / 2);
            {
                // This store is destroyed while the limit still holds, so a write from its
                // destructor or from the event loop would meet the short disk and could damage the
                // file.
                Settings settings;
                settings.writeNbCat(5);
                QVERIFY(!settings.sync());
                QCoreApplication::processEvents();
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(testenv::readFile(testenv::configFile()), before);
    }

    // The file written in the settings file's place keeps its permissions.
    void aSyncKeepsThePermissionsOfTheFile()
    {
        Settings settings;
        settings.writeNbCat(3);
        QVERIFY(settings.sync());
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(testenv::configFile(), own));
        settings.writeNbCat(2);
        QVERIFY(settings.sync());
        QVERIFY(testenv::readFile(testenv::configFile()).contains("NbCat=2"));
        // Qt reports the owner's rights a second time as those of the current user, so these two
        // flags are masked out before comparing.
        QCOMPARE(QFile::permissions(testenv::configFile()) & ~(QFile::ReadUser | QFile::WriteUser), own);
    }

    // What a settings file that cannot be written refused stays in memory
    // and goes with the first sync that can write it.
    void aSettingsFileThatCannotBeWrittenIsToldUntilItCanBe()
    {
        Settings settings;
        settings.writeNbCat(3);
        QVERIFY(settings.sync());
        const QString away = testenv::configFile() + ".away";
        QVERIFY(QFile::rename(testenv::configFile(), away));
        // A folder where the file goes: no write succeeds, even as root.
        QVERIFY(QDir().mkpath(testenv::configFile()));
        settings.writeNbCat(2);
        QVERIFY(!settings.sync());
        settings.writeImportFolder("/somewhere");
        QVERIFY(!settings.sync());
        // rmdir() takes only an empty folder, so this also shows that the failed syncs left
        // nothing in it. It has to go before the rename, which does not replace an existing
        // target.
        QVERIFY(QDir().rmdir(testenv::configFile()));
        QVERIFY(QFile::rename(away, testenv::configFile()));
        QVERIFY(settings.sync());
        const QByteArray after = testenv::readFile(testenv::configFile());
        QVERIFY(after.contains("NbCat=2"));
        QVERIFY(after.contains("ImportFolder=/somewhere"));
    }

    void noContextStoredKeepsTheFallback()
    {
        store("NbCat", "3");
        QCOMPARE(Settings().readContext(distinct()), distinct());
    }

    void storedValuesAreClampedOrIgnored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        QTest::newRow("state too large") << "wState" << "7" << "wState" << 2.0;
        QTest::newRow("negative list index") << "Lnk" << "-3" << "Lnk" << 0.0;
        QTest::newRow("position not a number") << "xPos" << "abc" << "xPos" << -120.5;
        // Categories count from 0, so with NbCat at 4 the last is 3, and 15 is brought down to
        // that. The fallback's 2 is not used, unlike the fallback for text that is empty or not a
        // number.
        QTest::newRow("current category past the last") << "CurCat" << "15" << "CurCat" << 3.0;
        QTest::newRow("check mark off") << "SoE" << "0" << "SoE" << 0.0;
        QTest::newRow("check mark out of range") << "tTg" << "2" << "tTg" << 1.0;
        QTest::newRow("empty note height") << "hNote" << "" << "hNote" << 800.0;
    }

    void storedValuesAreClampedOrIgnored()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(double, expected);
        store("NbCat", "4");
        store(key, text);
        const Context c = Settings().readContext(distinct());
        // Turns each field into a double, so that one column can hold numbers and check marks
        // alike. A name missing here reads as 0, so a row for a new field needs an entry here too.
        const QMap<QString, double> read = {
            {"wState", c.wState}, {"Lnk", c.LinkListIndex}, {"xPos", c.MainLeft}, {"CurCat", c.CurCat},
            {"SoE", c.SaveOnExit}, {"tTg", c.TargetOnTop}, {"hNote", c.NoteHeight},
        };
        QCOMPARE(read.value(field), expected);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
