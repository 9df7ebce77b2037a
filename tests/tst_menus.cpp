/*
 * Builds a real TargetWindow in nearly every step and compares its menus with what users should
 * see: the names, captions and order of the entries, the drawing of one separator, and the check
 * marks. The _data methods fill tables whose rows feed the test of the same name, one window per
 * row. Menus and actions are reached by object name through findChild or as members of
 * target.menus(), so both the names and the members are part of what is pinned down. The last test
 * also ties the marks to an Options object, first from option to mark and then from a click back
 * to the option.
 */
#include "store/options.h"
#include "target/menus.h"
#include "target/targetwindow.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

using Items = QList<QPair<QString, QString>>;
// The macro takes a single argument, so the comma inside QPair<QString, QString> has to stay
// hidden behind the alias.
Q_DECLARE_METATYPE(Items)

namespace {
// Stands in the caption column for a separator. structure() then asks isSeparator() instead of
// comparing texts, so no ordinary entry can be expected to read "-".
const QString sep = QStringLiteral("-");
}

class TestMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    // Each row holds a menu's object name, its title and its entries from top to bottom. The order
    // is compared too, so moving an entry in a menu means moving it here.
    void structure_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Items>("items");
        QTest::newRow("Menu") << "Menu" << "Menu"
                              << Items{{"mnuManualAdd", "Add a new &Link"},
                                       {"mnuSearch", "Sea&rch"},
                                       {"sep1", sep},
                                       {"mnuSave", "&Save Data"},
                                       {"mnuExport", "&Export to Html"},
                                       {"mnuImport", "&Import from Html..."},
                                       {"mnuDataFolder", "&Data Folder..."},
                                       {"mnuRestore", "Restore from &Backup..."},
                                       {"sep2", sep},
                                       {"mnuOptions", "&Options"},
                                       {"sep3", sep},
                                       {"mnuFirstAid", "&First Aid!"},
                                       {"mnuHelp", "&Help"},
                                       {"mnuAbout", "&About..."},
                                       {"sep4", sep},
                                       {"mnuQuit", "&Quit"}};
        QTest::newRow("mnuOptions") << "mnuOptions" << "&Options"
                                    << Items{{"mnuSaveContext", "&Save Context"},
                                             {"sep6", sep},
                                             {"mnuLittleTarget", "&Little Target"},
                                             {"mnuTargetOnTop", "&Target on Top"},
                                             {"mnuManageFavorites", "&Manage Favorites"},
                                             {"mnuSaveOnExit", "S&ave Context on Exit"},
                                             {"sep7", sep},
                                             {"mnuRemoveFromRegistry", "&Remove from Registry"}};
        QTest::newRow("MenuCategories") << "MenuCategories" << "Categories"
                                        << Items{{"mnuCatCreate", "&Create a new Category"},
                                                 {"mnuCatRename", "&Rename this Category"},
                                                 {"mnuCatDelete", "&Delete this Category"}};
        // The separators run 10, 9, 8 from the top. Their numbers are only names, and the position
        // in this list is what must match.
        QTest::newRow("MenuLinks") << "MenuLinks" << "Links/Notes"
                                   << Items{{"mnuUndo", "&Undo"},
                                            {"mnuRedo", "&Redo"},
                                            {"sep10", sep},
                                            {"mnuLinksAdd", "&Add a new Link"},
                                            {"mnuLinksPaste", "&Paste a new Link"},
                                            {"sep9", sep},
                                            {"mnuLinksSwap", "&Swap Links/Notes"},
                                            {"mnuLinksSort", "So&rt the list"},
                                            {"sep8", sep},
                                            {"mnuLinksCall", "&Call this Link"},
                                            {"mnuLinksEdit", "&Edit this Link"},
                                            {"mnuLinksCopy", "C&opy this Link to the Clipboard"},
                                            {"mnuLinksMove", "&Move this Link To Category"},
                                            {"mnuLinksDelete", "&Delete this Link"}};
        // The submenu has fixed slots: i = 0 gives "mnuListCat(0)" with "Cat 0", and i = 19 gives
        // the last one. With sep5 behind them the menu must hold 21 actions, counted even while
        // hidden, because actions() lists invisible ones too.
        Items move;
        for (int i = 0; i < 20; ++i)
            move.append({QStringLiteral("mnuListCat(%1)").arg(i), QStringLiteral("Cat %1").arg(i)});
        move.append({"sep5", sep});
        QTest::newRow("mnuLinksMove") << "mnuLinksMove" << "&Move this Link To Category" << move;
    }

    void structure()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(Items, items);
        TargetWindow target;
        // findChild gives null when no menu has this name, so the check below must come before the
        // first use of the pointer.
        auto *found = target.findChild<QMenu *>(menu);
        QVERIFY(found);
        QCOMPARE(found->title(), caption);
        const QList<QAction *> actions = found->actions();
        // A failed QCOMPARE leaves the method at once. Comparing the sizes first therefore keeps
        // the loop from indexing past the end of the shorter list.
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i].first);
            if (items[i].second == sep)
                QVERIFY(actions[i]->isSeparator());
            else
                QCOMPARE(actions[i]->text(), items[i].second);
        }
    }

    // QMenu hides a separator at the end of a menu unless told otherwise;
    // sep5 must still be drawn below the categories.
    void moveSubmenuDrawsItsLastSeparator()
    {
        TargetWindow target;
        Menus &menus = target.menus();
        // The category slots start out invisible, as checkMarksAtTheStart() shows. Two are
        // switched on so that the separator has something to stand below.
        menus.mnuListCat[1]->setVisible(true);
        menus.mnuListCat[2]->setVisible(true);
        QMenu *move = menus.mnuLinksMove;
        move->popup(QPoint(10, 10));
        // The geometry and the picture taken below are those of a popup that is on screen, so the
        // test waits for that first.
        QVERIFY(QTest::qWaitForWindowExposed(move));
        auto *sep5 = move->findChild<QAction *>("sep5");
        QVERIFY(sep5);
        const QRect line = move->actionGeometry(sep5);
        QVERIFY(!line.isEmpty());
        // QRect::bottom() is the last row inside the rectangle, so a strictly greater top means
        // the two do not share a row. Slot 2 is the lower of the two visible ones.
        QVERIFY(line.top() > move->actionGeometry(menus.mnuListCat[2]).bottom());
        // The line itself: its rectangle is not all background.
        const QImage drawn = move->grab(line).toImage();
        // Every pixel is compared with the one in the corner, and both loops stop at the first
        // that differs. A separator that only takes up space would be one flat colour and leave
        // this false.
        bool twoColours = false;
        for (int y = 0; y < drawn.height() && !twoColours; ++y) {
            for (int x = 0; x < drawn.width() && !twoColours; ++x)
                twoColours = drawn.pixel(x, y) != drawn.pixel(0, 0);
        }
        QVERIFY(twoColours);
        move->hide();
    }

    // Pins the state of a window that has not been given any Options: two marks on, two off, and
    // no category slot visible.
    void checkMarksAtTheStart()
    {
        TargetWindow target;
        Menus &menus = target.menus();
        QVERIFY(menus.mnuTargetOnTop->isChecked());
        QVERIFY(menus.mnuSaveOnExit->isChecked());
        QVERIFY(!menus.mnuLittleTarget->isChecked());
        QVERIFY(!menus.mnuManageFavorites->isChecked());
        for (QAction *item : menus.mnuListCat)
            QVERIFY(!item->isVisible());
    }

    void checkMarksShowTheOptions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Options::Option>("option");
        QTest::newRow("Manage Favorites") << "mnuManageFavorites" << Options::ManageFavorites;
        QTest::newRow("Target on Top") << "mnuTargetOnTop" << Options::TargetOnTop;
        QTest::newRow("Little Target") << "mnuLittleTarget" << Options::LittleTarget;
        QTest::newRow("Save Context on Exit") << "mnuSaveOnExit" << Options::SaveOnExit;
    }

    void checkMarksShowTheOptions()
    {
        QFETCH(QString, item);
        QFETCH(Options::Option, option);
        TargetWindow target;
        auto *mark = target.findChild<QAction *>(item);
        QVERIFY(mark);
        // A default Options object has not met the window yet, so this compares two independent
        // sets of starting values, which must agree.
        Options options;
        QCOMPARE(mark->isChecked(), options.isOn(option));
        // Options that are not what a first start has: the mark takes them.
        options.set(option, !options.isOn(option));
        // The option was changed before this call, so the mark can only be right if reflect()
        // copies the present values.
        target.menus().reflect(options);
        QCOMPARE(mark->isChecked(), options.isOn(option));
        // reflect() is not called again here. The mark must follow by itself, so reflect() has to
        // leave a lasting connection behind. For Target on Top the option goes from on to off
        // before reflect(), and back to on here.
        options.set(option, !options.isOn(option));
        QCOMPARE(mark->isChecked(), options.isOn(option));

        // A click changes its option, once, and no other.
        const bool before = options.isOn(option);
        // Created after the set() calls above, so that it counts only what the click causes.
        QSignalSpy changes(&options, &Options::changed);
        // trigger() does nothing on a disabled action, and the test does not rely on the window
        // having enabled this one.
        mark->setEnabled(true);
        mark->trigger();
        QCOMPARE(options.isOn(option), !before);
        QCOMPARE(mark->isChecked(), !before);
        // Option and mark update each other, so a click that bounced between them would show up as
        // a second signal.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<Options::Option>(), option);
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
