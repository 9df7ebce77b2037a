/*
 * Runs the whole program object inside the test process and checks how it starts up and shuts
 * down. A typical test plants settings and data files, calls Form_Initialize, which decides
 * whether the program may run, then Form_Load, which shows the windows, and ends with Form_Unload
 * or a menu action that quits. Results are read back from the stored settings, the category files
 * and the questions, reports and beeps that testenv records. The settings and the data folder are
 * shared by the tests, so they depend on the reset in init.
 */
#include "mainwindow/mainwindow.h"
#include "platform/instancelock.h"
#include "desktop/keyboard.h"
#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "desktop/windowsystem.h"
#include "store/categoryfile.h"
#include "app/program.h"
#include "target/menus.h"
#include "target/targetwindow.h"
#include "desktopenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include "mainwindow/entryview.h"
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTest>

namespace {

// Opened afresh for each use. QSettings cannot be copied, so the object is built directly in the
// caller, and its destructor writes pending changes when it goes out of scope.
QSettings stored()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillbox", "Quillbox");
}

// A key that is not there gives an empty string, so isEmpty() on the result is how the tests see
// that a setting has been removed.
QString value(const QString &key)
{
    return stored().value("Settings/" + key).toString();
}

// The change is written out when the local QSettings is destroyed on return, so a Program built on
// the next line can read it. Numbers go in as text, which also lets a test store something that is
// no number, such as "wide" for Width.
void setValue(const QString &key, const QString &text)
{
    QSettings settings = stored();
    settings.setValue("Settings/" + key, text);
}

// The keys that a first run must leave behind, complete, before any shut-down. NbCat and the
// category names are checked apart from these.
const QStringList kContextKeys = {"wState", "xPos", "yPos", "Width", "Height", "hNote", "xTg", "yTg",
                                  "hTg",    "wTg",  "CurCat", "lTg",  "tTg",   "Fav",   "Lnk", "SoE"};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data is called first and
// its partner then runs once for each row added. The names in addColumn and QFETCH must match, as
// they are looked up as text at run time.
class TestStartup : public QObject
{
    Q_OBJECT

    QString file(const QString &name) { return testenv::dataFolder() + "/" + name; }

