/*
 * Tests the text search over link rows kept in categories, from SearchEngine's matching and
 * stepping up to the frmSearch dialog and the command that opens it. Most tests write real
 * category files through openStore, start a search and read the outcome from the store's own
 * selection with verifyShown, since a hit is delivered by selecting its category and row.
 * Messages, beeps and reports tell how a step ended. The fixture's store is rebuilt by openStore
 * and dropped after each test, and newSearch comes before FindNext because the engine keeps its
 * start position and count between steps.
 */
#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "desktopenv.h"
#include "editing/search.h"
#include "editing/searchdialog.h"
#include "mainwindow/mainwindow.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets the enum be a column of the data tables, whose values pass through Qt's meta-type system.
Q_DECLARE_METATYPE(SearchIn)

// Where the searched rows are: in the shown category as loaded from its
// file, in it after changes not saved yet, or in a category not shown.
enum class Place { ShownAsLoaded, ShownUnsaved, NotShown };
Q_DECLARE_METATYPE(Place)

namespace {

struct Row
{
    QString link;
    QString note;
};
using Category = QList<Row>;

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<Settings> m_settings;
    // Declared after the settings it is constructed with, so that it is destroyed before them.
    std::unique_ptr<LinkStore> m_store;

    // A store over real category files, showing category shown at row row.
    LinkStore &openStore(const QList<Category> &categories, int shown = 0, int row = 0)
    {
        // The old store goes first, because the next line destroys the settings it was constructed
        // with.
        m_store.reset();
        m_settings = std::make_unique<Settings>();
        m_store = std::make_unique<LinkStore>(testenv::dataFolder(), *m_settings);
        testenv::watch(*m_store);
        QStringList names;
        // The position in the list is the category's number, in its file name as well as in its
        // title.
        for (int n = 0; n < categories.size(); ++n) {
            QStringList links;
            QStringList notes;
            for (const Row &entry : categories[n]) {
                links.append(entry.link);
                notes.append(entry.note);
            }
            // value() needs an encoding that succeeded, so rows passed in here must be ones a
            // category file can hold; a test wanting others adds them later with testenv::addRows.
            // The files are written before the categories are opened, so that the shown one is
            // loaded from its file.
            testenv::writeFile(m_store->categoryFile(n), categoryfile::encode(links, notes).value());
            names.append(QString("Category %1").arg(n));
        }
        testenv::openCategories(*m_store, *m_settings, names, shown);
        // The row is selected last, as it refers to the category opened just before.
        m_store->selectRow(row);
        return *m_store;
    }

    // Where the store shows the search's last step.
    void verifyShown(int category, int row)
    {
        QCOMPARE(m_store->CurCat(), category);
        QCOMPARE(m_store->selectedRow(), row);
        // Also catches a selection that moved while the displayed note stayed behind. A failing
        // QCOMPARE returns from this helper alone: the calling test is marked as failed but runs
        // on.
        QCOMPARE(m_store->shownNote(), m_store->note(row));
    }

