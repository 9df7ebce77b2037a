/*
 * Tests the main window's toolbar of seven buttons: which are shown for a given store state, how
 * they follow the pointer, and what they paint. init() builds settings, store and window in that
 * order, and loads two rows so that the buttons needing an entry are shown. Most pointer tests
 * describe their input as short text steps, which run() turns into mouse events on the native
 * window; the outcome is read from the buttons, the tooltip and the commandRequested signal. The
 * painting tests grab or render widgets into images and compare pixels.
 */
#include "desktop/twips.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbar.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using Frame = ToolbarButton::Frame;

// Lets a Frame value be stored in a QVariant, which the "frame" column of pointerTracking_data()
// needs.
Q_DECLARE_METATYPE(Frame)

class TestToolbar : public QObject
{
    Q_OBJECT

    std::unique_ptr<Settings> settings;
    // The store is built from the settings and the window from the store, so the members stand in
    // that order and are destroyed in reverse.
    std::unique_ptr<LinkStore> store;
    std::unique_ptr<MainWindow> window;
    // Belongs to the window; it dangles after cleanup() until the next init() sets it again.
    Toolbar *bar = nullptr;
    int m_nudge = 0;

    ToolbarButton *button(int index) const { return bar->Icones[static_cast<size_t>(index)]; }

    // The middle of a button's normal place, in the window.
    QPoint middleOf(int index) const
    {
        // The border takes 2 pixels and each button is 25 wide and 22 high, so button 2 gives x =
        // 2 + 50 + 12 = 64, y = 13 within the toolbar. The extra pixel run() may add still falls
        // well inside the button.
        return bar->mapTo(window.get(), QPoint(2 + 25 * index + 12, 2 + 11));
    }

    // A point on the note box, away from the toolbar.
    QPoint away() const { return bar->mapTo(window.get(), QPoint(20, -30)); }

    QPoint placeOf(const QString &where) const
    {
        return where == QLatin1String("off") ? away() : middleOf(where.toInt());
    }

    // Names other than "right" and "middle" count as left.
    static Qt::MouseButton mouseButton(const QString &name)
    {
        if (name == QLatin1String("right"))
            return Qt::RightButton;
        return name == QLatin1String("middle") ? Qt::MiddleButton : Qt::LeftButton;
    }

