#include "store/settings.h"
#include "testenv.h"

#include <QSettings>
#include <QTest>

namespace {

void store(const QString &key, const QString &text)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quillbox", "Quillbox");
    settings.setValue("Settings/" + key, text);
}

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
        const QMap<QString, double> read = {
            {"wState", c.wState}, {"Lnk", c.LinkListIndex}, {"xPos", c.MainLeft}, {"CurCat", c.CurCat},
            {"SoE", c.SaveOnExit}, {"tTg", c.TargetOnTop}, {"hNote", c.NoteHeight},
        };
        QCOMPARE(read.value(field), expected);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
