/*
 * Checks platform::shownOnAnyScreen with windows on, across and outside two screens. The screen
 * list is passed in, so the results don't depend on the real desktop.
 */
#include "desktop/windowgeometry.h"

#include <QTest>

// Which outer geometries a desktop shows: a primary screen of 1280 x 800
// pixels and a second one of 1920 x 1080 to its right (twips, 15 a pixel).
class TestWindowGeometry : public QObject
{
    Q_OBJECT

    const QList<QRectF> screens{{0, 0, 19200, 12000}, {19200, 0, 28800, 16200}};

private Q_SLOTS:
    void shownOnAnyScreen_data()
    {
        QTest::addColumn<QRectF>("window");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on the primary screen") << QRectF(7365, 4252, 4470, 3495) << true;
        // The right edge is at -4000 + 4470 = 470, so a strip 470 twips wide still shows.
        QTest::newRow("mostly off the primary's left edge") << QRectF(-4000, 3000, 4470, 3495) << true;
        QTest::newRow("on the second screen") << QRectF(30000, 3000, 4470, 3495) << true;
        QTest::newRow("below the primary, on the taller second screen") << QRectF(40000, 13000, 840, 1110) << true;
        QTest::newRow("across both screens") << QRectF(17000, 1000, 4470, 3495) << true;
        // The second screen ends at 19200 + 28800 = 48000; starting at 47985 leaves 15 twips, one
        // pixel.
        QTest::newRow("one pixel on the second screen's right edge") << QRectF(47985, 0, 840, 1110) << true;
        QTest::newRow("below the primary, left of the second") << QRectF(6000, 12300, 4470, 3495) << false;
        // The window starts exactly where the screen ends, at 12000. A shared edge has no area, so
        // it doesn't count as shown.
        QTest::newRow("touching the primary's bottom edge") << QRectF(6000, 12000, 4470, 3495) << false;
        QTest::newRow("above every screen") << QRectF(18360, -1200, 840, 1110) << false;
        QTest::newRow("right of every screen") << QRectF(48000, 0, 840, 1110) << false;
        QTest::newRow("far beyond") << QRectF(90000, 150000, 4470, 3495) << false;
    }

    void shownOnAnyScreen()
    {
        QFETCH(QRectF, window);
        QFETCH(bool, shown);
        QCOMPARE(platform::shownOnAnyScreen(window, screens), shown);
    }
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
