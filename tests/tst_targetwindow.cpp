#include "platform/twips.h"
#include "platform/windowgeometry.h"
#include "target/menus.h"
#include "target/targetwindow.h"
#include "testenv.h"

#include <QTest>

namespace {

QRectF outer(const TargetWindow &w)
{
    return w.outerGeometry();
}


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
        target->setOuterGeometry({3000, 1500, target->TargetMaxWidth, target->TargetMaxHeight});
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(target.get()));
        Menus::wire(target->menus().mnuLittleTarget, target.get(), &TargetWindow::mnuLittleTarget_Click);
    }

    void cleanup() { target.reset(); }

    void neverGrowsPastItsPicture()
    {
        QCOMPARE(target->TargetMaxWidth, 840.0);
        QCOMPARE(target->TargetMaxHeight, 1110.0);
        QCOMPARE(outer(*target).size(), QSizeF(840, 1110));
        target->setOuterSize({2000, 2000});
        QCOMPARE(outer(*target).size(), QSizeF(840, 1110));
        // Smaller than the picture is allowed.
        target->setOuterSize({600, 600});
        QCOMPARE(outer(*target).size(), QSizeF(600, 600));
    }

    void littleFormAndBackKeepTheTopEdge()
    {
        const double top = outer(*target).top();
        target->menus().mnuLittleTarget->trigger();
        QCOMPARE(target->LittleTarget, 1);
        QVERIFY(target->menus().mnuLittleTarget->isChecked());
        QVERIFY(target->windowTitle().isEmpty());
        QCOMPARE(target->TargetMaxHeight, 870.0);
        QCOMPARE(outer(*target).height(), 870.0);
        QCOMPARE(outer(*target).top(), top);
        target->setOuterSize({840, 5000});
        QCOMPARE(outer(*target).height(), 870.0);

        target->menus().mnuLittleTarget->trigger();
        QCOMPARE(target->LittleTarget, 0);
        QCOMPARE(target->windowTitle(), QStringLiteral("Target"));
        QCOMPARE(outer(*target).height(), 1110.0);
        QCOMPARE(outer(*target).top(), top);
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
        testenv::sendMouse(target.get(), QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::MouseButtons(buttons));
        testenv::sendMouse(target.get(), QEvent::MouseMove, grab + QPoint(23, 17), Qt::NoButton, Qt::MouseButtons(buttons));
        QCOMPARE(target->pos() - before, travel);
    }

    void cannotBeClosedByTheWindowManager()
    {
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
        QVERIFY(target->isVisible());
        target->menus().mnuTargetOnTop->trigger();
        QVERIFY(target->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(target->isVisible());
    }
};

QTEST_MAIN(TestTargetWindow)
#include "tst_targetwindow.moc"