    // Looks a control up by its object name and type, at any depth below the parent. A missing one
    // ends the whole run through qFatal, so callers use the pointer without checking it.
    template<typename T>
    static T *child(QWidget &parent, const char *name)
    {
        T *widget = parent.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

private Q_SLOTS:
    void init() { testenv::reset(); }
    // Runs after each data row too, also after a failure. The settings stay until the next
    // openStore replaces them.
    void cleanup() { m_store.reset(); }

    void matching_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<SearchIn>("where");
        QTest::addColumn<bool>("found");
        QTest::newRow("capitals find small letters in a link")
            << "http://recipes.example/" << "" << "RECIPES" << SearchIn::Both << true;
        QTest::newRow("small letters find capitals in a note")
            << "x" << "My BANK account" << "bank" << SearchIn::Both << true;
        QTest::newRow("accented letters ignore case too")
            << "x" << "\u00c9T\u00c9 2024" << "\u00e9t\u00e9" << SearchIn::Note << true;
        // The link holds the text and the note does not, so a hit would show that the choice of
        // field was ignored.
        QTest::newRow("In Note passes over a link-only match")
            << "http://bank.example/" << "money" << "bank" << SearchIn::Note << false;
        QTest::newRow("In Link passes over a note-only match")
            << "http://example.com/" << "bank" << "bank" << SearchIn::Link << false;
        QTest::newRow("In Link finds the link") << "http://bank.example/" << "" << "bank" << SearchIn::Link << true;
        QTest::newRow("In Note finds the note") << "x" << "my bank" << "bank" << SearchIn::Note << true;
        // The searched text ends in a blank and the link does not; trimming it would turn this
        // into a hit.
        QTest::newRow("blanks take part") << "a bank" << "" << "bank " << SearchIn::Both << false;
        // The empty text is looked for In Note because row 0 has an empty note. With In Link or
        // Both, its link "zzz" would match first and the hit would be row 0.
        QTest::newRow("empty text is in a non-empty note") << "x" << "n" << "" << SearchIn::Note << true;
        QTest::newRow("empty text is not in an empty note") << "x" << "" << "" << SearchIn::Note << false;
        QTest::newRow("at the very start") << "x" << "Bank holiday" << "bANK" << SearchIn::Note << true;
        QTest::newRow("at the very end") << "http://example.com/BANK" << "" << "bank" << SearchIn::Link << true;
        // From index 0 six letters agree and the seventh is "b" instead of "k"; the match begins
        // at index 3, inside the part already compared. Going on after the mismatch instead of
        // from the next start would miss it.
        QTest::newRow("after a false start that overlaps it")
            << "x" << "banbanbank" << "BANBANK" << SearchIn::Note << true;
        QTest::newRow("each letter present but never in a row")
            << "x" << "b-a-n-k knab" << "bank" << SearchIn::Note << false;
        QTest::newRow("longer than the text") << "x" << "ban" << "bank" << SearchIn::Note << false;
        QTest::newRow("signs and digits as they are") << "x" << "ID=42~X;" << "id=42~x" << SearchIn::Note << true;
        QTest::newRow("a plain letter finds its capital in an accented text")
            << "x" << "Caf\u00e9 BANK" << "bank" << SearchIn::Note << true;
        QTest::newRow("a plain text does not hold accented letters")
            << "x" << "ete" << "\u00e9t\u00e9" << SearchIn::Note << false;
        // U+212A folds to "k", so a searched text beyond ASCII can match a plain one. The search
        // cannot rule out plain rows just because the searched text has such a character.
        QTest::newRow("the Kelvin sign is a capital k") << "x" << "Key ring" << "\u212aEY" << SearchIn::Note << true;
        // U+017F folds to "s" in the same way, here against a capital in the row.
        QTest::newRow("the long s is an s") << "x" << "SUN" << "\u017fun" << SearchIn::Note << true;
    }

    void matching()
    {
        QFETCH(QString, link);
        QFETCH(QString, note);
        QFETCH(QString, searched);
        QFETCH(SearchIn, where);
        QFETCH(bool, found);
        // Row 0 never matches, so a hit can only be row 1.
        LinkStore &store = openStore({{{"zzz", ""}, {link, note}}});
        SearchEngine search(store);
        // The last argument chooses between all categories (true) and the shown one (false). With
        // a single category here, it does not affect which rows are searched.
        search.newSearch(searched, where, true);
        if (found) {
            verifyShown(0, 1);
            QCOMPARE(search.wasFound(), "Occurrence #1 found");
            QVERIFY(search.nextEnabled());
            QCOMPARE(testenv::beeps(), 0);
        } else {
            QCOMPARE(search.wasFound(), "Text not found!");
            // A search without a hit beeps once; a hit is silent.
            QCOMPARE(testenv::beeps(), 1);
        }
    }