    // Started, with a folder where the current category's file should be
    // and one unsaved entry: every save fails, even as root.
    void startWithUnsavableEntry(Program &program, const QString &link)
    {
        // The start has to be complete before the swap: it leaves Cat0.dat on disk, and
        // QFile::remove fails when there is no file to remove.
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QVERIFY(QFile::remove(file("Cat0.dat")));
        QVERIFY(QDir().mkpath(file("Cat0.dat")));
        // Added last, so that the row is still unsaved when the calling test quits.
        testenv::addRows(program.store(), {link}, {"n"});
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so what one run
    // leaves behind does not reach the next.
    void init() { testenv::reset(); }

    void firstRunWritesCategoriesAndWholeContext()
    {
        // With nothing stored, start-up itself has to write the context. The keys are read while
        // the program is still running, before Form_Unload could have saved them.
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        const QStringList keys = stored().allKeys();
        // The key is passed as the message, so a failure names the one that is missing.
        for (const QString &key : kContextKeys)
            QVERIFY2(keys.contains("Settings/" + key), qPrintable(key));
        QCOMPARE(value("Cat0"), QStringLiteral("Category 0"));
        QCOMPARE(value("NbCat"), QStringLiteral("1"));
        QCOMPARE(value("hNote"), QStringLiteral("495"));
        QCOMPARE(value("Lnk"), QStringLiteral("0"));
        QCOMPARE(value("SoE"), QStringLiteral("1"));
        QCOMPARE(value("tTg"), QStringLiteral("1"));
        QCOMPARE(value("wState"), QStringLiteral("0"));

        // Centred on the screen at the design size.
        const QRectF screen = platform::screenTwips();
        // All four values are in twips. On a screen 15360 wide, a window 6000 wide must have an
        // xPos of (15360 - 6000) / 2 = 4680.
        const double width = value("Width").toDouble();
        const double height = value("Height").toDouble();
        QCOMPARE(value("xPos").toDouble(), (screen.width() - width) / 2);
        QCOMPARE(value("yPos").toDouble(), (screen.height() - height) / 2);
        QVERIFY(program.mainWindow().isVisible());
        // The target comes up once the main window has been seen.
        QTRY_VERIFY(program.target().isVisible());
        QCOMPARE(program.store().categoryNames(), QStringList{"Category 0"});
        QVERIFY(QFileInfo(file("Cat0.dat")).isFile());
        QVERIFY(program.Form_Unload());
    }

    void missingCategoryNameGetsDefaultName()
    {
        setValue("xPos", "1500");
        // The count says four but only indexes 0 to 2 have names, so index 3 is named after its
        // own zero-based number. The stored names, ampersand included, must come through
        // unchanged.
        setValue("NbCat", "4");
        setValue("Cat0", "Work");
        setValue("Cat1", "Home");
        setValue("Cat2", "Music & Art");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QCOMPARE(program.store().categoryNames(),
                 (QStringList{"Work", "Home", "Music & Art", "Category 3"}));
        QCOMPARE(program.mainWindow().ListCat->currentIndex(), 0);
        QVERIFY(program.Form_Unload());
    }

    void storedValuesOutOfRangeAreClamped_data()
    {
        QTest::addColumn<QString>("nbCat");
        QTest::addColumn<QString>("curCat");
        QTest::addColumn<QString>("lnk");
        QTest::addColumn<int>("expectedNbCat");
        QTest::addColumn<int>("expectedCurCat");
        QTest::addColumn<int>("expectedLnk");
        // The range of CurCat depends on the NbCat already corrected, so the count has to be
        // clamped first: 99 becomes 20, and 50 then becomes 20 - 1 = 19.
        QTest::newRow("too many") << "99" << "50" << "7" << 20 << 19 << 1;
        QTest::newRow("too few") << "0" << "-3" << "-1" << 1 << 0 << 0;
        // Text that does not read as a number ends at the lower bound of its range, just as a
        // number that is too small does.
        QTest::newRow("not numbers") << "many" << "x" << "" << 1 << 0 << 0;
        // Here the count is valid and only the index is one too high: three categories have the
        // indexes 0 to 2.
        QTest::newRow("current past the count") << "3" << "3" << "1" << 3 << 2 << 1;
    }

    void storedValuesOutOfRangeAreClamped()
    {
        QFETCH(QString, nbCat);
        QFETCH(QString, curCat);
        QFETCH(QString, lnk);
        QFETCH(int, expectedNbCat);
        QFETCH(int, expectedCurCat);
        QFETCH(int, expectedLnk);
        setValue("xPos", "1500");
        setValue("NbCat", nbCat);
        setValue("CurCat", curCat);
        setValue("Lnk", lnk);
        // Two more bad values, the same for every row: a wState of 9 must come out as 2, and an
        // unreadable Width must not keep the window from showing.
        setValue("wState", "9");
        setValue("Width", "wide");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QCOMPARE(program.store().NbCat(), expectedNbCat);
        QCOMPARE(program.store().CurCat(), expectedCurCat);
        QCOMPARE(program.store().LinkListIndex(), expectedLnk);
        // The two list indexes are complements: (1 + 1) & 1 is 0 and (0 + 1) & 1 is 1, so the note
        // list has whichever of the two values the link list has not.
        QCOMPARE(program.store().NoteListIndex(), (expectedLnk + 1) & 1);
        QCOMPARE(program.mainWindow().state(), 2);
        QVERIFY(program.mainWindow().isVisible());
        QVERIFY(program.Form_Unload());
    }

    void saveOnExitUntickedWritesNoLayout()
    {
        {
            // Three starts follow one another. This one leaves a complete stored layout, the
            // second changes things with the option unticked, and the third shows what was kept.
            // The blocks destroy each Program before the next one starts on the same data folder.
            Program first;
            QCOMPARE(first.Form_Initialize(), Program::Start::Run);
            first.Form_Load();
            QVERIFY(first.Form_Unload());
        }
        // Must be read by the second start and still be there after it; 495 at the end would mean
        // that the default had come back.
        setValue("hNote", "800");
        const QString before = value("xPos");
        {
            Program program;
            QCOMPARE(program.Form_Initialize(), Program::Start::Run);
            program.Form_Load();
            QCOMPARE(program.mainWindow().NoteHeight, 800);
            // Gives the shut-down a change it could save. With an unmoved window, an equal xPos
            // would not show that the save was left out.
            program.mainWindow().move(program.mainWindow().pos() + QPoint(40, 30));
            program.target().menus().mnuSaveOnExit->trigger();
            QVERIFY(!program.target().menus().mnuSaveOnExit->isChecked());
            QVERIFY(program.Form_Unload());
        }
        QCOMPARE(value("xPos"), before);
        // The unticking itself is not stored either, which is why the third start finds the option
        // ticked again.
        QCOMPARE(value("SoE"), QStringLiteral("1"));
        QCOMPARE(value("hNote"), QStringLiteral("800"));

        Program next;
        QCOMPARE(next.Form_Initialize(), Program::Start::Run);
        next.Form_Load();
        QVERIFY(next.target().menus().mnuSaveOnExit->isChecked());
        QVERIFY(next.Form_Unload());
    }

    void quitWithSaveOnExitKeepsUntouchedNoteHeightAndRecordsMove()
    {
        setValue("xPos", "1500");
        setValue("yPos", "1500");
        setValue("hNote", "800");
        {
            Program program;
            QCOMPARE(program.Form_Initialize(), Program::Start::Run);
            program.Form_Load();
            program.mainWindow().move(program.mainWindow().pos() + QPoint(40, 30));
            QVERIFY(program.Form_Unload());
        }
        // Nobody dragged the splitter, so the height must not drift. 800 twips are 53.33 pixels;
        // read back from whole pixels they would be 53 * 15 = 795, and the number could change at
        // each quit.
        QCOMPARE(value("hNote"), QStringLiteral("800"));
        // At 15 twips to the pixel the move of 40 and 30 pixels gives 1500 + 600 = 2100 and 1500 +
        // 450 = 1950.
        QCOMPARE(value("xPos").toDouble(), 1500.0 + 40 * 15);
        QCOMPARE(value("yPos").toDouble(), 1500.0 + 30 * 15);
    }

    // Wayland tells no program where its windows are: what it reports is no
    // place, so shut-down keeps the places read at start-up and saves the
    // rest; "&Target on Top" cannot be carried out and says so, keeping the
    // stored mark. Where the window system places windows, moves are saved.
    void placesAreKeptWhereTheWindowSystemTellsNone_data()
    {
        QTest::addColumn<QString>("platform");
        // True where the places read at start-up must survive. The test uses it to choose the
        // expected numbers and also as the expected state of the explanations in the menu.
        QTest::addColumn<bool>("keeps");
        QTest::newRow("wayland") << "wayland" << true;
        QTest::newRow("xcb") << "xcb" << false;
    }

    void placesAreKeptWhereTheWindowSystemTellsNone()
    {
        QFETCH(QString, platform);
        QFETCH(bool, keeps);
        setValue("xPos", "1500");
        setValue("yPos", "1200");
        setValue("xTg", "9000");
        setValue("yTg", "600");
        setValue("tTg", "1");
        double width = 0;
        {
            // The window system is handed in by name, so both sets of rules can be tried whatever
            // platform the test itself runs on.
            Program program(platform::WindowSystem::named(platform));
            QCOMPARE(program.Form_Initialize(), Program::Start::Run);
            program.Form_Load();
            const QAction *onTop = program.target().menus().mnuTargetOnTop;
            QCOMPARE(onTop->isEnabled(), !keeps);
            // Expected in both rows: the stored tTg of 1 still shows as a tick where the action is
            // disabled.
            QVERIFY(onTop->isChecked());
            QCOMPARE(onTop->toolTip().contains("Wayland"), keeps);
            // A QMenu does not show the tool tips of its actions unless this property is set, so
            // the explanation would stay hidden without it.
            QCOMPARE(program.target().menus().mnuOptions->toolTipsVisible(), keeps);
            QCOMPARE(program.target().menus().mnuSaveContext->toolTip().contains("places"), keeps);
            MainWindow &main = program.mainWindow();
            main.move(main.pos() + QPoint(40, 30));
            // A size is known even where a place is not, so this change must be saved in both
            // rows, next to moves that are saved in one.
            main.resize(main.size() + QSize(60, 0));
            program.target().move(program.target().pos() + QPoint(-50, 70));
            // Copied before the block ends, as main refers into the program that is destroyed
            // there.
            width = main.MainWidth;
            QVERIFY(program.Form_Unload());
        }
        // Where places are saved, the moves give xPos 1500 + 600 = 2100, yPos 1200 + 450 = 1650,
        // xTg 9000 - 750 = 8250 and yTg 600 + 1050 = 1650.
        QCOMPARE(value("xPos").toDouble(), keeps ? 1500.0 : 1500.0 + 40 * 15);
        QCOMPARE(value("yPos").toDouble(), keeps ? 1200.0 : 1200.0 + 30 * 15);
        QCOMPARE(value("xTg").toDouble(), keeps ? 9000.0 : 9000.0 - 50 * 15);
        QCOMPARE(value("yTg").toDouble(), keeps ? 600.0 : 600.0 + 70 * 15);
        QCOMPARE(value("Width").toDouble(), width);
        QCOMPARE(value("tTg"), QStringLiteral("1"));
    }

    void saveContextAfterUntickingKeepsItUnticked()
    {
        {
            Program program;
            QCOMPARE(program.Form_Initialize(), Program::Start::Run);
            program.Form_Load();
            program.mainWindow().move(program.mainWindow().pos() + QPoint(40, 30));
            // The order matters. Saved by hand after the unticking, the context holds SoE as 0 and
            // the moved position; saved before it, SoE would still be 1.
            program.target().menus().mnuSaveOnExit->trigger();
            program.target().menus().mnuSaveContext->trigger();
            QVERIFY(program.Form_Unload());
            QCOMPARE(value("SoE"), QStringLiteral("0"));
            // The Program object outlives Form_Unload, so the field can still be read and compared
            // with what was stored.
            QCOMPARE(value("xPos").toDouble(), program.mainWindow().MainLeft);
            QCOMPARE(value("hNote"), QStringLiteral("495"));
        }
        Program next;
        QCOMPARE(next.Form_Initialize(), Program::Start::Run);
        next.Form_Load();
        QVERIFY(!next.target().menus().mnuSaveOnExit->isChecked());
        QVERIFY(next.Form_Unload());
    }

    void removalAnsweredYesLeavesNoSettingsButSavesData()
    {
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        LinkStore &store = program.store();
        testenv::addRows(store, {"kept"}, {"note"});
        // The answer has to be set before the action is triggered, because the question is asked
        // and the program ended by the time trigger() returns.
        testenv::answerQuestions(true);
        program.target().menus().mnuRemoveFromRegistry->trigger();
        // The wording is compared whole, line break included. The list holds one element, so a
        // second question would fail here too.
        QCOMPARE(testenv::questions(),
                 QStringList{"All the Quillbox settings will be lost!\r\nAre you sure you want to do that?"});
        QVERIFY(program.ended());
        // An empty key list after the end also shows that no later step of the shut-down wrote a
        // setting back.
        QVERIFY(stored().allKeys().isEmpty());
        QCOMPARE(testenv::readFile(file("Cat0.dat")), categoryfile::encode({"kept"}, {"note"}).value());
    }

    void removalAnsweredNoEndsWithOrdinaryShutDown()
    {
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        // Answering no does not lead back to the program. It ends all the same, but the settings
        // stay.
        testenv::answerQuestions(false);
        program.target().menus().mnuRemoveFromRegistry->trigger();
        QCOMPARE(testenv::questions().size(), 1);
        QVERIFY(program.ended());
        QCOMPARE(value("Cat0"), QStringLiteral("Category 0"));
        QCOMPARE(value("SoE"), QStringLiteral("1"));
    }

    void secondCopyBeepsAndWritesNothing()
    {
        // Stands for a first copy that is running. Form_Load is not called after SecondCopy; what
        // counts is what Form_Initialize did or left alone.
        platform::InstanceLock other(testenv::dataFolder());
        QCOMPARE(other.tryLock(), platform::InstanceLock::Result::Locked);
        testenv::writeFile(file("quillboxd.dat"), "old");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::SecondCopy);
        QCOMPARE(testenv::beeps(), 1);
        QVERIFY(stored().allKeys().isEmpty());
        // A start that holds the lock would turn this file into Cat0.dat, as the migration test
        // shows. Without the lock the old file must stay and no new one may appear.
        QVERIFY(QFileInfo::exists(file("quillboxd.dat")));
        QVERIFY(!QFileInfo::exists(file("Cat0.dat")));
    }

