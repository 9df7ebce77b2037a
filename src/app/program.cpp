/*
 * Builds the running program, wires its parts together and takes it down again. The constructor
 * settles the data folder, Form_Initialize takes that folder's lock and finishes interrupted work,
 * and Form_Load then makes the store and the windows, connects the commands and applies the stored
 * context. Menus, toolbar, mouse and keys lead to the same command objects, which share the store,
 * options and history through a LinkContext. The context travels both ways: currentContext gathers
 * it from the windows and options, the apply methods put it back. Quitting goes through
 * Form_Unload, which can refuse when the links cannot be saved.
 */
#include "app/program.h"

#include "app/afterfirstframe.h"
#include "app/helpwindows.h"
#include "commands/categorycommands.h"
#include "commands/datafoldercommand.h"
#include "commands/exportcommand.h"
#include "commands/favoritesmirror.h"
#include "commands/importcommand.h"
#include "commands/linkcommands.h"
#include "commands/openlink.h"
#include "commands/restorecommand.h"
#include "commands/undohistory.h"
#include "desktop/keyboard.h"
#include "desktop/messages.h"
#include "desktop/windowgeometry.h"
#include "editing/dropintake.h"
#include "editing/searchdialog.h"
#include "mainwindow/layout.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/trayicon.h"
#include "platform/favoritesfolder.h"
#include "platform/instancelock.h"
#include "platform/logging.h"
#include "platform/paths.h"
#include "store/categorydeletion.h"
#include "store/categoryputback.h"
#include "store/htmlexport.h"
#include "store/keptlinks.h"
#include "store/migration.h"
#include "target/menus.h"
#include "target/targetwindow.h"
#include "windows/aboutbox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include "mainwindow/entryview.h"

namespace {

// The Target window's first place: the top right corner of the primary screen.
QPointF targetHome(const QSizeF &size)
{
    // QRectF::right() is left plus width, without the one less that QRect has, so the window ends
    // exactly at the edge: on a screen from 0 to 28800 twips, a window 1500 wide starts at 27300.
    const QRectF screen = platform::screenTwips();
    return {screen.right() - size.width(), screen.top()};
}

// The icon theme's picture of Quillbox, in all its sizes, where Quillbox is
// installed, so that a task switcher asking for a large one gets a sharp
// one. Finding it reads the themes' folders, which takes longer than the
// rest of the window's first frame: it waits until that frame is seen.
void takeThemeIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("quillbox"));
    // A theme can return an icon that is not null and yet has no picture in it; the built-in icon
    // then stays.
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        QGuiApplication::setWindowIcon(themed);
}

} // namespace