    // Beyond ASCII, as QStringMatcher ignores letter case in the decoded
    // text, and only what a row's link or note holds, wherever the rows are.
    void matchingBeyondAscii_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<SearchIn>("where");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Place>("place");
        // Adds each case three times, once for each place the rows can be in, with the same
        // expected outcome: where the rows are kept must not change what matches.
        const auto add = [](const char *name, const QString &link, const QString &note, const QString &searched,
                            SearchIn where, bool found) {
            const std::pair<const char *, Place> places[] = {
                {"shown as loaded", Place::ShownAsLoaded},
                {"shown unsaved", Place::ShownUnsaved},
                {"not shown", Place::NotShown},
            };
            for (const auto &[placeName, place] : places)
                QTest::addRow("%s, %s", name, placeName) << link << note << searched << where << found << place;
        };
        add("accented capitals find small letters in a link", "http://caf\u00e9-cr\u00e8me.example/", "",
            "CAF\u00c9-CR\u00c8ME", SearchIn::Link, true);
        add("accented small letters find capitals in a note", "x", "\u00c0 LA FA\u00c7ON \u00d1",
            "\u00e0 la fa\u00e7on \u00f1", SearchIn::Note, true);
        add("an accented letter is no plain one", "x", "cafe", "caf\u00e9", SearchIn::Both, false);
        // These pairs lie at uneven distances: in Windows-1252 the first three are 0x10 apart
        // (0x8A and 0x9A for S caron), while Y diaeresis is 0x9F and its small letter 0xFF. One
        // fixed offset for letter case would not find them.
        add("S caron, OE, Z caron and Y diaeresis", "\u0160KODA \u0152UVRE \u017d\u0178", "",
            "\u0161koda \u0153uvre \u017e\u00ff", SearchIn::Both, true);
        // In Windows-1252 these are 0x9F and 0xBF, 0x20 apart just as "A" and "a" are, yet they
        // are no pair of letters.
        add("y diaeresis is no inverted question mark", "\u00bf", "", "\u0178", SearchIn::Both, false);
        // 81, 8D, 8F, 90 and 9D have no character assigned in Windows-1252. They have to come back
        // from the file as the control characters they went in as, with the letters around them
        // still ignoring case.
        add("the five undefined bytes", "a\u0081\u008d\u008f\u0090\u009db", "",
            "A\u0081\u008d\u008f\u0090\u009dB", SearchIn::Link, true);
        // The euro sign is byte 0x80 in Windows-1252, but the decoded text holds U+20AC, so
        // searching for U+0080 must not find it.
        add("control 80 is no euro", "10 \u20ac", "", "\u0080", SearchIn::Both, false);
        add("euro, quotes and dashes", "x", "\u201cSale\u201d \u2013 \u2018now\u2019 \u2014 10 \u20ac",
            "\u201d \u2013 \u2018NOW\u2019 \u2014 10 \u20ac", SearchIn::Note, true);
        add("an en dash is no em dash", "x", "1\u20142", "1\u20132", SearchIn::Note, false);
        // The micro sign U+00B5 folds to the Greek mu U+03BC. Windows-1252 has no Greek mu, so a
        // searched text can match although no byte of that code page stands for one of its
        // characters.
        add("the micro sign is a Greek mu", "x", "5 \u00b5m", "\u03bcM", SearchIn::Note, true);
        add("a Greek capital mu finds the micro sign", "5 \u00b5m", "", "\u039c", SearchIn::Link, true);
        add("empty text in an accented note", "x", "\u00e9", "", SearchIn::Note, true);
        add("empty text not in an empty note", "\u00e9", "", "", SearchIn::Note, false);
        // Bytes of the file that are in no row: an item's tag and length.
        add("across a link and its note", "ab", "cd", QStringLiteral(u"b\u0008\u0000\u0002\u0000c"), SearchIn::Both,
            false);
        // The link is 0x41 = 65 characters long, and 0x41 is also the code of "A". A search over
        // the file's raw bytes would find "a" in the length.
        add("a length that reads as a letter", QString(0x41, u'x'), "", "a", SearchIn::Both, false);
        // This row is tried with each of the three field choices in turn; the text is in the note,
        // so In Link is the one that must miss.
        add("In Link passes over an accented note", "x", "\u20acuro", "\u20acURO", SearchIn::Link, false);
        add("In Note finds it", "x", "\u20acuro", "\u20acURO", SearchIn::Note, true);
        add("Both finds it", "x", "\u20acuro", "\u20acURO", SearchIn::Both, true);
        add("In Note passes over an accented link", "\u00e9t\u00e9", "x", "\u00c9T\u00c9", SearchIn::Note, false);
    }

    void matchingBeyondAscii()
    {
        QFETCH(QString, link);
        QFETCH(QString, note);
        QFETCH(QString, searched);
        QFETCH(SearchIn, where);
        QFETCH(bool, found);
        QFETCH(Place, place);
        // Row 0 holds nothing searched here, so a hit can only be row 1.
        const Row miss = {"zzz", ""};
        int category = 0;
        if (place == Place::ShownAsLoaded) {
            openStore({{miss, {link, note}}});
        } else if (place == Place::ShownUnsaved) {
            // The category starts empty and gets both rows afterwards. The dirty flag shows that
            // they are not in the file yet, so a hit has to come from the rows in memory.
            testenv::addRows(openStore({{}}), {miss.link, link}, {miss.note, note});
            QVERIFY(m_store->ListDirty());
        } else {
            // Category 0 is the shown one and holds just the row that never matches, so the hit
            // has to come from category 1.
            openStore({{miss}, {miss, {link, note}}});
            category = 1;
        }
        SearchEngine search(*m_store);
        search.newSearch(searched, where, true);
        // Next is enabled exactly when there was a hit. Without one the store must still be at
        // category 0, row 0, where openStore put it.
        QCOMPARE(search.nextEnabled(), found);
        if (found)
            verifyShown(category, 1);
        else
            verifyShown(0, 0);
    }

    // The search reads the other categories' files: only the category of
    // the occurrence is switched to, and none when nothing is found.
    void onlyTheOccurrencesCategoryIsShown()
    {
        const Category plain = {{"a", "1"}, {"b", "2"}};
        LinkStore &store = openStore({plain, plain, {{"c", "3"}, {"d", "a hit"}}, plain}, 1, 1);
        // Created after openStore, so that it records the switches made by the search and not
        // those of the setup.
        QSignalSpy switched(&store, &LinkStore::categorySelected);
        SearchEngine search(store);
        search.newSearch("HIT", SearchIn::Both, true);
        verifyShown(2, 1);
        QVERIFY(!switched.isEmpty());
        // The signal may come more than once for one switch; what matters is that no other
        // category is ever named.
        for (const QList<QVariant> &category : switched)
            QCOMPARE(category.at(0).toInt(), 2);
        switched.clear();

        // Category 3 is still to be searched and holds no match. The step therefore ends on the
        // occurrence already shown, without a switch.
        search.FindNext("hit", SearchIn::Both);
        QVERIFY(search.lastOccurrenceShown());
        verifyShown(2, 1);
        QVERIFY(switched.isEmpty());
    }

    // A category whose file was not read whole holds for the search what it
    // shows; one whose file cannot be read holds nothing. Neither is
    // reported on the way: neither is shown.
    void damagedAndUnreadableCategoriesOnTheWay()
    {
        LinkStore &store = openStore({{{"a", "1"}}, {{"x", "nothing"}, {"y", "z"}}, {}, {{"w", "hit"}}});
        // A new top row whose note, holding the text, is cut short.
        QByteArray damaged = testenv::readFile(store.categoryFile(1));
        // The record is encoded whole and then loses its last byte, so the note no longer reads
        // "hit". If the search took it as whole, it would stop in category 1 instead of 3.
        damaged.append(categoryfile::encodeRecord("tail", "hit").value().chopped(1));
        testenv::writeFile(store.categoryFile(1), damaged);
        QFile::remove(store.categoryFile(2));
        // A folder now has the file's name: the path exists but cannot be read as a file. The file
        // has to be removed first, or mkpath would fail.
        QVERIFY(QDir().mkpath(store.categoryFile(2)));
        SearchEngine search(store);
        search.newSearch("hit", SearchIn::Note, true);
        verifyShown(3, 0);
        QVERIFY(testenv::reports().isEmpty());

        search.newSearch("NOTHING", SearchIn::Note, true);
        // "nothing" was written as row 0 and is row 1 now, below the damaged record that became
        // the top row.
        verifyShown(1, 1);
        QCOMPARE(store.link(0), "tail");
        // Shown now, the damage is told, as the category switch tells it.
        QCOMPARE(testenv::reports().size(), 1);
    }

    // As the category switch did when the search went through every
    // category: a step that goes past the shown category saves it first.
    void aStepPastUnsavedChangesSavesThem()
    {
        LinkStore &store = openStore({{}, {{"b", "2"}}});
        testenv::addRows(store, {"new"}, {"unsaved"});
        SearchEngine search(store);
        search.newSearch("absent", SearchIn::Both, true);
        QCOMPARE(search.wasFound(), "Text not found!");
        QVERIFY(!store.ListDirty());
        // Comparing the file's bytes shows that the rows were really written, not just that the
        // dirty flag was cleared.
        QCOMPARE(testenv::readFile(store.categoryFile(0)), categoryfile::encode({"new"}, {"unsaved"}).value());
        verifyShown(0, 0);
    }

    // If saving fails, the step ends before the next category, although row 0 of category 1
    // matches. The failure is reported once, and there is neither a beep nor an occurrence
    // counted; the unsaved row stays in the store.
    void aStepThatCannotSaveTheShownCategoryStops()
    {
        LinkStore &store = openStore({{}, {{"hit", "2"}}});
        // A note no category file can hold.
        testenv::addRows(store, {"new"}, {"\u4e2d"});
        SearchEngine search(store);
        search.newSearch("hit", SearchIn::Both, true);
        QCOMPARE(testenv::reports().size(), 1);
        QCOMPARE(testenv::beeps(), 0);
        QCOMPARE(search.OccurrenceCount, 0);
        QVERIFY(store.ListDirty());
        verifyShown(0, 0);
    }

    // Once a step has gone past the category it began in, the next one
    // starts at that category's top again.
    void aStepPastTheCategoryRestartsItsRows()
    {
        LinkStore &store = openStore({{{"hit", "1"}, {"x", "2"}}, {{"y", "3"}}});
        SearchEngine search(store);
        search.newSearch("hit", SearchIn::Both, true);
        verifyShown(0, 0);
        // The engine keeps the row after the hit as the place where the next step begins.
        QCOMPARE(search.StartRow, 1);
        search.FindNext("hit", SearchIn::Both);
        QVERIFY(search.lastOccurrenceShown());
        // The second step began at row 1 of category 0, found nothing there or in category 1, and
        // left its start at row 0 of category 0. The third step therefore finds the first hit
        // again and counts it as the second.
        QCOMPARE(search.StartCat, 0);
        QCOMPARE(search.StartRow, 0);
        search.FindNext("hit", SearchIn::Both);
        verifyShown(0, 0);
        QCOMPARE(search.wasFound(), "Occurrence #2 found");
    }

    // Searching one category starts at its top, not at the selected row 3, and does not leave it.
    // The categories on both sides hold the same hits, so straying would show in the category
    // number.
    void oneCategoryEndsOnItsLastOccurrence()
    {
        const Category hits = {{"hit", "a"}, {"x", "b"}, {"y", "HIT"}, {"z", "c"}};
        LinkStore &store = openStore({hits, hits, hits}, 1, 3);
        SearchEngine search(store);
        search.newSearch("hit", SearchIn::Both, false);
        verifyShown(1, 0);
        search.FindNext("hit", SearchIn::Both);
        verifyShown(1, 2);
        QCOMPARE(search.wasFound(), "Occurrence #2 found");
        QCOMPARE(testenv::beeps(), 0);

        // Rows 0 and 2 are used up. This step beeps but keeps the selection and the count, and
        // marks the hit shown as the last one.
        search.FindNext("hit", SearchIn::Both);
        QCOMPARE(testenv::beeps(), 1);
        verifyShown(1, 2);
        QVERIFY(search.lastOccurrenceShown());
        QCOMPARE(search.wasFound(), "Occurrence #2 found");
        QVERIFY(!search.nextEnabled());
    }

    // The store shows category 3, row 1, yet the first hit is in category 0: searching all
    // categories begins at the first one. The hits come in the order (0,0), (2,0), (2,2), (3,0),
    // (3,2).
    void allCategoriesGoOnInTheNextCategory()
    {
        LinkStore &store = openStore({{{"hit first", "1"}, {"x", "2"}, {"y", "3"}},
                                      {},
                                      {{"HIT", "4"}, {"b", "5"}, {"http://hit.example/", "6"}},
                                      {{"c", "a Hit"}, {"d", "7"}, {"e", "hit again"}},
                                      {}},
                                     3, 1);
        SearchEngine search(store);
        search.newSearch("hit", SearchIn::Both, true);
        verifyShown(0, 0);
        // The rest of category 0 holds nothing; category 2 is searched from
        // its first row, past the empty category 1.
        search.FindNext("hit", SearchIn::Both);
        verifyShown(2, 0);
        search.FindNext("hit", SearchIn::Both);
        verifyShown(2, 2);
        // A hit on the last row goes on at row 0 of the next category.
        QCOMPARE(search.StartCat, 3);
        QCOMPARE(search.StartRow, 0);

        search.FindNext("hit", SearchIn::Both);
        verifyShown(3, 0);
        search.FindNext("hit", SearchIn::Both);
        verifyShown(3, 2);
        QCOMPARE(search.wasFound(), "Occurrence #5 found");
        QVERIFY(search.nextEnabled());
        QCOMPARE(testenv::beeps(), 0);

        // Only the empty last category is left: the search ends, no wrap.
        search.FindNext("hit", SearchIn::Both);
        QCOMPARE(testenv::beeps(), 1);
        verifyShown(3, 2);
        QVERIFY(search.lastOccurrenceShown());
        QVERIFY(!search.nextEnabled());
        // Asking again at the end beeps again and moves nothing; the search does not begin anew at
        // category 0.
        search.FindNext("hit", SearchIn::Both);
        QCOMPARE(testenv::beeps(), 2);
        verifyShown(3, 2);
    }

    // With no hit at all, the category and row shown before are kept. There is no last occurrence
    // to mark either, unlike when a later step runs out.
    void nothingAnywhereReturnsToWhereItBegan()
    {
        LinkStore &store = openStore({{{"a", "1"}}, {{"b", "2"}, {"c", "3"}, {"d", "4"}}, {{"e", "5"}}}, 1, 2);
        SearchEngine search(store);
        search.newSearch("absent", SearchIn::Both, true);
        QCOMPARE(testenv::beeps(), 1);
        QCOMPARE(search.wasFound(), "Text not found!");
        QVERIFY(!search.lastOccurrenceShown());
        QVERIFY(!search.nextEnabled());
        verifyShown(1, 2);
        QCOMPARE(store.link(2), "d");
    }

    // Each axis is decided by itself. The owner goes before the dialog if dialog start + 500 -
    // owner size is above 0, else after it at dialog end - 500 if it then ends short of the
    // screen's edge, else in the middle. In the first row this gives left 6000 + 500 - 4470 = 2030
    // and top 6000 + 500 - 3495 = 3005.
    void placement_data()
    {
        QTest::addColumn<QRectF>("dialog");
        QTest::addColumn<QSizeF>("owner");
        QTest::addColumn<QPointF>("topLeft");
        const QSizeF owner(4470, 3495);
        // Screen 12000 x 9000.
        QTest::newRow("above and left, overlapping 500")
            << QRectF(6000, 6000, 4305, 2640) << owner << QPointF(6000 + 500 - 4470, 6000 + 500 - 3495);
        QTest::newRow("below and right when there is no room before")
            << QRectF(0, 0, 4305, 2640) << owner << QPointF(4305 - 500, 2640 - 500);
        // 3970 + 500 - 4470 and 2995 + 500 - 3495 are both exactly 0, which does not count as
        // room. The other side fits, ending at 11940 and 8630.
        QTest::newRow("exactly at the edge is no room above")
            << QRectF(3970, 2995, 4000, 2640) << owner << QPointF(3970 + 4000 - 500, 2995 + 2640 - 500);
        QTest::newRow("centred when it fits on neither side")
            << QRectF(0, 1000, 12000, 7000) << owner << QPointF((12000 - 4470) / 2.0, (9000 - 3495) / 2.0);
        // Below, the owner would end at 6005 - 500 + 3495 = 9000, exactly the screen height, so
        // its top is centred. To the right it ends at 11275 and fits.
        QTest::newRow("reaching the screen's edge below is no fit")
            << QRectF(3000, 0, 4305, 6005) << owner << QPointF(3000 + 4305 - 500, (9000 - 3495) / 2.0);
        // To the right, the owner would end at 8030 - 500 + 4470 = 12000, the full width, so it is
        // centred across; above there is room, with the top at 2005.
        QTest::newRow("reaching the screen's edge right is no fit")
            << QRectF(0, 5000, 8030, 2640) << owner << QPointF((12000 - 4470) / 2.0, 5000 + 500 - 3495);
    }

    void placement()
    {
        QFETCH(QRectF, dialog);
        QFETCH(QSizeF, owner);
        QFETCH(QPointF, topLeft);
        QCOMPARE(PlaceOwnerBesideDialog(dialog, owner, QSizeF(12000, 9000)), topLeft);
    }

    void dialogStartsAsDesigned()
    {
        LinkStore &store = openStore({{{"a", "b"}}});
        MainWindow main(store);
        frmSearch dialog(store, main);
        QCOMPARE(dialog.windowTitle(), "Search");
        QCOMPARE(dialog.objectName(), "frmSearch");
        QCOMPARE(dialog.size(), QSize(platform::toPixels(4305), platform::toPixels(2640)));
        QCOMPARE(child<QLabel>(dialog, "Label1")->text(), "Search criteria:");
        QCOMPARE(child<QLineEdit>(dialog, "tbCriteria")->text(), "");
        const QStringList options = {"In &Link", "In &Note", "&Both"};
        for (int i = 0; i < 3; ++i) {
            // The Latin-1 copy is a temporary that lives until the end of the full statement, long
            // enough for the lookup by name.
            auto *option = child<QRadioButton>(dialog, QString("Option(%1)").arg(i).toLatin1().constData());
            QCOMPARE(option->text(), options[i]);
            QCOMPARE(option->isChecked(), i == 2);
        }
        auto *check = child<QCheckBox>(dialog, "Check1");
        QCOMPARE(check->text(), "Browse &All categories");
        QVERIFY(check->isChecked());
        auto *next = child<QPushButton>(dialog, "btnNext");
        QCOMPARE(next->text(), "N&ext");
        QVERIFY(!next->isEnabled());
        auto *last = child<QLabel>(dialog, "lblLastOccurrence");
        QCOMPARE(last->text(), "and this is the last one");
        // The dialog is not shown in this test, so isVisible() would be false for any of its
        // controls. isHidden() tells whether the label itself is hidden.
        QVERIFY(last->isHidden());
        QCOMPARE(child<QLabel>(dialog, "lblWasFound")->text(), "");
        auto *search = child<QPushButton>(dialog, "btnSearch");
        QCOMPARE(search->text(), "New &Search");
        // Disabled because the search text is still empty.
        QVERIFY(!search->isEnabled());
        QVERIFY(search->isDefault());
        auto *cancel = child<QPushButton>(dialog, "btnCancel");
        QCOMPARE(cancel->text(), "&Cancel");
        QVERIFY(cancel->isEnabled());
        QCOMPARE(dialog.engine().StartCat, 0);
        QCOMPARE(dialog.engine().LastCat, 0);
        QCOMPARE(dialog.engine().StartRow, 0);
    }

    // Next searches for the text as it stands when pressed, not for the one the search began with.
    // With "ABC" kept, the second step would find nothing; with the empty text it finds "xyz" in
    // row 2.
    void emptyTextAfterASearchDisablesOnlyNewSearch()
    {
        LinkStore &store = openStore({{{"abc", "1"}, {"", "empty link"}, {"xyz", "2"}}});
        MainWindow main(store);
        frmSearch dialog(store, main);
        auto *criteria = child<QLineEdit>(dialog, "tbCriteria");
        auto *search = child<QPushButton>(dialog, "btnSearch");
        auto *next = child<QPushButton>(dialog, "btnNext");
        child<QRadioButton>(dialog, "Option(0)")->click();

        criteria->setText("ABC");
        QVERIFY(search->isEnabled());
        search->click();
        verifyShown(0, 0);
        QVERIFY(next->isEnabled());

        criteria->clear();
        QVERIFY(!search->isEnabled());
        QVERIFY(next->isEnabled());
        // In Link: the empty link of row 1 does not hold even the empty text.
        next->click();
        verifyShown(0, 2);
        QCOMPARE(child<QLabel>(dialog, "lblWasFound")->text(), "Occurrence #2 found");
    }

    void tickingAllCategoriesRestartsTheRangeButNotTheCount()
    {
        LinkStore &store = openStore({{{"hit", "1"}, {"x", "2"}}, {{"hit", "3"}, {"hit", "4"}}}, 1, 0);
        MainWindow main(store);
        frmSearch dialog(store, main);
        auto *check = child<QCheckBox>(dialog, "Check1");
        auto *next = child<QPushButton>(dialog, "btnNext");
        auto *wasFound = child<QLabel>(dialog, "lblWasFound");
        // The box starts ticked, so this click limits the search to the shown category 1.
        check->click();
        child<QLineEdit>(dialog, "tbCriteria")->setText("hit");
        child<QPushButton>(dialog, "btnSearch")->click();
        verifyShown(1, 0);

        // Ticking the box again neither moves the selection nor clears the message. It puts the
        // start back to the first category, so Next finds row 0 of category 0 and counts it as the
        // second.
        check->click();
        QVERIFY(check->isChecked());
        QCOMPARE(wasFound->text(), "Occurrence #1 found");
        QVERIFY(next->isEnabled());
        verifyShown(1, 0);
        next->click();
        verifyShown(0, 0);
        QCOMPARE(wasFound->text(), "Occurrence #2 found");
    }

    void lastOccurrenceShowsUnderTheCount()
    {
        LinkStore &store = openStore({{{"hit", "1"}}});
        MainWindow main(store);
        frmSearch dialog(store, main);
        child<QLineEdit>(dialog, "tbCriteria")->setText("hit");
        child<QPushButton>(dialog, "btnSearch")->click();
        auto *last = child<QLabel>(dialog, "lblLastOccurrence");
        QVERIFY(last->isHidden());
        // The only row is already used up, so this step finds nothing: the label appears and the
        // count stays at one.
        child<QPushButton>(dialog, "btnNext")->click();
        QVERIFY(!last->isHidden());
        QCOMPARE(child<QLabel>(dialog, "lblWasFound")->text(), "Occurrence #1 found");
        QVERIFY(!child<QPushButton>(dialog, "btnNext")->isEnabled());

        // A new search hides it again and counts from one.
        child<QPushButton>(dialog, "btnSearch")->click();
        QVERIFY(last->isHidden());
        QCOMPARE(child<QLabel>(dialog, "lblWasFound")->text(), "Occurrence #1 found");
    }

    void enterRunsNewSearchAndEscapeCloses()
    {
        LinkStore &store = openStore({{{"a", "1"}, {"hit", "2"}}});
        MainWindow main(store);
        frmSearch dialog(store, main);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *criteria = child<QLineEdit>(dialog, "tbCriteria");
        QTest::keyClicks(criteria, "HIT");
        // The line edit has the focus, and Return reaches the dialog's default button, New Search.
        QTest::keyClick(criteria, Qt::Key_Return);
        verifyShown(0, 1);
        QCOMPARE(child<QLabel>(dialog, "lblWasFound")->text(), "Occurrence #1 found");
        QTest::keyClick(criteria, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Closing the dialog leaves the found row selected.
        verifyShown(0, 1);
    }

    void openingPlacesTheMainWindowBesideTheFramedDialog()
    {
        LinkStore &store = openStore({{{"a", "1"}}});
        MainWindow main(store);
        // Starts the window away from its expected place, so that the checks below show it was
        // moved.
        platform::moveOuter(&main, 6000, 4000);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        frmSearch dialog(store, main);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRectF d = platform::outerGeometry(&dialog);
        const QRectF o = platform::outerGeometry(&main);
        const QRectF free = platform::availableTwips();
        // Positions are set in whole pixels, so comparisons in twips allow for one pixel.
        const double pixel = platform::toTwips(1);
        QVERIFY2(qAbs(d.left() - free.left()) < pixel && qAbs(d.top() - free.top()) < pixel,
                 qPrintable(QStringLiteral("dialog at %1, %2").arg(d.left()).arg(d.top())));
        // The dialog sits in the top-left corner: no room above or to the left.
        QVERIFY(o.height() > d.top() + 500);
        QVERIFY(o.width() > d.left() + 500);
        // Below and to the right of the dialog, overlapping its frame by 500 twips.
        QVERIFY(qAbs(o.top() - (d.bottom() - 500)) <= pixel);
        QVERIFY(qAbs(o.left() - (d.right() - 500)) <= pixel);
    }

    void aMaximisedMainWindowStaysWhereItIs()
    {
        LinkStore &store = openStore({{{"a", "1"}}});
        MainWindow main(store);
        platform::moveOuter(&main, 6000, 4000);
        main.setWindowState(Qt::WindowMaximized);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Taken before the dialog exists, so that a move on opening it would show.
        const QPoint before = main.pos();
        frmSearch dialog(store, main);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(main.pos(), before);
        // state() is 2 for a maximised window, as it is 1 for a minimised and 0 for a normal one
        // in the test below.
        QCOMPARE(main.state(), 2);
    }

    void searchCommandRestoresTheMainWindowAndRunsTheDialogModally()
    {
        LinkStore &store = openStore({{{"a", "1"}}});
        MainWindow main(store);
        main.show();
        main.setWindowState(Qt::WindowMinimized);
        QCOMPARE(main.state(), 1);
        SearchCommand command(store, main);

        QString opened;
        // No window state has this value, so it would remain if the dialog had never been seen
        // open.
        int stateWhileOpen = -1;
        QTimer closer;
        // The command does not return while its modal dialog is open, so the dialog has to be
        // looked at and closed from a timer running in its event loop. Ticks that come before a
        // modal dialog is active do nothing.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = modal->objectName();
                stateWhileOpen = main.state();
                modal->reject();
            }
        });
        closer.start(10);
        command.mnuSearch_Click();
        closer.stop();

        QCOMPARE(opened, "frmSearch");
        QCOMPARE(stateWhileOpen, 0);
        // The command must not leave the dialog behind as a child of the main window.
        QVERIFY(main.findChild<frmSearch *>() == nullptr);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
