#include "app/afterfirstframe.h"

#include <QTest>
#include <QWidget>

#include <functional>

namespace {

// A window that tells when it paints.
class Window final : public QWidget
{
public:
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (painted)
            painted();
    }
};

} // namespace

class TestAfterFirstFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Not before the window's first paint, and not during it: once, after.
    void runsOnceAfterTheFirstPaint()
    {
        Window window;
        int runs = 0;
        int paints = 0;
        int runsAtFirstPaint = -1;
        window.painted = [&] {
            if (paints++ == 0)
                runsAtFirstPaint = runs;
        };
        window.show();
        afterFirstFrame(&window, [&runs] { ++runs; });
        QCOMPARE(runs, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QCOMPARE(runsAtFirstPaint, 0);
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // Nothing will paint a hidden window.
    void runsAtOnceForAHiddenWindow()
    {
        Window window;
        int runs = 0;
        afterFirstFrame(&window, [&runs] { ++runs; });
        QCOMPARE(runs, 1);
    }

    // A window shown but never painted (kept off screen) does not keep the
    // work from running for long.
    void runsAfterAWhileWhenNothingPaints()
    {
        Window window;
        window.setUpdatesEnabled(false);
        int runs = 0;
        window.painted = [&runs] { QCOMPARE(runs, 0); };
        window.show();
        afterFirstFrame(&window, [&runs] { ++runs; });
        QTest::qWait(kFirstFrameLatestMs / 2);
        QCOMPARE(runs, 0);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, kFirstFrameLatestMs);
    }

    void nothingRunsWhenTheWindowGoesFirst()
    {
        auto *window = new Window;
        int runs = 0;
        window->show();
        afterFirstFrame(window, [&runs] { ++runs; });
        delete window;
        QTest::qWait(kFirstFrameLatestMs + 200);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestAfterFirstFrame)
#include "tst_afterfirstframe.moc"
