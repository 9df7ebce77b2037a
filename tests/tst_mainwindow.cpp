/*
 * Drives a shown MainWindow with resizes, mouse events and keys, and reads the outcome from its
 * widgets and from the LinkStore behind it. Window sizes and splitter steps are given in twips
 * while widgets report pixels, so the geometry checks convert between the two. Every test gets a
 * new store with three categories and three rows, and a new window built on that store. The window
 * and the store share one selection, so a gesture on the list can be checked through selectedRow()
 * and through the text in the note box.
 */
#include "commands/linkcommands.h"
#include "commands/linksmenu.h"
#include "commands/openlink.h"
#include "desktop/clipboard.h"
#include "desktop/shell.h"
#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "desktopenv.h"
#include "linkfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbar.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QComboBox>
#include <QLabel>
#include "mainwindow/entryview.h"
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using platform::toPixels;
using platform::toTwips;

namespace {

// One pixel of slack where a twips value is not a whole number of pixels.
void near(double actualTwips, double expectedTwips, const char *what)
{
    // A failed check returns from this helper only, so the calling test runs on; the failure is
    // still recorded. As an example of the slack, 50 twips is 3.33 pixels at 15 twips per pixel.
    QVERIFY2(std::abs(actualTwips - expectedTwips) <= platform::twipsPerPixel(),
             qPrintable(QStringLiteral("%1: %2 instead of %3").arg(QLatin1String(what)).arg(actualTwips).arg(expectedTwips)));
}


} // namespace

