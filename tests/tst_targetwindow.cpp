/*
 * Checks a picture window: how large it may get, how it loses and regains its title bar, how it is
 * dragged, and how it stays on top. For each test init() builds and shows a fresh window and waits
 * until it is exposed, since tests that read the real frame margins need a framed window. Outer
 * sizes are in twips, picture and client sizes in pixels. Menu entries are driven through
 * trigger(), so an action has to be wired to its handler first.
 */
#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "desktopenv.h"
#include "target/menus.h"
#include "target/targetwindow.h"

#include <QTest>

namespace {

QRectF outer(const TargetWindow &w)
{
    return w.outerGeometry();
}

// The built-in picture, in pixels.
const QSize kPicture(48, 50);


} // namespace

class TestTargetWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TargetWindow> target;

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        target = std::make_unique<TargetWindow>();
        // These limits are the ones reckoned before a frame exists; neverGrowsPastItsPicture()
        // checks that the client area still equals the picture once the real frame is there.
        target->setOuterGeometry({3000, 1500, target->TargetMaxWidth, target->TargetMaxHeight});
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(target.get()));
        Menus::wire(target->menus().mnuLittleTarget, target.get(), &TargetWindow::mnuLittleTarget_Click);
    }

    // Without this, the next init() would build its new window while the old one was still alive.
    void cleanup() { target.reset(); }

    // Before the window manager has framed the window, a sizing border of
    // 60 twips and a title bar of 240 are reckoned with.
    void fullSizeBeforeTheWindowIsFramed_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSizeF>("full");
        // With 15 twips to the pixel: 48 * 15 + 2 * 60 = 840 wide, 50 * 15 + 2 * 60 + 240 = 1110
        // high. The invalid QSize() means that the built-in picture is kept.
        QTest::newRow("built-in") << QSize() << QSizeF(840, 1110);
        QTest::newRow("100 x 40") << QSize(100, 40) << QSizeF(1620, 960);
    }

    void fullSizeBeforeTheWindowIsFramed()
    {
        QFETCH(QSize, picture);
        QFETCH(QSizeF, full);
        TargetWindow unframed;
        if (picture.isValid()) {
            QPixmap pixmap(picture);
            pixmap.fill(Qt::blue);
            unframed.setPicture(pixmap);
        }
        QCOMPARE(QSizeF(unframed.TargetMaxWidth, unframed.TargetMaxHeight), full);
    }

    void neverGrowsPastItsPicture()
    {
        QCOMPARE(target->size(), kPicture);
        // The margins are optional, so they are verified before use. They replace the reckoned
        // border and title bar in the expected limit.
        const std::optional<QMargins> frame = platform::frameMargins(target.get());
        QVERIFY(frame);
        const QSizeF full(platform::toTwips(kPicture.width() + frame->left() + frame->right()),
                          platform::toTwips(kPicture.height() + frame->top() + frame->bottom()));
        QCOMPARE(QSizeF(target->TargetMaxWidth, target->TargetMaxHeight), full);
        QCOMPARE(outer(*target).size(), full);
        target->setOuterSize({2000, 2000});
        QCOMPARE(outer(*target).size(), full);
        // Smaller than the picture is allowed.
        target->setOuterSize({600, 600});
        QCOMPARE(outer(*target).size(), QSizeF(600, 600));
    }

    void littleFormAndBackKeepTheTopEdge()
    {
        const QRectF full = outer(*target);
        target->menus().mnuLittleTarget->trigger();
        QCoreApplication::processEvents();
        // LittleTarget is 1 in the form without a title bar and 0 in the normal one.
        QCOMPARE(target->LittleTarget, 1);
        QVERIFY(target->menus().mnuLittleTarget->isChecked());
        QVERIFY(target->windowTitle().isEmpty());
        // The picture keeps its size; the window loses its title bar.
        QCOMPARE(target->size(), kPicture);
        const std::optional<QMargins> frame = platform::frameMargins(target.get());
        QVERIFY(frame);
        // The margins were read again after the switch: the limit has to shrink with the lost
        // title bar, although the picture is unchanged.
        QCOMPARE(target->TargetMaxHeight, platform::toTwips(kPicture.height() + frame->top() + frame->bottom()));
        QVERIFY(target->TargetMaxHeight < full.height());
        QCOMPARE(outer(*target).height(), target->TargetMaxHeight);
        QCOMPARE(outer(*target).topLeft(), full.topLeft());
        target->setOuterSize({840, 5000});
        QCOMPARE(target->height(), kPicture.height());

        target->menus().mnuLittleTarget->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(target->LittleTarget, 0);
        QCOMPARE(target->windowTitle(), QStringLiteral("Target"));
        // Size and position both have to come back, even after the oversized request made in the
        // little form.
        QCOMPARE(outer(*target), full);
    }

    void dragsOnlyWithTheLeftButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QPoint>("travel");
        QTest::newRow("left") << int(Qt::LeftButton) << QPoint(23, 17);
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << QPoint(0, 0);
    }

    void dragsOnlyWithTheLeftButton()
    {
        QFETCH(int, buttons);
        QFETCH(QPoint, travel);
        const QPoint before = target->pos();
        const QPoint grab(10, 12);
        // The press names the left button in all three rows; only the set of held buttons differs.
        // With left and right held together the window has to stay put.
        testenv::sendMouse(target.get(), QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::MouseButtons(buttons));
        testenv::sendMouse(target.get(), QEvent::MouseMove, grab + QPoint(23, 17), Qt::NoButton, Qt::MouseButtons(buttons));
        QCOMPARE(target->pos() - before, travel);
    }

    void cannotBeClosedByTheWindowManager()
    {
        // close() returns false when the window refuses its close event.
        QVERIFY(!target->close());
        QVERIFY(target->isVisible());
    }

    void topmostFollowsTheCheckMark()
    {
        Menus::wire(target->menus().mnuTargetOnTop, target.get(), &TargetWindow::mnuTargetOnTop_Click);
        target->setOnTop(true);
        target->menus().mnuTargetOnTop->trigger();
        QVERIFY(!target->menus().mnuTargetOnTop->isChecked());
        QVERIFY(!target->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a window when its flags change, so the handler has to show it again; visibility
        // is checked after both switches.
        QVERIFY(target->isVisible());
        target->menus().mnuTargetOnTop->trigger();
        QVERIFY(target->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(target->isVisible());
    }
};

QTEST_MAIN(TestTargetWindow)
#include "tst_targetwindow.moc"