Program::Program(platform::WindowSystem windowSystem)
    : m_windowSystem(windowSystem)
{
    // Read once, here: removing the settings later in the start does not move this run to another
    // folder.
    const QString chosen = m_settings.dataFolder();
    m_folder = chosen.isEmpty() ? platform::dataFolder() : chosen;
    // Every window of the program shows its icon, the dialogs too: its own
    // until the icon theme's is looked up (see takeThemeIcon).
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/quillbox.png")));
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// needs.
Program::~Program() = default;

// May run several times on one object: launch() calls it again while another copy holds the lock.
// What comes before the lock must therefore bear repeating, and what changes files in the folder
// must stay after it.
Program::Start Program::Form_Initialize(SecondCopyBeeps beeps)
{
    // A chosen folder that is gone (a drive not mounted, a sync folder
    // removed) is never made anew empty: the links are elsewhere.
    if (!QFileInfo(m_folder).isDir()) {
        platform::tell(QStringLiteral("Quillbox cannot start: it keeps its links in the folder\n%1\n"
                                      "which is not there.\n\n"
                                      "Connect the drive or restore the folder, and start Quillbox again.")
                           .arg(m_folder),
                       nullptr, true);
        return Start::FolderUnusable;
    }
    // Kept as a member, because the folder must stay locked for as long as this copy works in it,
    // not just during the start.
    m_lock = std::make_unique<platform::InstanceLock>(m_folder);
    switch (m_lock->tryLock()) {
    case platform::InstanceLock::Result::HeldByOtherCopy:
        // launch() asks for the beep only on its first try and only when no link is to be added,
        // so the retries stay silent.
        if (beeps == SecondCopyBeeps::Yes)
            platform::beep();
        return Start::SecondCopy;
    case platform::InstanceLock::Result::FolderUnusable:
        platform::tell(QStringLiteral("Quillbox cannot start: it keeps its links in the folder\n%1\n"
                                      "and cannot write there (%2).\n\n"
                                      "Make the folder writable, or free some space, and start Quillbox again.")
                           .arg(m_folder, m_lock->errorString()),
                       nullptr, true);
        return Start::FolderUnusable;
    case platform::InstanceLock::Result::Locked:
        break;
    }
    // Only the copy holding the lock may tidy up after an earlier one.
    LinkStore::removeInterruptedSaves(m_folder);
    // A category delete, or the undo of one, that a kill interrupted is
    // finished before anything reads the categories, which until then stand
    // between two orders.
    if (!categorydeletion::finish(m_folder, m_settings) || !categoryputback::finish(m_folder, m_settings)) {
        // Either failure ends the start. The put-back is not tried when finishing the deletion has
        // failed, as the || stops there.
        platform::tell(QStringLiteral("Quillbox cannot start: it must first finish deleting a category or putting "
                                      "one back, and it cannot write its settings file\n%1\n\n"
                                      "Free some disk space or make the file writable, and start Quillbox again.")
                           .arg(m_settings.fileName()),
                       nullptr, true);
        return Start::FolderUnusable;
    }
    htmlexport::removeInterruptedExports(m_folder);
    // Control held during the start offers a reset of the settings. It comes after the interrupted
    // category work, which still needs them. m_settingsRemoved is not set here, so this run may
    // save a new context when it ends.
    if (platform::controlKeyHeld())
        RemoveSettings();
    migrateOldDataFile(m_folder);
    // Needed before Form_Load, which hands the path to the commands and decides by it whether the
    // Favorites option can be on. Empty means there is no such folder.
    FavoritesPath = platform::GetShellFolder();
    return Start::Run;
}

// The order matters throughout: currentContext reads the store, the main window and the Target
// window, so all three exist before its first call, and the commands are wired before the stored
// settings are applied, since applying them triggers a menu item.
void Program::Form_Load()
{
    m_store = std::make_unique<LinkStore>(m_folder, m_settings);
    m_keptLinks = std::make_unique<KeptLinks>(*m_store);
    // m_main is read when a message arrives, not when the connection is made. A message sent
    // before the main window exists is shown without a parent.
    connect(m_store.get(), &LinkStore::failed, this,
            [this](const QString &message) { platform::tell(message, m_main.get(), true); });
    connect(m_store.get(), &LinkStore::noticed, this,
            [this](const QString &message) { platform::tell(message, m_main.get(), false); });
    m_main = std::make_unique<MainWindow>(*m_store);

    const QRectF screen = platform::screenTwips();
    const QSizeF design = platform::outerGeometry(m_main.get()).size();
    // These are only starting values for the fields. The window is placed by applyMainGeometry,
    // after currentContext has offered them as defaults for whatever the settings do not hold.
    m_main->MainLeft = (screen.width() - design.width()) / 2;
    m_main->MainWidth = design.width();
    m_main->MainTop = (screen.height() - design.height()) / 2;
    m_main->MainHeight = design.height();

    m_main->setNoteHeight(static_cast<int>(mainlayout::kFirstNoteHeight));

    loadTarget();

    // Done before readContext below, so that a first run reads back what it has just written and
    // needs no path of its own.
    if (m_settings.isFirstRun()) {
        m_settings.writeFirstRunCategories();
        m_settings.SaveContext(currentContext());
    }

    wireCommands();
    // What start-up computed so far stands wherever the store holds nothing.
    const Context stored = m_settings.readContext(currentContext());
    // From here on currentContext can fall back on the places as read. Its calls above find
    // m_loaded empty and take what the windows report.
    m_loaded = stored;
    applyMainGeometry(stored);
    applyTargetSettings(stored);
    m_store->openCategories(stored.CurCat, stored.LinkListIndex);

    const int state = stored.wState;
    if (state == 2)
        m_main->setWindowState(Qt::WindowMaximized);
    else if (state == 1)
        m_main->setWindowState(Qt::WindowMinimized);
    // A main window stored as minimised is not shown at all. afterFirstFrame then finds it
    // invisible and runs its work at once, so the Target window and the tray icon still appear.
    if (state != 1)
        m_main->show();
    m_main->startMoveTracking();
    // The main window comes first. The target window, a second window to
    // make and paint, follows at once; making the tray icon may ask the
    // session bus and the display for a tray and wait for their answers.
    afterFirstFrame(m_main.get(), [this] {
        // The program can be ended while this work is waiting. Form_Unload has then hidden the
        // windows, and going on would bring the Target window back and add a tray icon that nobody
        // removes.
        if (m_ended)
            return;
        m_target->show();
        if (m_options.isOn(Options::TargetOnTop))
            m_target->setOnTop(true);
        takeThemeIcon();
        addTrayIcon();
    });
}

// Needs both windows, since the icon uses the Target window's menu. The main window hides when
// minimised only where a tray exists; without one there would be no icon to bring it back by.
void Program::addTrayIcon()
{
    m_tray = std::make_unique<TrayIcon>(*m_main, *m_target->menus().Menu);
    m_main->setHidesWhenMinimised(TrayIcon::available());
    m_tray->AddTrayIcon();
}

// Makes the Target window in its large form at its first place. That geometry is the default for a
// context with nothing stored; applyTargetSettings changes it afterwards.
void Program::loadTarget()
{
    m_target = std::make_unique<TargetWindow>();
    m_target->menus().reflect(m_options);
    const QString userPicture = m_folder + QStringLiteral("/user.bmp");
    if (QFileInfo(userPicture).isFile()) {
        // A user.bmp that cannot be read gives a null pixmap, and the window keeps the picture it
        // has.
        const QPixmap picture(userPicture);
        if (!picture.isNull())
            m_target->setPicture(picture);
    }
    const QSizeF full(m_target->TargetMaxWidth, m_target->TargetMaxHeight);
    m_target->setOuterGeometry(QRectF(targetHome(full), full));
    m_target->LittleTarget = 0;
}

void Program::applyMainGeometry(const Context &stored)
{
    MainWindow &main = *m_main;
    main.MainLeft = stored.MainLeft;
    main.MainTop = stored.MainTop;
    main.MainWidth = stored.MainWidth;
    main.MainHeight = stored.MainHeight;
    QRectF place(main.MainLeft, main.MainTop, main.MainWidth, main.MainHeight);
    // A place that no screen shows would leave the window out of reach; one
    // on any screen is kept.
    if (!platform::shownOnAnyScreen(place, platform::screensTwips())) {
        // Only the position changes, not the size: on a primary screen from 0 to 28800 twips, a
        // window 9000 wide gets its centre at 14400 and its left edge at 9900. The fields are
        // corrected as well, because currentContext saves them and not the rectangle.
        place.moveCenter(platform::screenTwips().center());
        main.MainLeft = place.left();
        main.MainTop = place.top();
    }
    main.setOuterGeometry(place);
    // A taller note box would leave the list less than its minimum.
    main.setNoteHeight(std::min(stored.NoteHeight, static_cast<int>(mainlayout::kTallestNote)));
}

void Program::applyTargetSettings(const Context &stored)
{
    TargetWindow &target = *m_target;
    target.moveOuter(stored.TargetLeft, stored.TargetTop);
    m_options.set(Options::TargetOnTop, stored.TargetOnTop);
    m_options.set(Options::SaveOnExit, stored.SaveOnExit);
    // The click on its item, which also changes the window's form.
    if (stored.LittleTarget == 1)
        target.menus().mnuLittleTarget->trigger();
    // After the click above, so that the stored size has the last word over the size the change of
    // form gives. The check against the screens follows, as it needs the final rectangle.
    target.setOuterSize({stored.TargetWidth, stored.TargetHeight});
    // A Target window that no screen shows goes back to its first place.
    const QRectF placed = target.outerGeometry();
    if (!platform::shownOnAnyScreen(placed, platform::screensTwips())) {
        const QPointF home = targetHome(placed.size());
        target.moveOuter(home.x(), home.y());
    }
    applyManageFavorites(stored);
    m_main->setFavoritePicture(m_options.isOn(Options::ManageFavorites));
}

void Program::applyManageFavorites(const Context &stored)
{
    // Without a Favorites folder the option stays off, whatever was stored, since there is nothing
    // to mirror into.
    m_options.set(Options::ManageFavorites, !FavoritesPath.isEmpty() && stored.ManageFavorites);
}

// A snapshot of the pointers as they are at the call: a member not yet made goes in as null and
// stays null in that copy. Call it only once the parts that the receiver uses exist.
LinkContext Program::linkContext()
{
    return {*m_store,     m_options,         !FavoritesPath.isEmpty(), m_favorites.get(),
            m_main.get(), m_keptLinks.get(), m_history.get()};
}

void Program::wireCommands()
{
    Menus &menus = m_target->menus();
    Menus::wire(menus.mnuSave, this, &Program::mnuSave_Click);
    Menus::wire(menus.mnuSaveContext, this, &Program::mnuSaveContext_Click);
    // A check item reverses its own mark; "S&ave Context on Exit" writes nothing.
    menus.mnuSaveOnExit->setEnabled(true);
    Menus::wire(menus.mnuRemoveFromRegistry, this, &Program::mnuRemoveFromRegistry_Click);
    Menus::wire(menus.mnuQuit, this, &Program::mnuQuit_Click);
    // Made before the first linkContext() call, which hands it on.
    m_favorites = std::make_unique<FavoritesMirror>(*m_store, FavoritesPath);
    // The history's own context holds a null history, as m_history is still empty while the
    // argument is built. The commands below get a second context, taken once it is set.
    m_history = std::make_unique<UndoHistory>(linkContext());
    m_history->wire(menus);
    // The menus belong to the Target window; a shortcut of these actions works in the main window
    // only if the actions are added there too.
    m_main->addActions({menus.mnuUndo, menus.mnuRedo});
    const LinkContext context = linkContext();
    m_links = std::make_unique<LinkCommands>(context);
    m_links->wire(menus);
    wireCategoryCommands(context);
    connect(m_main.get(), &MainWindow::deleteKeyReleased, m_links.get(), &LinkCommands::mnuLinksDelete_Click);
    connect(m_target.get(), &TargetWindow::doubleClicked, m_links.get(), &LinkCommands::mnuLinksPaste_Click);
    m_openLink = std::make_unique<OpenLinkCommand>(*m_store, FavoritesPath);
    Menus::wire(menus.mnuLinksCall, m_openLink.get(), &OpenLinkCommand::mnuLinksCall_Click);
    connect(m_main.get(), &MainWindow::listDoubleClicked, m_openLink.get(), &OpenLinkCommand::mnuLinksCall_Click);
    m_search = std::make_unique<SearchCommand>(*m_store, *m_main);
    Menus::wire(menus.mnuSearch, m_search.get(), &SearchCommand::mnuSearch_Click);
    Menus::wire(menus.mnuLittleTarget, m_target.get(), &TargetWindow::mnuLittleTarget_Click);
    Menus::wire(menus.mnuTargetOnTop, m_target.get(), &TargetWindow::mnuTargetOnTop_Click);
    menus.fitWindowSystem(m_windowSystem);
    if (!m_windowSystem.keepsOnTop || !m_windowSystem.placesWindows) {
        qCInfo(lcPlatform, "Quillbox runs on Wayland without XWayland: the Target window cannot stay on top, and "
                           "the places of the windows are kept as saved. Run Quillbox where XWayland is (DISPLAY "
                           "set) to have both.");
    }
    // Without a Favorites folder the option cannot be switched.
    menus.mnuManageFavorites->setEnabled(!FavoritesPath.isEmpty());
    // The picture follows the option and not the click, so it is right whichever way the option
    // was switched. With m_main as context object, the connection ends with the window.
    connect(&m_options, &Options::changed, m_main.get(), [this](Options::Option option, bool on) {
        if (option == Options::ManageFavorites)
            m_main->setFavoritePicture(on);
    });
    connect(m_main.get(), &MainWindow::favoriteImageClicked, menus.mnuManageFavorites, &QAction::trigger);
    // Closing the window takes the same way as Quit, so links that cannot be saved bring up the
    // question there too.
    connect(m_main.get(), &MainWindow::closeRequested, this, &Program::mnuQuit_Click);
    // The reference to the menus stays valid only as long as this Target window does; m_target
    // must not be replaced after wiring.
    connect(m_main.get(), &MainWindow::linksMenuRequested, menus.MenuLinks,
            [&menus](const QPoint &at) { menus.MenuLinks->popup(at); });
    connect(m_main.get(), &MainWindow::categoriesMenuRequested, menus.MenuCategories,
            [&menus](const QPoint &at) { menus.MenuCategories->popup(at); });
    wireToolbar();
    wireDrops();
    wireExportAndWindows();
}

void Program::wireToolbar()
{
    // The command objects are looked up at each click through the members, so the buttons run the
    // very slots that the menu items do.
    connect(m_main->ToolBar, &Toolbar::commandRequested, this, [this](int button) {
        switch (button) {
        case Toolbar::Add:
            m_links->mnuLinksAdd_Click();
            break;
        case Toolbar::Edit:
            m_links->mnuLinksEdit_Click();
            break;
        case Toolbar::Copy:
            m_links->mnuLinksCopy_Click();
            break;
        case Toolbar::Call:
            m_openLink->mnuLinksCall_Click();
            break;
        case Toolbar::Search:
            m_search->mnuSearch_Click();
            break;
        case Toolbar::Save:
            mnuSave_Click();
            break;
        case Toolbar::Misc:
            // Opens at the pointer, as the signal carries only the button's number and no place.
            m_target->menus().Menu->popup(QCursor::pos());
            break;
        }
    });
}

void Program::wireDrops()
{
    // Takes its context after wireCommands has made the history, so a drop is handed the same
    // history as the menu commands.
    m_drops = std::make_unique<DropIntake>(linkContext());
    m_drops->watch(m_target.get());
    // A scroll area gets its drag and drop events on its viewport, so watching the list itself
    // would miss them.
    m_drops->watch(m_main->Liste0->viewport());
}

void Program::wireCategoryCommands(const LinkContext &context)
{
    m_categories = std::make_unique<CategoryCommands>(context);
    m_categories->wire(m_target->menus());
}

// Reads the live windows, options and store, so it must be called while all of them exist. The
// result is what SaveContext writes, and also the set of defaults for readContext.
Context Program::currentContext() const
{
    Context c;
    c.wState = m_main->state();
    c.MainLeft = m_main->MainLeft;
    c.MainTop = m_main->MainTop;
    c.MainWidth = m_main->MainWidth;
    c.MainHeight = m_main->MainHeight;
    c.NoteHeight = m_main->NoteHeight;
    const QRectF target = m_target->outerGeometry();
    c.TargetLeft = target.left();
    c.TargetTop = target.top();
    c.TargetHeight = target.height();
    c.TargetWidth = target.width();
    // Where the window system does not tell the places of the windows, what
    // it reports is no place: the ones read at start-up stay as they were.
    if (!m_windowSystem.placesWindows && m_loaded) {
        c.MainLeft = m_loaded->MainLeft;
        c.MainTop = m_loaded->MainTop;
        c.TargetLeft = m_loaded->TargetLeft;
        c.TargetTop = m_loaded->TargetTop;
    }
    c.CurCat = m_store->CurCat();
    c.LittleTarget = m_options.isOn(Options::LittleTarget) ? 1 : 0;
    c.TargetOnTop = m_options.isOn(Options::TargetOnTop);
    c.ManageFavorites = m_options.isOn(Options::ManageFavorites);
    c.LinkListIndex = m_store->LinkListIndex();
    c.SaveOnExit = m_options.isOn(Options::SaveOnExit);
    return c;
}

// Returns false, with nothing hidden or ended, when the links cannot be saved; the caller decides
// what then. Once it has succeeded, further calls do nothing and return true, which matters
// because aboutToQuit calls it again after mnuQuit_Click has.
bool Program::Form_Unload()
{
    if (m_ended)
        return true;
    if (!m_store->SaveCategory())
        return false;
    // After the user has removed the settings, writing the context would put part of them back.
    if (m_options.isOn(Options::SaveOnExit) && !m_settingsRemoved)
        m_settings.SaveContext(currentContext());
    m_settings.sync();
    m_target->hide();
    // The tray icon is made only after the first frame, so an early quit finds none.
    if (m_tray)
        m_tray->remove();
    m_main->hide();
    m_ended = true;
    return true;
}

void Program::mnuSave_Click()
{
    m_store->SaveCategory();
}

void Program::mnuSaveContext_Click()
{
    m_settings.SaveContext(currentContext());
}

void Program::mnuRemoveFromRegistry_Click()
{
    // Remembered for Form_Unload, which the next line reaches and which would otherwise save the
    // context into the emptied settings.
    m_settingsRemoved = RemoveSettings();
    mnuQuit_Click();
}

// Saves what Form_Unload saves but hides nothing and leaves m_ended unset, so a session that goes
// on keeps its windows and a later quit saves again.
void Program::saveForSession()
{
    if (m_ended)
        return;
    m_store->SaveCategory();
    if (m_options.isOn(Options::SaveOnExit) && !m_settingsRemoved)
        m_settings.SaveContext(currentContext());
    m_settings.sync();
}

bool Program::RemoveSettings()
{
    const platform::Answer answer = platform::ask(
        QStringLiteral("All the Quillbox settings will be lost!\r\nAre you sure you want to do that?"));
    if (answer != platform::Answer::Yes)
        return false;
    m_settings.removeAll();
    return true;
}

void Program::mnuQuit_Click()
{
    if (!Form_Unload()) {
        const platform::Answer answer = platform::ask(
            QStringLiteral("The changes to this category could not be saved, so Quillbox is still running.\r\n"
                           "Quit without saving them? They will be lost."));
        if (answer != platform::Answer::Yes)
            return;
        // Drops the changes that held up the first Form_Unload; the second call then does the
        // rest: context, settings and hiding the windows.
        m_store->DiscardChanges();
        Form_Unload();
    }
    quit();
}

void Program::quit()
{
    // Ends the event loop, so that run() returns 0 as the exit status. Form_Unload must have been
    // dealt with before, as a failed save can no longer stop the end from here.
    QCoreApplication::exit(0);
}

void Program::wireExportAndWindows()
{
    Menus &menus = m_target->menus();
    m_export = std::make_unique<ExportCommand>(*m_store, m_main.get());
    Menus::wire(menus.mnuExport, m_export.get(), &ExportCommand::mnuExport_Click);
    m_import = std::make_unique<ImportCommand>(*m_store, m_settings, m_main.get());
    Menus::wire(menus.mnuImport, m_import.get(), &ImportCommand::mnuImport_Click);
    // Needs m_history, so this method runs after it is made. An import empties the history, whose
    // steps were recorded before the imported links came in.
    connect(m_import.get(), &ImportCommand::imported, m_history.get(), &UndoHistory::clear);
    m_dataFolder = std::make_unique<DataFolderCommand>(*m_store, m_main.get());
    Menus::wire(menus.mnuDataFolder, m_dataFolder.get(), &DataFolderCommand::mnuDataFolder_Click);
    connect(m_dataFolder.get(), &DataFolderCommand::chosen, this, &Program::useDataFolder);
    m_restore = std::make_unique<RestoreCommand>(*m_store, m_main.get());
    Menus::wire(menus.mnuRestore, m_restore.get(), &RestoreCommand::mnuRestore_Click);
    Menus::wire(menus.mnuHelp, this, &Program::mnuHelp_Click);
    Menus::wire(menus.mnuFirstAid, this, &Program::mnuFirstAid_Click);
    Menus::wire(menus.mnuAbout, this, &Program::mnuAbout_Click);
}

// Moves to another folder without a moment in which the one in use is unlocked: the new lock is
// taken first, and the old one is kept until the store has opened the new folder.
void Program::useDataFolder(const QString &folder)
{
    auto lock = std::make_unique<platform::InstanceLock>(folder);
    switch (lock->tryLock()) {
    case platform::InstanceLock::Result::HeldByOtherCopy:
        platform::tell(QStringLiteral("Another copy of Quillbox on this machine keeps its links in %1.\n\n"
                                      "Nothing was changed.")
                           .arg(folder),
                       m_main.get(), true);
        return;
    case platform::InstanceLock::Result::FolderUnusable:
        platform::tell(QStringLiteral("Quillbox cannot keep its links in %1 (%2).\n\nNothing was changed.")
                           .arg(folder, lock->errorString()),
                       m_main.get(), true);
        return;
    case platform::InstanceLock::Result::Locked:
        break;
    }
    // On failure the new lock goes with the local variable, while m_lock and m_folder still stand
    // for the old folder.
    if (!m_store->openFolder(folder))
        return;
    m_lock = std::move(lock);
    m_folder = folder;
    // Sent once m_lock and m_folder both stand for the new folder, so a listener that asks for the
    // folder gets the new one.
    Q_EMIT dataFolderChanged();
    m_settings.writeDataFolder(folder);
    // A failed write does not undo the move: this run goes on in the new folder and only the next
    // start is affected.
    if (!m_settings.sync()) {
        platform::tell(QStringLiteral("Quillbox keeps your links in %1 now, but could not write that to its "
                                      "settings file %2: at the next start it looks in the folder it used before.")
                           .arg(folder, m_settings.fileName()),
                       m_main.get(), true);
    }
}

void Program::mnuHelp_Click()
{
    ShowHelp(true);
}

void Program::mnuFirstAid_Click()
{
    ShowFirstAid(true);
}

void Program::mnuAbout_Click()
{
    frmAbout box;
    box.exec();
    // The link is opened after the modal box has closed; an empty one means that none was chosen.
    if (!box.chosenLink().isEmpty())
        CallLink(box.chosenLink(), FavoritesPath);
}