    void unusableDataFolderIsToldNotTakenForASecondCopy()
    {
        const QString folder = testenv::dataFolder();
        // With a plain file at the folder's path, nothing can be created inside it, the lock
        // included. That has to be told apart from a lock held by another copy: one report that
        // names the path, and no beep.
        QVERIFY(QDir(folder).removeRecursively());
        testenv::writeFile(folder, "a file where the folder should be");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::FolderUnusable);
        QCOMPARE(testenv::beeps(), 0);
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().at(0).contains(folder));
        QVERIFY(stored().allKeys().isEmpty());
        // Frees the path again, so that a folder can be made there for the next test.
        QVERIFY(QFile::remove(folder));
    }

    // A delete cut short is to be finished at start-up, and the settings
    // file cannot take its next step: Quillbox says so and does not start
    // on categories that stand between two orders; the next start finishes.
    void aDeleteThatCannotBeFinishedIsToldAndKeepsQuillboxFromStarting()
    {
        // Three names of 200 letters take the settings past 600 bytes, and even with one name
        // removed more than 400 remain. Rewriting them therefore cannot succeed under the limit of
        // 300 set below.
        const QStringList names{QString(200, 'A'), QString(200, 'B'), QString(200, 'C')};
        for (int n = 0; n < 3; ++n) {
            setValue(QStringLiteral("Cat%1").arg(n), names.at(n));
            testenv::writeFile(file(QStringLiteral("Cat%1.dat").arg(n)), categoryfile::encode({names.at(n)}, {""}).value());
        }
        // The marks of the unfinished delete: category 1 of three, at step 1, with the count not
        // yet lowered.
        setValue("NbCat", "3");
        setValue("DeletingCat", "1");
        setValue("DeletingNbCat", "3");
        setValue("DeletingStep", "1");
        // Declared outside the block, so that the result is compared when the limit is no longer
        // in force.
        Program::Start start = Program::Start::Run;
        {
            // Room for the lock files, not for the settings.
            testenv::FileSizeLimit full(300);
            Program program;
            start = program.Form_Initialize();
        }
        QCOMPARE(start, Program::Start::FolderUnusable);
        QCOMPARE(testenv::reports().size(), 1);
        QVERIFY(testenv::reports().at(0).contains(testenv::configFile()));
        // The last category's file is still under its old number: the files were not moved on
        // while the settings could not record it.
        QVERIFY(QFileInfo::exists(file("Cat2.dat")));

        // With the limit gone, the marks left in the settings are enough to finish. The third
        // category moves from index 2 to index 1, name and file together, and the count drops from
        // 3 to 2.
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        QCOMPARE(value("NbCat"), QString("2"));
        QCOMPARE(value("Cat1"), names.at(2));
        QCOMPARE(categoryfile::decode(testenv::readFile(file("Cat1.dat"))).links, QStringList{names.at(2)});
        QVERIFY(!QFileInfo::exists(file("Cat2.dat")));
    }

    void leftoversOfInterruptedSavesGoAtStartUpWithTheLock()
    {
        testenv::writeFile(file("Cat0.dat.AbCdEf"), "half a save");
        {
            // While another copy holds the lock, the odd file might be a save that is still being
            // written, so a start that is turned away has to leave it alone.
            platform::InstanceLock other(testenv::dataFolder());
            QCOMPARE(other.tryLock(), platform::InstanceLock::Result::Locked);
            Program second;
            QCOMPARE(second.Form_Initialize(), Program::Start::SecondCopy);
            QVERIFY(QFileInfo::exists(file("Cat0.dat.AbCdEf")));
        }
        // The block has ended and its lock is released, so this start gets the lock and may clear
        // up.
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        QVERIFY(!QFileInfo::exists(file("Cat0.dat.AbCdEf")));
    }

    void controlKeyOffersRemovalThenFirstRun()
    {
        setValue("xPos", "1500");
        setValue("NbCat", "2");
        setValue("Cat1", "Second");
        testenv::writeFile(file("Cat1.dat"), categoryfile::encode({"a"}, {"b"}).value());
        // Takes the place of a held Control key, so the test does not depend on the real keyboard.
        platform::setControlKeySeam(true);
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QCOMPARE(testenv::questions().size(), 1);
        // After the question the start goes on with empty settings, so neither the count of 2 nor
        // the name "Second" may show.
        QCOMPARE(program.store().categoryNames(), QStringList{"Category 0"});
        QCOMPARE(value("NbCat"), QStringLiteral("1"));
        // Removal concerns the settings. The category file stays on disk although no category
        // refers to it now.
        QVERIFY(QFileInfo::exists(file("Cat1.dat")));
        QVERIFY(program.Form_Unload());
    }

    void migration_data()
    {
        QTest::addColumn<bool>("cat0Exists");
        QTest::newRow("no Cat0.dat") << false;
        QTest::newRow("Cat0.dat already there") << true;
    }

    void migration()
    {
        QFETCH(bool, cat0Exists);
        const QByteArray old = categoryfile::encode({"abc"}, {""}).value();
        const QByteArray current = categoryfile::encode({"current"}, {"c"}).value();
        testenv::writeFile(file("quillboxd.dat"), old);
        if (cat0Exists)
            testenv::writeFile(file("Cat0.dat"), current);
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        // The old file becomes Cat0.dat byte for byte and disappears under its old name, but only
        // where there is no Cat0.dat yet. Otherwise the existing category is shown and the old
        // file stays in place.
        QCOMPARE(program.store().Liste(0).stringList(), QStringList{cat0Exists ? "current" : "abc"});
        QCOMPARE(QFileInfo::exists(file("quillboxd.dat")), cat0Exists);
        QCOMPARE(testenv::readFile(file("Cat0.dat")), cat0Exists ? current : old);
        QVERIFY(program.Form_Unload());
    }

    // A kill stopped the delete of category 1 of three after its first step:
    // start-up finishes it before the categories are read, and each one
    // left shows its own entries under its own name.
    void interruptedCategoryDeleteIsFinishedBeforeTheCategoriesShow()
    {
        // The first element spells out std::pair so that the type of the braced list can be
        // deduced, and the bare pairs take that type. In the state described, NbCat is already 2
        // and index 1 is empty, while C still has its name and file at index 2.
        for (const auto &[key, text] : {std::pair{"xPos", "0"}, {"NbCat", "2"}, {"Cat0", "A"}, {"Cat2", "C"},
                                        {"CurCat", "1"}, {"DeletingCat", "1"}, {"DeletingNbCat", "3"},
                                        {"DeletingStep", "2"}})
            setValue(key, text);
        testenv::writeFile(file("Cat0.dat"), categoryfile::encode({"a"}, {""}).value());
        testenv::writeFile(file("Cat2.dat"), categoryfile::encode({"c"}, {""}).value());
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QCOMPARE(program.store().categoryNames(), QStringList({"A", "C"}));
        QCOMPARE(program.store().CurCat(), 1);
        // CurCat stays 1, and C has moved from index 2 to 1. Finding its entry there shows that
        // the name and the file moved together.
        QCOMPARE(program.store().linkList().stringList(), QStringList{"c"});
        QVERIFY(!QFileInfo::exists(file("Cat2.dat")));
        QVERIFY(value("Cat2").isEmpty());
        // The mark has to be cleared, or the next start would again find a delete to finish.
        QVERIFY(value("DeletingStep").isEmpty());
        QVERIFY(program.Form_Unload());
    }

    void targetFullSizeFollowsItsPicture_data()
    {
        QTest::addColumn<QSize>("userPicture");
        QTest::addColumn<QSize>("picture");
        // A default QSize is not valid, which the test takes as a sign to write no user.bmp. The
        // program then uses its built-in picture.
        QTest::newRow("built-in") << QSize() << QSize(48, 50);
        QTest::newRow("user.bmp 100 x 40") << QSize(100, 40) << QSize(100, 40);
    }

    // The full size is the picture with the window's frame around it, and
    // the window starts at that size in the screen's top right corner.
    void targetFullSizeFollowsItsPicture()
    {
        QFETCH(QSize, userPicture);
        QFETCH(QSize, picture);
        if (userPicture.isValid()) {
            QImage image(userPicture, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(file("user.bmp"), "BMP"));
        }
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        TargetWindow &target = program.target();
        QTRY_VERIFY(target.isVisible());
        // The size of a frame can be asked for reliably only when the window is on the screen, so
        // the measuring waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QCOMPARE(target.size(), picture);
        const std::optional<QMargins> frame = platform::frameMargins(&target);
        QVERIFY(frame);
        // Picture and frame are added in pixels before the conversion. A picture 100 wide with a
        // frame of 1 on each side gives 102 * 15 = 1530 twips.
        QCOMPARE(target.TargetMaxWidth, platform::toTwips(picture.width() + frame->left() + frame->right()));
        QCOMPARE(target.TargetMaxHeight, platform::toTwips(picture.height() + frame->top() + frame->bottom()));
        const QRectF geometry = target.outerGeometry();
        QCOMPARE(geometry.size(), QSizeF(target.TargetMaxWidth, target.TargetMaxHeight));
        QCOMPARE(geometry.top(), 0.0);
        QCOMPARE(geometry.right(), platform::screenTwips().width());
        QVERIFY(program.Form_Unload());
    }

    void minimisedStateStartsWithoutMainWindow()
    {
        setValue("xPos", "1500");
        setValue("wState", "1");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QVERIFY(!program.mainWindow().isVisible());
        // Checked at once, without the QTRY_ wait of an ordinary start: there is no main window
        // whose appearance the target would have to wait for.
        QVERIFY(program.target().isVisible());
        QCOMPARE(program.currentContext().wState, 1);
        QVERIFY(program.Form_Unload());
        // A session in which the main window was not shown must not turn the stored 1 into another
        // state.
        QCOMPARE(value("wState"), QStringLiteral("1"));
    }

    // Making the tray icon may wait for the session bus and the display:
    // the main window is painted first. A main window that starts
    // minimised is not painted, and the icon is what brings it back.
    void trayIconComesAfterTheFirstFrame_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("iconAtOnce");
        QTest::newRow("normal") << "0" << false;
        QTest::newRow("maximised") << "2" << false;
        QTest::newRow("minimised") << "1" << true;
    }

    void trayIconComesAfterTheFirstFrame()
    {
        QFETCH(QString, state);
        QFETCH(bool, iconAtOnce);
        setValue("xPos", "1500");
        setValue("wState", state);
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        // No events have been processed since Form_Load returned, so a window still waiting for
        // its first paint cannot have led to an icon yet.
        QCOMPARE(program.trayIcon() != nullptr, iconAtOnce);
        if (!iconAtOnce) {
            QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));
            QTRY_VERIFY(program.trayIcon());
        }
        QVERIFY(program.Form_Unload());
    }

    void failedSaveAtQuitKeepsTheProgramRunning()
    {
        Program program;
        startWithUnsavableEntry(program, "precious");
        // No means not quitting without the save. The program must then be as usable as before,
        // with its window and the unsaved entry still there.
        testenv::answerQuestions(false);
        program.target().menus().mnuQuit->trigger();
        QVERIFY(!program.ended());
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(testenv::questions().size(), 1);
        QVERIFY(program.mainWindow().isVisible());
        QCOMPARE(program.store().Liste(0).stringList(), QStringList{"precious"});

        // With the folder out of the way the same action succeeds, so the refused quit left
        // nothing half shut down.
        QVERIFY(QDir(file("Cat0.dat")).removeRecursively());
        program.target().menus().mnuQuit->trigger();
        QVERIFY(program.ended());
        QCOMPARE(testenv::readFile(file("Cat0.dat")), categoryfile::encode({"precious"}, {"n"}).value());
    }

    void quitWithoutSavingWhenTheSaveKeepsFailing()
    {
        Program program;
        startWithUnsavableEntry(program, "lost on purpose");
        // Yes gives the entry up: the program ends although the folder still blocks Cat0.dat.
        testenv::answerQuestions(true);
        program.target().menus().mnuQuit->trigger();
        QCOMPARE(testenv::questions().size(), 1);
        QVERIFY(program.ended());
        QVERIFY(QFileInfo(file("Cat0.dat")).isDir());
        QCOMPARE(value("SoE"), QStringLiteral("1"));
    }

    // A logout may be cancelled: everything is saved, nothing is taken down.
    void sessionSaveKeepsQuillboxRunning()
    {
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        testenv::addRows(program.store(), {"l"}, {"n"});
        // Set directly, without moving the window, so that a stored xPos of 1234 can only come
        // from this field.
        program.mainWindow().MainLeft = 1234;
        program.saveForSession();
        QCOMPARE(testenv::readFile(file("Cat0.dat")), categoryfile::encode({"l"}, {"n"}).value());
        QVERIFY(!program.store().ListDirty());
        QCOMPARE(value("xPos"), QStringLiteral("1234"));
        QVERIFY(!program.ended());
        QVERIFY(program.mainWindow().isVisible());
        // The target waits for the main window to be seen, so it may still be due here. The save
        // must not cancel that.
        QTRY_VERIFY(program.target().isVisible());
    }

    void windowPlacedOffEveryScreenComesBack()
    {
        setValue("xPos", "-90000");
        setValue("yPos", "150000");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        const QRectF screen = platform::screenTwips();
        QVERIFY(screen.intersects(platform::outerGeometry(&program.mainWindow())));
        // Overlap alone could be a thin strip at the edge. This also asks for the top left corner
        // to be on the screen, so that the window can be reached.
        QVERIFY(screen.contains(QPointF(program.mainWindow().MainLeft, program.mainWindow().MainTop)));
        QVERIFY(program.Form_Unload());
    }

    void storedNoteHeightLeavesTheListItsMinimum_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("noteHeight");
        QTest::newRow("within the splitter's range") << "800" << 800;
        // The limit itself is already too much: 1199 stays, while 1200 and 100000 both come down
        // to 1199.
        QTest::newRow("the tallest the splitter leaves") << "1199" << 1199;
        QTest::newRow("the splitter's limit") << "1200" << 1199;
        QTest::newRow("far too tall") << "100000" << 1199;
    }

    void storedNoteHeightLeavesTheListItsMinimum()
    {
        QFETCH(QString, stored);
        QFETCH(int, noteHeight);
        // The main window at its minimum size.
        setValue("xPos", "1500");
        setValue("yPos", "1500");
        setValue("Width", "2730");
        setValue("Height", "2800");
        setValue("hNote", stored);
        {
            Program program;
            QCOMPARE(program.Form_Initialize(), Program::Start::Run);
            program.Form_Load();
            MainWindow &window = program.mainWindow();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.NoteHeight, noteHeight);
            const QRect categoryRow = window.ListCat->geometry();
            const QRect list = window.Liste0->geometry();
            QVERIFY(list.top() > categoryRow.bottom());
            // The other side of the same limit: at the smallest window size the list keeps at
            // least 220 twips, however tall a note was stored.
            QVERIFY2(platform::toTwips(list.height()) >= 220, qPrintable(QString::number(list.height())));
            QCOMPARE(window.Text1->geometry().top(), window.BarreSep->geometry().top() + platform::toPixels(50));
            // QRect::bottom() is top + height - 1, so the + 1 is what makes the splitter start
            // right below the list, with no gap and no overlap.
            QCOMPARE(window.BarreSep->geometry().top(), list.bottom() + 1);
            QVERIFY(program.Form_Unload());
        }
        // The corrected height is what gets saved, so a stored 100000 is replaced by 1199.
        QCOMPARE(value("hNote"), QString::number(noteHeight));
    }

    void favoritesOptionNeedsAFavoritesFolder_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("no Favorites folder") << false;
        QTest::newRow("~/Favorites") << true;
    }

    void favoritesOptionNeedsAFavoritesFolder()
    {
        QFETCH(bool, folder);
        const QString favorites = QDir::homePath() + "/Favorites";
        // Cleared first, so that the row alone decides whether the folder exists.
        QDir(favorites).removeRecursively();
        if (folder)
            QVERIFY(QDir().mkpath(favorites));
        setValue("xPos", "1500");
        setValue("Fav", "1");
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QAction *option = program.target().menus().mnuManageFavorites;
        MainWindow &window = program.mainWindow();
        // Asks for the pixmap at each call, because the click below can change it. Images in
        // different formats compare as unequal, so the expected one is converted to the format of
        // the one shown.
        const auto picture = [&window] { return window.imgFavorite->pixmap().toImage(); };
        const QImage on(":/resources/favorite_on.png");
        const QImage off(":/resources/favorite_off.png");
        QCOMPARE(option->isChecked(), folder);
        QCOMPARE(picture(), (folder ? on : off).convertToFormat(picture().format()));

        // With the folder, the click turns the option off. Without it, the click must not turn the
        // option on, so both rows expect the same result.
        QTest::mouseClick(window.imgFavorite, Qt::LeftButton);
        QCOMPARE(option->isChecked(), false);
        QCOMPARE(picture(), off.convertToFormat(picture().format()));
        QVERIFY(program.Form_Unload());
        QDir(favorites).removeRecursively();
    }

    void dirtyCategoryIsSavedAtShutDown()
    {
        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        testenv::addRows(program.store(), {"l"}, {"n"});
        // Nothing in the test saves the rows first, so the bytes found in the file must come from
        // the quit itself.
        program.target().menus().mnuQuit->trigger();
        QVERIFY(program.ended());
        QCOMPARE(testenv::readFile(file("Cat0.dat")), categoryfile::encode({"l"}, {"n"}).value());
    }
};

// Makes a main() that creates the application object the widgets need. The moc output is included
// below it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
