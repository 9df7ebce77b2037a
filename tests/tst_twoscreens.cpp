#include "mainwindow/mainwindow.h"
#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "app/program.h"
#include "target/targetwindow.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

// Start-up on a desktop of two screens (twoscreens.json): the primary one of
// 1280 x 800 pixels on the left, a second one of 1920 x 1080 on its right.
// A window on either screen stays where it was; one that no screen shows
// comes onto the primary screen.
class TestTwoScreens : public QObject
{
    Q_OBJECT

    static bool near(const QPointF &actual, const QPointF &expected)
    {
        const double pixel = platform::twipsPerPixel();
        return qAbs(actual.x() - expected.x()) <= pixel && qAbs(actual.y() - expected.y()) <= pixel;
    }

    static void setValue(const QString &key, double value)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quillbox", "Quillbox");
        settings.setValue("Settings/" + key, QString::number(value));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    }

    void init() { testenv::reset(); }

    void mainWindowStaysOnAnyScreen_data()
    {
        QTest::addColumn<QPointF>("stored");
        QTest::addColumn<QPointF>("placed");
        // The main window is 4470 x 3495 twips.
        QTest::newRow("on the second screen") << QPointF(24000, 3000) << QPointF(24000, 3000);
        QTest::newRow("across both screens") << QPointF(17000, 1500) << QPointF(17000, 1500);
        QTest::newRow("below the primary, left of the second, comes centred on the primary")
            << QPointF(6000, 12300) << QPointF((19200 - 4470) / 2.0, (12000 - 3495) / 2.0);
    }

    void mainWindowStaysOnAnyScreen()
    {
        QFETCH(QPointF, stored);
        QFETCH(QPointF, placed);
        setValue("xPos", stored.x());
        setValue("yPos", stored.y());
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));
        const QPointF topLeft = platform::outerGeometry(&program.mainWindow()).topLeft();
        QVERIFY2(near(topLeft, placed), qPrintable(QStringLiteral("at %1, %2").arg(topLeft.x()).arg(topLeft.y())));
        QVERIFY(program.Form_Unload());
    }

    void targetWindowStaysOnAnyScreen_data()
    {
        QTest::addColumn<QPointF>("stored");
        QTest::addColumn<bool>("stays");
        QTest::newRow("on the second screen, below the primary's bottom") << QPointF(40000, 13500) << true;
        QTest::newRow("right of the second screen") << QPointF(60000, 1500) << false;
        QTest::newRow("far below and right") << QPointF(30000, 20000) << false;
        QTest::newRow("above both screens") << QPointF(30000, -1200) << false;
    }

    // One that no screen shows goes back to its first place, at its full
    // size in the primary screen's top right corner.
    void targetWindowStaysOnAnyScreen()
    {
        QFETCH(QPointF, stored);
        QFETCH(bool, stays);
        setValue("xPos", 1500);
        setValue("yPos", 1500);
        setValue("xTg", stored.x());
        setValue("yTg", stored.y());
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        TargetWindow &target = program.target();
        QTRY_VERIFY(target.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        const QRectF outer = target.outerGeometry();
        const QPointF placed = stays ? stored : QPointF(19200 - target.TargetMaxWidth, 0);
        QVERIFY2(near(outer.topLeft(), placed), qPrintable(QStringLiteral("at %1, %2").arg(outer.x()).arg(outer.y())));
        QCOMPARE(outer.size(), QSizeF(target.TargetMaxWidth, target.TargetMaxHeight));
        QVERIFY(program.Form_Unload());
    }
};

QTEST_MAIN(TestTwoScreens)
#include "tst_twoscreens.moc"
