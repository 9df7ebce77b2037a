/*
 * Checks the help, First Aid and About windows: where their controls sit, what text or picture
 * they load from the data folder, which keys and clicks close them, and how the main menu opens
 * them. Tests that need a shipped file write it before they construct the window, because the
 * window has its content as soon as it is built. Opening a window modally blocks the caller, so
 * such tests queue their actions with whenModalOpens before the call that opens it. The two menu
 * tests drive a whole Program, in the order Form_Initialize, Form_Load, Form_Unload.
 */
#include "app/helpwindows.h"
#include "app/program.h"
#include "desktop/shell.h"
#include "desktop/twips.h"
#include "mainwindow/mainwindow.h"
#include "platform/shippedfiles.h"
#include "store/htmlexport.h"
#include "target/menus.h"
#include "target/targetwindow.h"
#include "testenv.h"
#include "windows/aboutbox.h"
#include "windows/firstaid.h"
#include "windows/helpwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the modal window that opens next, then closes it if act did not.
void whenModalOpens(std::function<void(QDialog &)> act)
{
    // A zero timer fires once an event loop runs, here the loop of the modal window itself. It
    // must therefore be queued before the blocking call; queued after it, the window would wait
    // with nobody to close it.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Inside the lambda a failed QVERIFY returns from the lambda alone: the failure is
        // recorded, act is skipped and the test goes on.
        QVERIFY(dialog);
        act(*dialog);
        // A click made by act may have closed the window already. One left open would keep the
        // blocked caller from returning.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The distance of a control's bottom right corner from its window's.
QPoint fromCorner(const QWidget *control)
{
    // QRect::right() is left + width - 1, so the result is one more than the gap: in a window 300
    // wide, a control at 200 with width 50 has right() 249 and gives 51. That does not matter for
    // comparing before with after. geometry() is relative to the parent, so the control must be a
    // direct child of the window.
    const QWidget *window = control->window();
    return {window->width() - control->geometry().right(), window->height() - control->geometry().bottom()};
}

} // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data fills a table for the
// slot of the same name, which then runs once for each row.
class TestHelpWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test function and again before each data row, so a row does not
    // lean on what an earlier one wrote.
    void init() { testenv::reset(); }

    void layout_data()
    {
        // Sizes and rectangles are in the unit that platform::toPixels converts from, not in
        // pixels; the window tests below convert the same 120 margin.
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QRectF>("text");
        QTest::addColumn<QRectF>("quit");
        QTest::addColumn<QRectF>("firstAid");
        // The three rows follow the same arithmetic. The text is the window less 350 in width and
        // 1100 in height; the buttons start 800 above the bottom, 1450 and 2800 from the right
        // edge. Here that gives 4800 - 350 = 4450, 3540 - 1100 = 2440, 3540 - 800 = 2740, 4800 -
        // 1450 = 3350 and 4800 - 2800 = 2000.
        QTest::newRow("designed") << 4800.0 << 3540.0 << QRectF(120, 120, 4450, 2440)
                                  << QRectF(3350, 2740, 1215, 375) << QRectF(2000, 2740, 1215, 375);
        QTest::newRow("enlarged") << 9000.0 << 6000.0 << QRectF(120, 120, 8650, 4900)
                                  << QRectF(7550, 5200, 1215, 375) << QRectF(6200, 5200, 1215, 375);
        // The window's minimum client area with no frame around it.
        QTest::newRow("smallest") << 2955.0 << 1200.0 << QRectF(120, 120, 2605, 100)
                                  << QRectF(1505, 400, 1215, 375) << QRectF(155, 400, 1215, 375);
    }

    void layout()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        const HelpLayout layout = helpLayoutFor(width, height);
        // QTEST compares with the named column of the current row, so the expected rectangles need
        // no QFETCH.
        QTEST(layout.EcranAide, "text");
        QTEST(layout.Command1, "quit");
        QTEST(layout.Command2, "firstAid");
    }

    void resizingKeepsTheAnchors()
    {
        Help help(true);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // The reference values are taken after the window is exposed, when its first layout is
        // done; taken earlier they could differ for reasons other than the resize.
        const QSize text = help.EcranAide->size();
        const QPoint quit = fromCorner(help.Command1);
        const QPoint firstAid = fromCorner(help.Command2);
        QCOMPARE(help.EcranAide->pos(), QPoint(platform::toPixels(120), platform::toPixels(120)));

        help.resize(help.size() + QSize(200, 150));
        // The resize may reach the controls later, so this one comparison polls. Once the text has
        // its new size the layout has run, and the checks after it can compare directly. The text
        // takes the whole 200 x 150 while both buttons keep their distance from the corner.
        QTRY_COMPARE(help.EcranAide->size(), text + QSize(200, 150));
        QCOMPARE(help.EcranAide->pos(), QPoint(platform::toPixels(120), platform::toPixels(120)));
        QCOMPARE(fromCorner(help.Command1), quit);
        QCOMPARE(fromCorner(help.Command2), firstAid);
        // right() is the last column inside the button, so a strict less-than means that the two
        // do not share a column.
        QVERIFY(help.Command2->geometry().right() < help.Command1->geometry().left());
    }

    void theSmallestWindowKeepsBothButtonsWhole()
    {
        Help help(true);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // A request below the minimum is raised to minimumSize(), which gives the tightest layout
        // the window can have without naming its pixels here.
        help.resize(1, 1);
        QTRY_COMPARE(help.size(), help.minimumSize());
        for (const QPushButton *button : {help.Command1, help.Command2}) {
            QVERIFY2(help.rect().contains(button->geometry()), qPrintable(button->objectName()));
            // The buttons must also stay clear of the text, whose height has shrunk the most at
            // this size.
            QVERIFY(button->geometry().top() > help.EcranAide->geometry().bottom());
        }
        QVERIFY(help.Command2->geometry().right() < help.Command1->geometry().left());
    }

    void helpText_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        // A missing file and an empty one differ: the first gives a message, the second an empty
        // text, so a user's emptied file is not taken for an absent one.
        QTest::newRow("missing") << false << QByteArray() << "Help file not found!";
        QTest::newRow("empty") << true << QByteArray() << "";
        QTest::newRow("blank lines, Windows-1252")
            << true << QByteArray("Caf\xe9\r\n\r\n\r\nend \x80\r\n") << "Caf\u00e9\n\n\nend \u20ac\n";
    }

    void helpText()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, file);
        // In the "missing" row no file is written at all; its file column is just a filler.
        if (present)
            testenv::writeFile(testenv::dataFolder() + "/quillboxh.txt", file);
        // The leading :: is needed, since inside the class the plain name means this test slot and
        // not the function under test.
        QTEST(::helpText(), "shown");
    }

    void helpWindowShowsTheTextReadOnly()
    {
        testenv::writeFile(testenv::dataFolder() + "/quillboxh.txt", "first\r\n\r\nthird\r\n");
        // The constructor's flag decides whether Command2, the button that leads to First Aid, is
        // offered; with false it is hidden.
        Help help(false);
        QCOMPARE(help.EcranAide->toPlainText(), "first\n\nthird\n");
        QVERIFY(help.EcranAide->isReadOnly());
        // Read-only must not cost the user the ability to select and copy with the mouse.
        QVERIFY(help.EcranAide->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(help.Command2->isHidden());
        QVERIFY(help.Command1->isDefault());
        QCOMPARE(help.windowTitle(), "Help");
    }

    void enterInTheTextStaysEscCloses()
    {
        Help help(true);
        // open() shows the window modally but returns at once, unlike exec(), so the test can send
        // keys itself.
        help.open();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(QApplication::focusWidget(), help.Command1);
        // The default button has the focus at first. The keys are sent to the text instead, where
        // Return must not reach that default button and close the window, while Esc still must.
        help.EcranAide->setFocus();
        QTest::keyClick(help.EcranAide, Qt::Key_Return);
        QVERIFY(help.isVisible());
        QTest::keyClick(help.EcranAide, Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }

    void eachWayHidesTheButtonBack()
    {
        // Starting with true makes the test fail if the inner action does not run, for instance
        // because the second window did not open.
        bool firstAidHadHelp = true;
        whenModalOpens([&](QDialog &dialog) {
            auto &help = dynamic_cast<Help &>(dialog);
            QVERIFY(!help.Command2->isHidden());
            // The second action is queued from within the first, before the click that opens the
            // second window. Its timer then fires in that window's loop, when it is the active
            // modal one. The reference cast throws if another kind of window came up.
            whenModalOpens([&](QDialog &inner) {
                firstAidHadHelp = dynamic_cast<frmFirstAid &>(inner).Command2->isVisible();
            });
            QTest::mouseClick(help.Command2, Qt::LeftButton);
        });
        // Both actions hold references to local variables, so the check after this relies on the
        // call returning once both windows have closed.
        ShowHelp(true);
        QVERIFY(!firstAidHadHelp);

        // The same check in the other direction: First Aid opened with its help button leads to a
        // help window without one, so the two cannot pile up on each other.
        bool helpHadFirstAid = true;
        whenModalOpens([&](QDialog &dialog) {
            auto &firstAid = dynamic_cast<frmFirstAid &>(dialog);
            QVERIFY(!firstAid.Command2->isHidden());
            whenModalOpens([&](QDialog &inner) {
                helpHadFirstAid = dynamic_cast<Help &>(inner).Command2->isVisible();
            });
            QTest::mouseClick(firstAid.Command2, Qt::LeftButton);
        });
        ShowFirstAid(true);
        QVERIFY(!helpHadFirstAid);
    }

    void firstAidPicture()
    {
        // With no picture found the label carries the message and the picture control stays
        // hidden.
        frmFirstAid missing(true);
        QVERIFY(missing.Picture1->isHidden());
        QCOMPARE(missing.Label1->text(), "File FirstAid.Gif not found...");
        QCOMPARE(missing.windowTitle(), "First Aid!");

        // A GIF picture of 1 x 1 pixels.
        testenv::writeFile(testenv::dataFolder() + "/firstaid.gif",
                           QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c"
                                               "00000000010001000002024401003b"));
        frmFirstAid shown(false);
        QVERIFY(!shown.Picture1->isHidden());
        QCOMPARE(shown.Picture1->size(), QSize(1, 1));
        // The picture covers the message; the buttons stay above it.
        const QObjectList order = shown.children();
        // Qt stacks sibling widgets in the order of the parent's child list, later ones on top, so
        // comparing indexes checks what covers what.
        QVERIFY(order.indexOf(shown.Label1) < order.indexOf(shown.Picture1));
        QVERIFY(order.indexOf(shown.Picture1) < order.indexOf(shown.Command2));
        QVERIFY(order.indexOf(shown.Picture1) < order.indexOf(shown.Command1));
        QVERIFY(shown.Command2->isHidden());

        testenv::writeFile(testenv::dataFolder() + "/firstaid.gif", "not a picture");
        // A file that is there but cannot be decoded counts like a missing one: no empty picture
        // is left over the message.
        frmFirstAid unreadable(true);
        QVERIFY(unreadable.Picture1->isHidden());
    }

    void lookupOrder_data()
    {
        // holding lists the indexes of the folders that get a copy of the file; found is the index
        // expected to win, with -1 for none.
        QTest::addColumn<QList<int>>("holding");
        QTest::addColumn<int>("found");
        QTest::newRow("the user's own copy wins") << QList<int>{0, 1, 2} << 0;
        QTest::newRow("then the installed one") << QList<int>{1, 2} << 1;
        QTest::newRow("then the build's copy") << QList<int>{2} << 2;
        QTest::newRow("none") << QList<int>{} << -1;
    }

    void lookupOrder()
    {
        QFETCH(QList<int>, holding);
        QFETCH(int, found);
        QTemporaryDir root;
        QStringList folders;
        // The three folders exist in every row, so the presence of the file is what decides the
        // result.
        for (int i = 0; i < 3; ++i) {
            folders << root.filePath(QString::number(i));
            QVERIFY(QDir().mkpath(folders.last()));
        }
        for (int i : holding)
            testenv::writeFile(folders.at(i) + "/quillboxh.txt", "x");
        // The answer is the full path in the first folder of the list that holds the file, or an
        // empty string.
        QCOMPARE(platform::findShippedFile("quillboxh.txt", folders),
                 found < 0 ? QString() : folders.at(found) + "/quillboxh.txt");
    }

    void lookupFolders()
    {
        const QStringList folders = platform::shippedFileFolders();
        // The order of the list is the precedence tested by lookupOrder: the data folder, the
        // shared one, then the program's own folder.
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders.at(0), testenv::dataFolder());
        QVERIFY(folders.at(1).endsWith("/share/quillbox"));
        QCOMPARE(folders.at(2), QCoreApplication::applicationDirPath());
    }

    void aboutBox()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), "About Quillbox");
        QCOMPARE(about.lblTitle->text(), "Quillbox");
        QCOMPARE(about.lblVersion->text(), "Version 1.3.1");
        QVERIFY(about.email->text().contains('@'));
        QVERIFY(about.Label3->text().startsWith("https://"));
        QVERIFY(!about.lblDisclaimer->text().isEmpty());
        QCOMPARE(about.email->toolTip(), "Click here to send me an e-mail");
        QCOMPARE(about.Label3->toolTip(), "Click here to visit my Homepage");
        QVERIFY(about.cmdOK->isDefault());
    }

    void aboutLinksCloseTheBoxFirst_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("prefix");
        // The prefix is what chosenLink() puts before the label's text. The mail label shows a
        // bare address and needs one; the home page label holds a full address already.
        QTest::newRow("e-mail") << "email" << "MAILTO:";
        QTest::newRow("home page") << "Label3" << "";
        QTest::newRow("OK") << "cmdOK" << "";
    }

    void aboutLinksCloseTheBoxFirst()
    {
        QFETCH(QString, label);
        QFETCH(QString, prefix);
        frmAbout about;
        about.open();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The column holds object names, so renaming one of these controls breaks the lookup.
        auto *clicked = about.findChild<QWidget *>(label);
        QVERIFY(clicked);
        QTest::mouseClick(clicked, Qt::LeftButton);
        // The box closes on the click and keeps the choice in chosenLink(), so its caller can open
        // the address afterwards.
        QVERIFY(!about.isVisible());
        // The OK button is no QLabel, so the cast gives null and the expected link is an empty
        // string.
        const auto *link = qobject_cast<QLabel *>(clicked);
        QCOMPARE(about.chosenLink(), link ? prefix + link->text() : QString());
    }

    // The windows the main menu opens carry the program's icon, as the
    // main window does, for the window manager's title bar and task list.
    void windowsCarryTheProgramIcon()
    {
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        // Both sides are converted to one format, because QImage treats images of different
        // formats as unequal even when their pixels match.
        const QImage icon = QImage(":/resources/quillbox.png").convertToFormat(QImage::Format_ARGB32);
        const auto iconOf = [](const QWidget &window) {
            return window.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(iconOf(program.mainWindow()), icon);
        Menus &menus = program.target().menus();
        QStringList withIcon;
        for (QAction *item : {menus.mnuHelp, menus.mnuFirstAid, menus.mnuAbout}) {
            whenModalOpens([&](QDialog &dialog) {
                // Titles are collected rather than checked here, so one comparison at the end
                // shows which window lacked the icon and whether the order held.
                if (iconOf(dialog) == icon)
                    withIcon << dialog.windowTitle();
            });
            // trigger() returns after the queued action has let the window close, so the windows
            // open one at a time.
            item->trigger();
        }
        QCOMPARE(withIcon, QStringList({"Help", "First Aid!", "About Quillbox"}));
        // The help window's way to First Aid, and back.
        withIcon.clear();
        whenModalOpens([&](QDialog &help) {
            whenModalOpens([&](QDialog &firstAid) {
                if (iconOf(firstAid) == icon)
                    withIcon << firstAid.windowTitle();
            });
            QTest::mouseClick(dynamic_cast<Help &>(help).Command2, Qt::LeftButton);
        });
        menus.mnuHelp->trigger();
        QCOMPARE(withIcon, QStringList({"First Aid!"}));
        program.Form_Unload();
    }

    // The main menu's items reach the export and the three windows; an
    // address of the About box opens once the box has gone.
    void mainMenuItems()
    {
        // A Favorites folder: links go to the desktop's default handler.
        QVERIFY(QDir().mkpath(QDir::homePath() + "/Favorites"));
        QStringList opened;
        // The seam stands in for the desktop and notes each address, marked when a modal window
        // was still up at that moment. The mark is what later shows that the box had gone first.
        platform::setShellSeam({[&opened](const QUrl &url) {
                                    opened << url.toString() + (QApplication::activeModalWidget() ? " (box open)" : "");
                                    return true;
                                },
                                {}});
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        Menus &menus = program.target().menus();
        for (QAction *item : {menus.mnuExport, menus.mnuImport, menus.mnuHelp, menus.mnuFirstAid, menus.mnuAbout})
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));

        menus.mnuExport->trigger();
        QCOMPARE(testenv::reports(), {"File Quillbox.html saved in the Quillbox folder"});
        QVERIFY(testenv::readFile(htmlexport::filePath(testenv::dataFolder())).startsWith("<HTML>\r\n"));

        QStringList shown;
        const auto record = [&shown](QDialog &dialog) { shown << dialog.windowTitle(); };
        // One queued action serves one window, so each trigger needs its own.
        whenModalOpens(record);
        menus.mnuHelp->trigger();
        whenModalOpens(record);
        menus.mnuFirstAid->trigger();
        whenModalOpens([&](QDialog &dialog) {
            record(dialog);
            QTest::mouseClick(dynamic_cast<frmAbout &>(dialog).email, Qt::LeftButton);
        });
        menus.mnuAbout->trigger();
        QCOMPARE(shown, QStringList({"Help", "First Aid!", "About Quillbox"}));
        QCOMPARE(opened.size(), 1);
        // The label's prefix is MAILTO:, but QUrl writes a scheme in lower case.
        QVERIFY(opened.first().startsWith("mailto:"));
        QVERIFY(!opened.first().endsWith("(box open)"));

        // The recorder refers to the local list opened, so it is taken out before that list goes
        // away.
        platform::setShellSeam({});
        program.Form_Unload();
    }
};

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
