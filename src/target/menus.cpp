/*
 * Builds the program's menus once, in the constructor, and then ties them to the options and the
 * window system. Items start disabled and get their commands through wire(). reflect() links four
 * check marks to the options in both directions. fitWindowSystem() has to follow the wiring,
 * because wire() would enable again an item that it disables.
 */
#include "target/menus.h"

#include "desktop/windowsystem.h"
#include "store/options.h"

#include <utility>

namespace {

// Makes a menu that parent owns and hangs it in parent as an entry. Unlike item(), it leaves that
// entry enabled.
QMenu *submenu(QMenu *parent, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    // The entry that opens the submenu is an action of its own, so it gets the name too, as the
    // actions made by item() do.
    menu->menuAction()->setObjectName(QLatin1String(name));
    parent->addMenu(menu);
    return menu;
}

// Appends an action to menu, which owns it. The order of the calls is therefore the order the user
// sees.
QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = false, bool checked = false)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    // Greyed until wire() connects a command, so an item without one cannot be chosen.
    action->setEnabled(false);
    return action;
}

void separator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

} // namespace

Menus::Menus(QWidget *owner)
    : QObject(owner)
{
    // The marks a first start shows.
    const Options first;
    // The three top menus are children of owner, not of this object, and the pointers kept here
    // are valid only as long as owner keeps them.
    Menu = new QMenu(QStringLiteral("Menu"), owner);
    Menu->setObjectName(QStringLiteral("Menu"));
    mnuManualAdd = item(Menu, "mnuManualAdd", QStringLiteral("Add a new &Link"));
    mnuSearch = item(Menu, "mnuSearch", QStringLiteral("Sea&rch"));
    separator(Menu, "sep1");
    mnuSave = item(Menu, "mnuSave", QStringLiteral("&Save Data"));
    mnuExport = item(Menu, "mnuExport", QStringLiteral("&Export to Html"));
    mnuImport = item(Menu, "mnuImport", QStringLiteral("&Import from Html..."));
    mnuDataFolder = item(Menu, "mnuDataFolder", QStringLiteral("&Data Folder..."));
    mnuRestore = item(Menu, "mnuRestore", QStringLiteral("Restore from &Backup..."));
    separator(Menu, "sep2");
    mnuOptions = submenu(Menu, "mnuOptions", QStringLiteral("&Options"));
    mnuSaveContext = item(mnuOptions, "mnuSaveContext", QStringLiteral("&Save Context"));
    separator(mnuOptions, "sep6");
    // The four checkable items take their first marks from default options; reflect() replaces
    // these with the state of the options it is given.
    mnuLittleTarget = item(mnuOptions, "mnuLittleTarget", QStringLiteral("&Little Target"), true,
                           first.isOn(Options::LittleTarget));
    mnuTargetOnTop = item(mnuOptions, "mnuTargetOnTop", QStringLiteral("&Target on Top"), true,
                          first.isOn(Options::TargetOnTop));
    mnuManageFavorites = item(mnuOptions, "mnuManageFavorites", QStringLiteral("&Manage Favorites"), true,
                              first.isOn(Options::ManageFavorites));
    mnuSaveOnExit = item(mnuOptions, "mnuSaveOnExit", QStringLiteral("S&ave Context on Exit"), true,
                         first.isOn(Options::SaveOnExit));
    separator(mnuOptions, "sep7");
    mnuRemoveFromRegistry = item(mnuOptions, "mnuRemoveFromRegistry", QStringLiteral("&Remove from Registry"));
    separator(Menu, "sep3");
    mnuFirstAid = item(Menu, "mnuFirstAid", QStringLiteral("&First Aid!"));
    mnuHelp = item(Menu, "mnuHelp", QStringLiteral("&Help"));
    mnuAbout = item(Menu, "mnuAbout", QStringLiteral("&About..."));
    separator(Menu, "sep4");
    mnuQuit = item(Menu, "mnuQuit", QStringLiteral("&Quit"));

    MenuCategories = new QMenu(QStringLiteral("Categories"), owner);
    MenuCategories->setObjectName(QStringLiteral("MenuCategories"));
    mnuCatCreate = item(MenuCategories, "mnuCatCreate", QStringLiteral("&Create a new Category"));
    mnuCatRename = item(MenuCategories, "mnuCatRename", QStringLiteral("&Rename this Category"));
    mnuCatDelete = item(MenuCategories, "mnuCatDelete", QStringLiteral("&Delete this Category"));

    MenuLinks = new QMenu(QStringLiteral("Links/Notes"), owner);
    MenuLinks->setObjectName(QStringLiteral("MenuLinks"));
    mnuUndo = item(MenuLinks, "mnuUndo", QStringLiteral("&Undo"));
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = item(MenuLinks, "mnuRedo", QStringLiteral("&Redo"));
    mnuRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // The keys work wherever the window that owns the menus has the focus.
    if (owner)
        owner->addActions({mnuUndo, mnuRedo});
    separator(MenuLinks, "sep10");
    mnuLinksAdd = item(MenuLinks, "mnuLinksAdd", QStringLiteral("&Add a new Link"));
    mnuLinksPaste = item(MenuLinks, "mnuLinksPaste", QStringLiteral("&Paste a new Link"));
    separator(MenuLinks, "sep9");
    mnuLinksSwap = item(MenuLinks, "mnuLinksSwap", QStringLiteral("&Swap Links/Notes"));
    mnuLinksSort = item(MenuLinks, "mnuLinksSort", QStringLiteral("So&rt the list"));
    separator(MenuLinks, "sep8");
    mnuLinksCall = item(MenuLinks, "mnuLinksCall", QStringLiteral("&Call this Link"));
    mnuLinksEdit = item(MenuLinks, "mnuLinksEdit", QStringLiteral("&Edit this Link"));
    mnuLinksCopy = item(MenuLinks, "mnuLinksCopy", QStringLiteral("C&opy this Link to the Clipboard"));
    mnuLinksMove = submenu(MenuLinks, "mnuLinksMove", QStringLiteral("&Move this Link To Category"));
    // submenu() leaves the entry enabled, so it is disabled here to start like the items around
    // it.
    mnuLinksMove->menuAction()->setEnabled(false);
    // Makes one entry for each possible category, all hidden at first. The index ties the three
    // together: entry 3 has the text "Cat 3", the name "mnuListCat(3)" and the place
    // mnuListCat[3]. The entries do not go through item(), so they are enabled from the start and
    // only their visibility holds them back.
    for (int i = 0; i < kMostCategories; ++i) {
        QAction *category = mnuLinksMove->addAction(QStringLiteral("Cat ") + QString::number(i));
        category->setObjectName(QStringLiteral("mnuListCat(%1)").arg(i));
        category->setVisible(false);
        mnuListCat[static_cast<size_t>(i)] = category;
    }
    // The closing line is part of the submenu's design; a collapsible menu
    // would hide it as a trailing separator.
    mnuLinksMove->setSeparatorsCollapsible(false);
    separator(mnuLinksMove, "sep5");
    mnuLinksDelete = item(MenuLinks, "mnuLinksDelete", QStringLiteral("&Delete this Link"));
}

