#include "mainwindow/mainwindow.h"
#include "platform/twips.h"
#include "platform/windowgeometry.h"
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

    void windowsStayOnAnyScreen_data()
    {
        QTest::addColumn<bool>("target");
        QTest::addColumn<QPointF>("stored");
        QTest::addColumn<QPointF>("placed");
        // The main window is 4470 x 3495 twips, the Target window 840 x 1110.
        QTest::newRow("main window on the second screen") << false << QPointF(24000, 3000) << QPointF(24000, 3000);
        QTest::newRow("main window across both screens") << false << QPointF(17000, 1500) << QPointF(17000, 1500);
        QTest::newRow("main window below the primary, left of the second")
            << false << QPointF(6000, 12300) << QPointF((19200 - 4470) / 2.0, (12000 - 3495) / 2.0);
        QTest::newRow("Target window on the second screen, below the primary's bottom")
            << true << QPointF(40000, 13500) << QPointF(40000, 13500);
        QTest::newRow("Target window right of the second screen")
            << true << QPointF(60000, 1500) << QPointF(19200 - 840, 0);
        QTest::newRow("Target window far below and right") << true << QPointF(30000, 20000) << QPointF(19200 - 840, 0);
        QTest::newRow("Target window above both screens") << true << QPointF(30000, -1200) << QPointF(19200 - 840, 0);
    }

    void windowsStayOnAnyScreen()
    {
        QFETCH(bool, target);
        QFETCH(QPointF, stored);
        QFETCH(QPointF, placed);
        setValue("xPos", target ? 1500 : stored.x());
        setValue("yPos", target ? 1500 : stored.y());
        if (target) {
            setValue("xTg", stored.x());
            setValue("yTg", stored.y());
        }
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QWidget *window = target ? static_cast<QWidget *>(&program.target()) : &program.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPointF topLeft = platform::outerGeometry(window).topLeft();
        const double pixel = platform::twipsPerPixel();
        QVERIFY2(qAbs(topLeft.x() - placed.x()) <= pixel && qAbs(topLeft.y() - placed.y()) <= pixel,
                 qPrintable(QStringLiteral("at %1, %2").arg(topLeft.x()).arg(topLeft.y())));
        QVERIFY(program.Form_Unload());
    }
};

QTEST_MAIN(TestTwoScreens)
#include "tst_twoscreens.moc"