// The members are declared in the order they depend on each other: the store is built from the
// settings and the window from the store, so destruction in reverse order takes the window first.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Settings> settings;
    std::unique_ptr<LinkStore> store;
    std::unique_ptr<MainWindow> window;

    // Takes the outer size in twips, frame included. Events are processed before returning, so the
    // resize has reached the window by the time a test reads its geometry.
    void resizeOuter(double width, double height)
    {
        platform::setOuterSize(window.get(), {width, height});
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        settings = std::make_unique<Settings>();
        store = std::make_unique<LinkStore>(testenv::dataFolder(), *settings);
        testenv::openCategories(*store, *settings, {"A", "B", "C"});
        testenv::loadRows(*store, {"l0", "l1", "l2"}, {"n0", "n1", "n2"});
        window = std::make_unique<MainWindow>(*store);
        window->show();
        // The tests measure widgets and click on them, so they wait until the window is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window goes before the store it was built on. The settings stay until the next init()
    // replaces them, when no store is left that was built from them.
    void cleanup()
    {
        window.reset();
        store.reset();
    }

    void layoutInvariants_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // All sizes here are multiples of 15, which makes whole pixels at 15 twips per pixel (4470
        // is 298), so the recorded size can be compared exactly.
        QTest::newRow("design size") << 4470.0 << 3495.0;
        QTest::newRow("exactly the minimum") << 2730.0 << 2805.0;
        QTest::newRow("large") << 9000.0 << 7500.0;
        QTest::newRow("wide and low") << 9000.0 << 2805.0;
    }

    void layoutInvariants()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        resizeOuter(width, height);
        QCOMPARE(window->MainWidth, width);
        QCOMPARE(window->MainHeight, height);
        const QRect list = window->Liste0->geometry();
        const QRect bar = window->BarreSep->geometry();
        const QRect note = window->Text1->geometry();
        const QRect tools = window->ToolBar->geometry();
        QCOMPARE(note.width(), list.width());
        near(toTwips(list.width()), width - 110, "list width");
        QCOMPARE(window->ListCat->geometry().right(), list.right());
        // QRect::bottom() is the last row of pixels inside the rectangle, so bottom() + 1 means
        // that the bar touches the list with no gap.
        QCOMPARE(bar.top(), list.bottom() + 1);
        near(toTwips(note.top() - bar.top()), 50, "note box below the bar");
        // The note box keeps its height whatever the window size; the list takes up the
        // difference.
        QCOMPARE(note.height(), toPixels(495));
        near(toTwips(tools.top()), height - 890, "toolbar top");
        near(toTwips(tools.top() - note.bottom() - 1), 50, "toolbar below the note box");
        near(toTwips(window->imgFavorite->y() - tools.top()), 75, "favourite image");
        // At the design size this gives 3495 - 495 - 1380 = 1620 twips, or 108 pixels. At the
        // minimum it is 930 twips, so the list still has room.
        near(toTwips(list.height()), height - 495 - 1380, "list height");
    }

    void snapsToTheMinimumSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("expectedWidth");
        QTest::addColumn<double>("expectedHeight");
        // Width and height are raised separately: a window that is only too narrow keeps its
        // height of 4000.
        QTest::newRow("too narrow") << 2000.0 << 4000.0 << 2730.0 << 4000.0;
        QTest::newRow("too low") << 5000.0 << 1500.0 << 5000.0 << 2800.0;
        QTest::newRow("both") << 900.0 << 900.0 << 2730.0 << 2800.0;
    }

    void snapsToTheMinimumSize()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, expectedWidth);
        QFETCH(double, expectedHeight);
        resizeOuter(width, height);
        QCOMPARE(window->frameGeometry().width(), toPixels(expectedWidth));
        QCOMPARE(window->frameGeometry().height(), toPixels(expectedHeight));
        // Compared with slack because 2800 twips is not a whole number of pixels, so the recorded
        // value can differ slightly from the one asked for.
        near(window->MainWidth, expectedWidth, "recorded width");
        near(window->MainHeight, expectedHeight, "recorded height");
        QVERIFY(window->Liste0->height() > 0);
    }

    void splitterSteps_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("noteHeight");
        // A positive step moves the bar down and shrinks the note box. The new height must lie
        // strictly between 300 and 1200: 495 - 195 = 300 is refused, 495 + 704 = 1199 is done. A
        // refused step leaves 495 unchanged and is not cut down to the nearest height allowed.
        QTest::newRow("195 down is refused at 300") << 195.0 << 495.0;
        QTest::newRow("180 down is done") << 180.0 << 315.0;
        QTest::newRow("704 up stays below 1200") << -704.0 << 1199.0;
        QTest::newRow("705 up would reach 1200") << -705.0 << 495.0;
        QTest::newRow("no offset") << 0.0 << 495.0;
    }

    void splitterSteps()
    {
        QFETCH(double, step);
        QFETCH(double, noteHeight);
        resizeOuter(4470, 3495);
        const int listBefore = window->Liste0->height();
        window->splitterStep(step);
        QCOMPARE(window->text1Height(), noteHeight);
        QCOMPARE(window->NoteHeight, static_cast<int>(noteHeight));
        // The list gives up exactly what the note box gains.
        near(toTwips(window->Liste0->height() - listBefore), 495 - noteHeight, "list change");
        // The bar must still touch the list after the step, and also when the step was refused.
        QCOMPARE(window->BarreSep->y(), window->Liste0->geometry().bottom() + 1);
    }

    void splitterFollowsOnlyTheLeftButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << int(Qt::RightButton) << false;
        // The press is a plain left press; the right button joins in during the move, and that
        // alone stops the drag.
        QTest::newRow("both") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << false;
    }

    void splitterFollowsOnlyTheLeftButton()
    {
        QFETCH(int, button);
        QFETCH(int, held);
        QFETCH(bool, moves);
        resizeOuter(4470, 3495);
        const auto pressed = static_cast<Qt::MouseButton>(button);
        testenv::sendMouse(window->BarreSep, QEvent::MouseButtonPress, {20, 1}, pressed, pressed);
        // A move event names no button of its own, so the buttons held are what the splitter has
        // to look at.
        testenv::sendMouse(window->BarreSep, QEvent::MouseMove, {20, -10}, Qt::NoButton, Qt::MouseButtons(held));
        testenv::sendMouse(window->BarreSep, QEvent::MouseButtonRelease, {20, -10}, pressed, Qt::NoButton);
        // The distance counts from the top of the bar and not from the point pressed: y = -10
        // gives 10 pixels, or 150 twips, although the pointer travelled 11 from y = 1.
        QCOMPARE(window->NoteHeight, moves ? 495 + 150 : 495);
    }

    void noteHeightIsKeptAcrossResize()
    {
        resizeOuter(4470, 3495);
        window->splitterStep(-300);
        const int noteHeight = window->Text1->height();
        const int listHeight = window->Liste0->height();
        resizeOuter(4470, 4995);
        QCOMPARE(window->Text1->height(), noteHeight);
        // The window grew by 4995 - 3495 = 1500 twips, which is 100 pixels, and the list gets all
        // of it.
        QCOMPARE(window->Liste0->height(), listHeight + 100);
        QCOMPARE(window->NoteHeight, 795);
    }

    void minimisingHidesOnlyWhereATrayCanRestore_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::newRow("tray") << true;
        QTest::newRow("no tray") << false;
    }

    void minimisingHidesOnlyWhereATrayCanRestore()
    {
        QFETCH(bool, tray);
        resizeOuter(4470, 3495);
        window->setHidesWhenMinimised(tray);
        const double width = window->MainWidth;
        window->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        // Without a tray the window must stay visible in its minimised state, or the user would
        // have no way to bring it back.
        QCOMPARE(window->isVisible(), !tray);
        QCOMPARE(window->state(), 1);
        // Minimising must not overwrite the recorded width, which restore() has to come back to.
        QCOMPARE(window->MainWidth, width);

        window->restore();
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        QCOMPARE(window->state(), 0);
        QCOMPARE(window->MainWidth, width);
    }

    void categoryLabelSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("to");
        QTest::newRow("left, first to second") << 0 << int(Qt::LeftButton) << 1;
        // The step wraps around the three categories that init() opens, so index 2 is followed by
        // 0.
        QTest::newRow("left, last wraps to first") << 2 << int(Qt::LeftButton) << 0;
        QTest::newRow("middle steps too") << 1 << int(Qt::MiddleButton) << 2;
        QTest::newRow("right does not step") << 1 << int(Qt::RightButton) << 1;
    }

    void categoryLabelSteps()
    {
        QFETCH(int, from);
        QFETCH(int, button);
        QFETCH(int, to);
        store->selectCategory(from);
        QSignalSpy menu(window.get(), &MainWindow::categoriesMenuRequested);
        QTest::mouseClick(window->Label1, static_cast<Qt::MouseButton>(button));
        QCOMPARE(store->CurCat(), to);
        // The combo box must follow a change of category that did not start from it.
        QCOMPARE(window->ListCat->currentIndex(), to);
        QCOMPARE(menu.count(), button == Qt::RightButton ? 1 : 0);
    }

    void rightClickOnListKeepsSelection()
    {
        testenv::loadRows(*store, {"l0", "l1", "l2"}, {"n0", "n1", "n2"});
        store->selectRow(2);
        QSignalSpy menu(window.get(), &MainWindow::linksMenuRequested);
        // Row 0 is clicked while row 2 is selected, so a right click that moved the selection
        // would show n0. visualRect() is in viewport coordinates, which is why the click goes to
        // the viewport.
        const QPoint onRowZero = window->Liste0->visualRect(store->visibleList().index(0, 0)).center();
        QTest::mouseClick(window->Liste0->viewport(), Qt::RightButton, {}, onRowZero);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(store->selectedRow(), 2);
        QCOMPARE(window->Text1->toPlainText(), QStringLiteral("n2"));
    }

    // A click below the last row or a Ctrl+click on the selected row takes
    // the highlight away but leaves the list's current index on the row:
    // no command may act on that hidden row.
    void gesturesThatDeselectLeaveNoRowToActOn_data()
    {
        QTest::addColumn<bool>("ctrlClick");
        QTest::newRow("click below the last row") << false;
        QTest::newRow("Ctrl+click on the selected row") << true;
    }

    void gesturesThatDeselectLeaveNoRowToActOn()
    {
        QFETCH(bool, ctrlClick);
        // Makes the list tall enough to leave free space under its three rows for the click below
        // the last one.
        resizeOuter(4470, 3495);
        store->selectRow(1);
        QCOMPARE(window->Text1->toPlainText(), QStringLiteral("n1"));
        QWidget *viewport = window->Liste0->viewport();
        const QRect row1 = window->Liste0->visualRect(store->visibleList().index(1, 0));
        if (ctrlClick) {
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, row1.center());
        } else {
            const QRect last = window->Liste0->visualRect(store->visibleList().index(2, 0));
            const QPoint below(last.center().x(), last.bottom() + last.height());
            // Confirms that the point is inside the viewport but on no row; otherwise the click
            // would test something else.
            QVERIFY(viewport->rect().contains(below));
            QVERIFY(!window->Liste0->indexAt(below).isValid());
            QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        }
        QVERIFY(!store->selection().hasSelection());
        QCOMPARE(store->selectedRow(), -1);
        QCOMPARE(window->Text1->toPlainText(), QString());

        QSignalSpy deleted(window.get(), &MainWindow::deleteKeyReleased);
        QTest::keyRelease(window->Liste0, Qt::Key_Delete);
        QCOMPARE(deleted.count(), 0);

        QWidget owner;
        Menus menus(&owner);
        const Options options;
        const LinkContext context{*store, options};
        // Sets the enabled state of the menu items from the current selection. The commands are
        // also called directly further down, past the disabled items, so each has to check for a
        // row itself.
        linksmenu::MenuLinks_Click(menus, context);
        for (QAction *item : {menus.mnuLinksCall, menus.mnuLinksEdit, menus.mnuLinksCopy, menus.mnuLinksDelete})
            QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));

        // A known text, so that a copy that went ahead would show as a change.
        platform::setClipboardText(QStringLiteral("untouched"));
        QList<QUrl> opened;
        // Takes the place of the desktop's opener: addresses are only collected, and true reports
        // the opening as done.
        platform::setShellSeam({[&opened](const QUrl &url) {
                                    opened.append(url);
                                    return true;
                                },
                                {}});
        LinkCommands commands(context);
        OpenLinkCommand call(*store, QStringLiteral("/home/me/Favorites"));
        // Has to exist before the edit command runs, so that a dialog would be noticed.
        WhenDialogOpens edit([](Comment &) {});
        commands.mnuLinksEdit_Click();
        call.mnuLinksCall_Click();
        commands.mnuLinksCopy_Click();
        commands.moveLinkToCategory(1);
        commands.mnuLinksDelete_Click();
        // Removed before the checks, because a failed check returns at once and would leave the
        // seam holding a reference to the local list.
        platform::setShellSeam({});
        QVERIFY(!edit.opened());
        QVERIFY(opened.isEmpty());
        QCOMPARE(platform::clipboardText(), QStringLiteral("untouched"));
        QCOMPARE(store->Liste(0).stringList(), (QStringList{"l0", "l1", "l2"}));
        QVERIFY(!store->ListDirty());
        // Moving a link writes it to the other category's file, so the absence of that file shows
        // that nothing was moved.
        QVERIFY(!QFileInfo::exists(store->categoryFile(1)));
    }

    // The list's keys move one row's selection as a list box does; Tab
    // leaves the list rather than moving within it.
    void keysMoveTheSelectionAndShowItsNote_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("to");
        QTest::newRow("down, down, up") << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
        QTest::newRow("end") << 0 << QList<int>{Qt::Key_End} << 4;
        QTest::newRow("home") << 3 << QList<int>{Qt::Key_Home} << 0;
        QTest::newRow("page down stops at the last row") << 0 << QList<int>{Qt::Key_PageDown} << 4;
        QTest::newRow("right and left stay on the row") << 2 << QList<int>{Qt::Key_Right, Qt::Key_Left} << 2;
        QTest::newRow("tab leaves the row alone") << 2 << QList<int>{Qt::Key_Tab} << 2;
        QTest::newRow("typing finds a link") << 0 << QList<int>{Qt::Key_D} << 3;
    }

    void keysMoveTheSelectionAndShowItsNote()
    {
        QFETCH(int, from);
        QFETCH(QList<int>, keys);
        QFETCH(int, to);
        // Each link starts with a different letter, so typing D can match only row 3, and each
        // note carries its row number for the check below.
        testenv::loadRows(*store, {"a0", "b1", "c2", "d3", "e4"}, {"n0", "n1", "n2", "n3", "n4"});
        store->selectRow(from);
        window->Liste0->setFocus();
        for (int key : keys)
            QTest::keyClick(window->Liste0, Qt::Key(key));
        QCOMPARE(store->selectedRow(), to);
        QCOMPARE(window->Text1->toPlainText(), QStringLiteral("n%1").arg(to));
        // Moving with the keys must replace the selection and not extend it.
        QCOMPARE(store->selection().selectedRows().size(), 1);
    }

    void deleteKeyReleaseNeedsASelectedRow()
    {
        testenv::loadRows(*store, {"l0"}, {"n0"});
        store->selectRow(-1);
        QSignalSpy deleted(window.get(), &MainWindow::deleteKeyReleased);
        QTest::keyRelease(window->Liste0, Qt::Key_Delete);
        QCOMPARE(deleted.count(), 0);
        store->selectRow(0);
        QTest::keyRelease(window->Liste0, Qt::Key_Delete, Qt::ShiftModifier);
        // A total of one covers both halves: the release without a row was not counted, and the
        // one with Shift held was.
        QCOMPARE(deleted.count(), 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