// Call it once for an options object: each call adds its connections to those already made.
void Menus::reflect(Options &options)
{
    // Pairs each option with its mark, so that both directions below work from the same table.
    const std::array<std::pair<Options::Option, QAction *>, 4> marks{{
        {Options::ManageFavorites, mnuManageFavorites},
        {Options::TargetOnTop, mnuTargetOnTop},
        {Options::LittleTarget, mnuLittleTarget},
        {Options::SaveOnExit, mnuSaveOnExit},
    }};
    for (const auto &[option, mark] : marks) {
        // Set before the connection is made, so taking over the present state does not write back
        // to options.
        mark->setChecked(options.isOn(option));
        // Toggled comes before triggered: the commands a click runs read the new value.
        connect(mark, &QAction::toggled, &options, [&options, option](bool on) { options.set(option, on); });
    }
    // The slot outlives this call and so holds its own copy of marks. A change made elsewhere
    // moves the mark, whose toggled signal sets the option to the value it already has. The round
    // ends there at the latest, since setChecked() emits toggled only when the state really
    // changes.
    connect(&options, &Options::changed, this, [marks](Options::Option option, bool on) {
        for (const auto &[markedOption, mark] : marks) {
            if (markedOption == option)
                mark->setChecked(on);
        }
    });
}

void Menus::fitWindowSystem(const platform::WindowSystem &system)
{
    // A QMenu shows no tool tips unless told to, so the reason would stay unseen without the last
    // call. Both items explained below sit in mnuOptions, which is why that menu is the one
    // switched.
    const auto explain = [this](QAction *item, const QString &why) {
        item->setToolTip(why);
        item->setStatusTip(why);
        mnuOptions->setToolTipsVisible(true);
    };
    // Disabling leaves the check mark alone, so no toggled signal is sent and the stored option
    // stays as it was.
    if (!system.keepsOnTop) {
        mnuTargetOnTop->setEnabled(false);
        explain(mnuTargetOnTop, QStringLiteral("Wayland does not let Quillbox keep the Target window on top. Your "
                                               "choice is kept: start Quillbox where XWayland runs to use it."));
    }
    // The item is explained but not disabled: the context can still be saved, without the window
    // places.
    if (!system.placesWindows) {
        explain(mnuSaveContext, QStringLiteral("Wayland does not tell Quillbox where its windows are: the places "
                                               "saved before are kept, the rest is saved."));
    }
}