    // Steps: "move P", "press P B", "release P B", P a button index or
    // "off", B left, right or middle. Events go through the window, as the
    // pointer's would: a held button keeps them on the button pressed.
    void run(const QStringList &steps)
    {
        // The native handle exists only once the window has been created on screen, so run()
        // relies on init() having shown it.
        QWindow *handle = window->windowHandle();
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            // A move to where the pointer already is would not count: every
            // other step is a pixel to the right.
            m_nudge = 1 - m_nudge;
            // Only press and release steps have a third part; a move must not read parts.at(2).
            const QPoint at = placeOf(parts.at(1)) + QPoint(m_nudge, 0);
            if (parts.at(0) == QLatin1String("move"))
                QTest::mouseMove(handle, at);
            else if (parts.at(0) == QLatin1String("press"))
                QTest::mousePress(handle, mouseButton(parts.at(2)), {}, at);
            else
                QTest::mouseRelease(handle, mouseButton(parts.at(2)), {}, at);
        }
    }

    // Gives one character per button in toolbar order. It asks isHidden(), the button's own state,
    // so the answer doesn't depend on whether the window itself is on screen.
    QString enabledButtons() const
    {
        QString shown;
        for (ToolbarButton *icon : bar->Icones)
            shown += icon->isHidden() ? QLatin1Char('-') : QLatin1Char('#');
        return shown;
    }

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        settings = std::make_unique<Settings>();
        store = std::make_unique<LinkStore>(testenv::dataFolder(), *settings);
        testenv::openCategories(*store, *settings, {"A", "B"});
        window = std::make_unique<MainWindow>(*store);
        bar = window->ToolBar;
        // Loaded after the window exists, so the toolbar is updated from these rows. Without them
        // Edit, Copy and Call would be hidden, and the pointer tests that press buttons 1 and 2
        // would hit nothing.
        testenv::loadRows(*store, {"l0", "l1"}, {"n0", "n1"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window goes before the store it uses, and the store before init() replaces the
        // settings it was built from.
        window.reset();
        store.reset();
    }

    void startState()
    {
        QCOMPARE(bar->ToolbarCaptions,
                 (std::array<QString, 7>{"Add", "Edit", "Copy", "Call", "Search", "Save", "Misc."}));
        // 255 is the index reported when no button is pressed.
        QCOMPARE(bar->pressedIndex(), 255);
        // Inside the sunken border of 2 pixels, the seven buttons side by side.
        QCOMPARE(bar->size(), QSize(platform::toPixels(2685), platform::toPixels(390)));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(button(i)->geometry(), QRect(2 + 25 * i, 2, 25, 22));
    }

    void UpdateToolbar_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("enabled"); // # or - for Add, Edit, Copy, Call, Search, Save, Misc.
        QTest::newRow("rows loaded") << QStringList{"a", "b"} << "" << "#####-#";
        QTest::newRow("empty category loaded") << QStringList{} << "" << "#---#-#";
        // Add, Search and Misc. are there even without an entry. Edit, Copy and Call need one, and
        // Save needs unsaved changes.
        QTest::newRow("entry added") << QStringList{} << "add" << "#######";
        QTest::newRow("saved") << QStringList{} << "add save" << "#####-#";
        QTest::newRow("changes given up") << QStringList{} << "add discard" << "#####-#";
        // The deletion leaves no entry for Edit, Copy and Call, but is itself a change to be
        // saved, so Save appears.
        QTest::newRow("last entry deleted") << QStringList{"a"} << "delete" << "#---###";
        QTest::newRow("sorted into a new order") << QStringList{"b", "a"} << "sort" << "#######";
        // These rows are already in order, so sorting changes nothing to save. It does redraw the
        // toolbar, and that is when the missing selection hides Edit, Copy and Call.
        QTest::newRow("sorted without a selection") << QStringList{"a", "b"} << "deselect sort" << "#---#-#";
        // Selecting or clearing a row does not redraw the toolbar.
        QTest::newRow("selection cleared") << QStringList{"a"} << "deselect" << "#####-#";
        // The sort redraws with nothing selected; selecting row 1 afterwards leaves the three
        // buttons hidden until the next redraw.
        QTest::newRow("row selected") << QStringList{"a", "b"} << "deselect sort select" << "#---#-#";
    }

    void UpdateToolbar()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, change);
        QFETCH(QString, enabled);
        // The same list serves as links and notes. Loading replaces the two rows from init(), so
        // each case starts from its own rows with nothing unsaved.
        testenv::loadRows(*store, rows, rows);
        // The steps run from left to right, and an empty string means that loading alone is
        // tested. A misspelt step would match no branch and be passed over silently.
        for (const QString &step : change.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("add"))
                store->putAtTop(QStringLiteral("new"), QStringLiteral("note"));
            else if (step == QLatin1String("save"))
                QVERIFY(store->SaveCategory());
            else if (step == QLatin1String("discard"))
                store->DiscardChanges();
            else if (step == QLatin1String("delete"))
                store->removeRow(0);
            else if (step == QLatin1String("sort"))
                store->sortRows();
            else if (step == QLatin1String("deselect"))
                store->selection().clear();
            else if (step == QLatin1String("select"))
                store->selectRow(1);
        }
        QCOMPARE(enabledButtons(), enabled);
    }

    void pointerTracking_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("watched");
        QTest::addColumn<Frame>("frame");
        QTest::addColumn<bool>("pressedPlace");
        QTest::addColumn<int>("pressedIndex");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<QList<int>>("commands");
        QTest::newRow("hover") << QStringList{"move 2"} << 2 << Frame::Raised << false << 255 << true << QList<int>{};
        QTest::newRow("hover, then away") << QStringList{"move 2", "move off"} << 2 << Frame::Flat << false << 255
                                          << false << QList<int>{};
        // Pressing hides the tooltip and moves the button one pixel right and down; the command
        // waits for the release.
        QTest::newRow("pressed") << QStringList{"move 2", "press 2 left"} << 2 << Frame::Sunken << true << 2 << false
                                 << QList<int>{};
        QTest::newRow("click") << QStringList{"move 2", "press 2 left", "release 2 left"} << 2 << Frame::Flat << false
                               << 255 << false << QList<int>{2};
        // While the left button is still held outside, the toolbar button stays raised but returns
        // to its normal place, and pressedIndex() is back at 255. Coming back on sinks it again,
        // as the later rows show.
        QTest::newRow("pressed, dragged off") << QStringList{"move 2", "press 2 left", "move off"} << 2
                                              << Frame::Raised << false << 255 << false << QList<int>{};
        QTest::newRow("pressed, dragged off, released outside")
            << QStringList{"move 2", "press 2 left", "move off", "release off left"} << 2 << Frame::Flat << false << 255
            << false << QList<int>{};
        QTest::newRow("pressed, off and back on") << QStringList{"move 2", "press 2 left", "move off", "move 2"} << 2
                                                  << Frame::Sunken << true << 2 << false << QList<int>{};
        QTest::newRow("pressed, off and back on, released")
            << QStringList{"move 2", "press 2 left", "move off", "move 2", "release 2 left"} << 2 << Frame::Flat
            << false << 255 << false << QList<int>{2};
        QTest::newRow("pressed on one, released over another")
            << QStringList{"move 2", "press 2 left", "move 4", "release 4 left"} << 2 << Frame::Flat << false << 255
            << false << QList<int>{};
        // The same steps as the row above, seen from button 4: the pointer passing over it with a
        // button held must not raise it, and the release there runs no command.
        QTest::newRow("the other button is left alone")
            << QStringList{"move 2", "press 2 left", "move 4", "release 4 left"} << 4 << Frame::Flat << false << 255
            << false << QList<int>{};
        // No move tells the toolbar that the pointer has left, so the release position itself has
        // to decide that no command runs.
        QTest::newRow("released away without a move first") << QStringList{"move 2", "press 2 left", "release off left"}
                                                             << 2 << Frame::Flat << false << 255 << false
                                                             << QList<int>{};
        QTest::newRow("right click") << QStringList{"move 4", "press 4 right", "release 4 right"} << 4 << Frame::Flat
                                     << false << 255 << false << QList<int>{4};
        // With the right button held, a move inside lifts the toolbar button and brings the
        // tooltip back, yet it still counts as pressed: pressedIndex() stays 4. Only the left
        // button sinks it again on a move.
        QTest::newRow("right button held, moved inside") << QStringList{"move 4", "press 4 right", "move 4"} << 4
                                                         << Frame::Raised << false << 4 << true << QList<int>{};
        QTest::newRow("middle click") << QStringList{"move 6", "press 6 middle", "release 6 middle"} << 6
                                      << Frame::Flat << false << 255 << false << QList<int>{6};
        QTest::newRow("two clicks") << QStringList{"move 0", "press 0 left", "release 0 left", "move 1",
                                                   "press 1 left", "release 1 left"}
                                    << 1 << Frame::Flat << false << 255 << false << QList<int>{0, 1};
    }

    void pointerTracking()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, watched);
        QFETCH(Frame, frame);
        QFETCH(bool, pressedPlace);
        QFETCH(int, pressedIndex);
        QFETCH(bool, tooltip);
        QFETCH(QList<int>, commands);
        // The spy is attached before the steps run, so that it catches each command they cause.
        QSignalSpy ran(bar, &Toolbar::commandRequested);
        run(steps);
        QCOMPARE(button(watched)->frame(), frame);
        QCOMPARE(button(watched)->inPressedPlace(), pressedPlace);
        const QPoint normal(2 + 25 * watched, 2);
        // The place is checked apart from the flag: for button 2 the normal position is 52,2 and
        // the pressed one 53,3.
        QCOMPARE(button(watched)->pos(), pressedPlace ? normal + QPoint(1, 1) : normal);
        QCOMPARE(bar->pressedIndex(), pressedIndex);
        QCOMPARE(bar->picTooltip->isVisible(), tooltip);
        QList<int> done;
        for (const QList<QVariant> &call : ran)
            done.append(call.at(0).toInt());
        // Comparing the whole list checks the order and number of commands too, so a command sent
        // twice for one click fails.
        QCOMPARE(done, commands);
    }

    void disabledButtonsReactToNothing()
    {
        // With no rows, Edit, Copy, Call and Save are hidden: exactly the indexes 1, 2, 3 and 5
        // tried first.
        testenv::loadRows(*store, {}, {});
        QSignalSpy ran(bar, &Toolbar::commandRequested);
        for (int i : {1, 2, 3, 5}) {
            run({QStringLiteral("move %1").arg(i), QStringLiteral("press %1 left").arg(i),
                 QStringLiteral("release %1 left").arg(i)});
            QVERIFY(!bar->picTooltip->isVisible());
        }
        QCOMPARE(ran.count(), 0);
        // The same clicks on the buttons still shown give one command each. This proves that the
        // silence before came from the hidden buttons and not from clicks that never arrived.
        for (int i : {0, 4, 6})
            run({QStringLiteral("move %1").arg(i), QStringLiteral("press %1 left").arg(i),
                 QStringLiteral("release %1 left").arg(i)});
        QCOMPARE(ran.count(), 3);
    }

    void tooltip_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("Add") << 0 << " Add  ";
        QTest::newRow("Misc.") << 6 << " Misc.  ";
    }

    void tooltip()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        run({QStringLiteral("move %1").arg(index)});
        QLabel *tip = bar->picTooltip;
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), text);
        QCOMPARE(tip->parentWidget(), window.get());
        // Centred over the button, 270 twips above the toolbar, 240 high.
        const QRect place = button(index)->geometry().translated(bar->pos());
        // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one
        // without being off centre.
        QVERIFY2(qAbs(tip->geometry().center().x() - place.center().x()) <= 1,
                 qPrintable(QStringLiteral("tooltip centre %1, button centre %2")
                                .arg(tip->geometry().center().x())
                                .arg(place.center().x())));
        // 270 twips are 18 pixels and 240 are 16, which leaves a gap of 2 pixels between the
        // tooltip and the toolbar.
        QCOMPARE(tip->y(), bar->y() - platform::toPixels(270));
        QCOMPARE(tip->height(), platform::toPixels(240));
        QVERIFY(tip->width() >= tip->fontMetrics().horizontalAdvance(text));
        // In front of the note box it overlaps.
        QCOMPARE(window->children().last(), tip);
    }

    // The tooltip prints its text at the top left corner inside its border,
    // trailing spaces and all: nothing indents it.
    void tooltipPrintsAtItsTopLeftCorner_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("Add") << 0;
        QTest::newRow("Search") << 4;
        QTest::newRow("Misc.") << 6;
    }

    void tooltipPrintsAtItsTopLeftCorner()
    {
        QFETCH(int, index);
        run({QStringLiteral("move %1").arg(index)});
        QLabel *tip = bar->picTooltip;
        QVERIFY(tip->isVisible());
        const QRect inside = tip->contentsRect();
        QCOMPARE(inside, tip->rect().adjusted(1, 1, -1, -1));
        // The tooltip is exactly as wide as its text plus the border, counting the leading and
        // trailing spaces.
        QCOMPARE(inside.width(), tip->fontMetrics().horizontalAdvance(tip->text()));
        // The expected picture is drawn with the tooltip's own font and colours, so the test
        // follows whatever style is in use and checks only where the text lands.
        QImage expected(tip->size(), QImage::Format_RGB32);
        expected.fill(tip->palette().color(QPalette::ToolTipBase));
        {
            QPainter painter(&expected);
            painter.setFont(tip->font());
            painter.setPen(tip->palette().color(QPalette::ToolTipText));
            painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, tip->text());
        }
        const QImage drawn = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Only the inside is compared, because the expected image has no border drawn.
        QCOMPARE(drawn.copy(inside), expected.copy(inside));
    }

    // The sunken border's two rings run along the strip's own edges, so a
    // pressed button, one pixel right and down, stays inside the white edge.
    void sunkenBorderFramesTheWholeStrip_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("idle") << QStringList();
        QTest::newRow("Misc. pressed") << QStringList{"move 6", "press 6 left"};
        QTest::newRow("Add pressed") << QStringList{"move 0", "press 0 left"};
    }

    void sunkenBorderFramesTheWholeStrip()
    {
        QFETCH(QStringList, steps);
        run(steps);
        const QImage drawn = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), QSize(179, 26));
        const QRgb dark = qRgb(0x80, 0x80, 0x80);
        const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
        const QRgb darker = qRgb(0x40, 0x40, 0x40);
        const QRgb light = qRgb(0xC0, 0xC0, 0xC0);
        QStringList wrong;
        // Collects wrong pixels instead of stopping at the first, so the message can give their
        // total and the first eight places.
        const auto expect = [&](int x, int y, QRgb colour) {
            if (drawn.pixel(x, y) != colour)
                wrong << QStringLiteral("%1,%2").arg(x).arg(y);
        };
        // Outer ring: dark above and left, white below and right.
        for (int x = 0; x < 178; ++x)
            expect(x, 0, dark);
        // The loops stop short of the shared corners: 178,0 and 0,25 belong to the white edges,
        // which are checked over their full length below.
        for (int y = 0; y < 25; ++y)
            expect(0, y, dark);
        for (int x = 0; x < 179; ++x)
            expect(x, 25, white);
        for (int y = 0; y < 26; ++y)
            expect(178, y, white);
        // Inner ring, above and left: darker; below and right, light grey
        // where no pressed button covers it.
        for (int x = 1; x < 177; ++x)
            expect(x, 1, darker);
        for (int y = 1; y < 24; ++y)
            expect(1, y, darker);
        // A pressed Misc. covers x 153 to 177 and y 3 to 24, so it lies over both the light column
        // 177 and the light row 24. A pressed Add reaches row 24 only. The dark lines above and
        // left, and the white edge, stay visible in all cases.
        if (steps.isEmpty()) {
            for (int x = 1; x < 178; ++x)
                expect(x, 24, light);
            for (int y = 1; y < 25; ++y)
                expect(177, y, light);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 pixels wrong: %2").arg(wrong.size()).arg(wrong.first(qMin(wrong.size(), 8)).join(' '))));
    }

    // A flat button shows its whole picture: the frame's light grey lines
    // fall where the picture is light grey anyway.
    void flatButtonsShowTheirWholePicture_data()
    {
        QTest::addColumn<int>("index");
        const QStringList names{"Add", "Edit", "Copy", "Call", "Search", "Save", "Misc."};
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(qPrintable(names.at(i))) << i;
    }

    void flatButtonsShowTheirWholePicture()
    {
        QFETCH(int, index);
        // A new unsaved entry makes all seven buttons visible, Save included; with only the rows
        // from init() Save would be hidden.
        store->putAtTop("new", "note");
        QVERIFY(!button(index)->isHidden());
        QCOMPARE(button(index)->frame(), Frame::Flat);
        const QImage source = QImage(QStringLiteral(":/resources/%1.png")
                                         .arg(QStringList{"tool_add", "tool_edit", "tool_copy", "tool_call",
                                                          "tool_search", "tool_save", "tool_misc"}
                                                  .at(index)))
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage drawn = button(index)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), source.size());
        // Counts differing pixels, so a failure shows how much of the picture was covered and not
        // just that something was.
        int lost = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                lost += drawn.pixel(x, y) != source.pixel(x, y);
        QCOMPARE(lost, 0);
    }

    // Drawn at a pixel ratio of 2, each pixel of the image becomes a
    // sharp 2 x 2 block, and the frame's lines stay whole pixels.
    void crispAtPixelRatioTwo()
    {
        // Raises button 3, so that one button has a visible frame while the others stay flat.
        run({QStringLiteral("move 3")});
        for (int i = 0; i < 7; ++i) {
            ToolbarButton *icon = button(i);
            // The image is 50 x 44 real pixels for a button of 25 x 22. With the ratio set,
            // painting still uses the button's own coordinates. render() also draws a hidden
            // widget, so Save is covered although no change is pending.
            QImage drawn(icon->size() * 2, QImage::Format_RGB32);
            drawn.setDevicePixelRatio(2);
            icon->render(&drawn);
            const QImage source = QImage(QStringLiteral(":/resources/%1.png")
                                             .arg(QStringList{"tool_add", "tool_edit", "tool_copy", "tool_call",
                                                              "tool_search", "tool_save", "tool_misc"}
                                                      .at(i)))
                                      .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(source.size(), QSize(25, 22));
            for (int y = 0; y < 22; ++y) {
                for (int x = 0; x < 25; ++x) {
                    const QRgb block = drawn.pixel(2 * x, 2 * y);
                    QCOMPARE(drawn.pixel(2 * x + 1, 2 * y), block);
                    QCOMPARE(drawn.pixel(2 * x, 2 * y + 1), block);
                    QCOMPARE(drawn.pixel(2 * x + 1, 2 * y + 1), block);
                    // These are the frame's lines, in button pixels: columns 1 and 23, rows 1 and
                    // 20. The bottom line starts at x = 0, one pixel further left than the top
                    // one. Everywhere else the picture must show unchanged.
                    const bool frame = ((x == 1 || x == 23) && y >= 1 && y <= 20) || (y == 1 && x >= 1 && x <= 23) ||
                                       (y == 20 && x <= 23);
                    if (!frame)
                        QCOMPARE(block, source.pixel(x, y));
                    // Button 3 is raised under the pointer: white, then grey.
                    else if (i == 3)
                        QCOMPARE(block, (x == 1 && y < 20) || (y == 1 && x < 23) ? qRgb(255, 255, 255)
                                                                                 : qRgb(128, 128, 128));
                }
            }
        }
    }
};

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
