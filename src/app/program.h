#pragma once

#include "desktop/windowsystem.h"
#include "editing/linkcontext.h"
#include "store/linkstore.h"
#include "store/options.h"
#include "store/settings.h"

#include <QObject>

#include <memory>
#include <optional>

class DropIntake;
class CategoryCommands;
class FavoritesMirror;
class KeptLinks;
class ExportCommand;
class DataFolderCommand;
class RestoreCommand;
class ImportCommand;
class LinkCommands;
struct LinkContext;
class MainWindow;
class OpenLinkCommand;
class SearchCommand;
class TargetWindow;
class TrayIcon;
class UndoHistory;
namespace platform {
class InstanceLock;
}

// Start-up, shut-down and the commands on the store as a whole. Owns the
// store, the settings, both windows and the tray icon.
class Program final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Program)

public:
    // The window system is the one Quillbox runs on unless a test names another.
    explicit Program(platform::WindowSystem windowSystem = platform::WindowSystem::current());
    ~Program() override;

    enum class Start { Run, SecondCopy, FolderUnusable };
    // Anything but Run: the caller ends at once (the user has been told).
    // A start that hands a request to the running copy does not beep.
    enum class SecondCopyBeeps { Yes, No };
    Start Form_Initialize(SecondCopyBeeps beeps = SecondCopyBeeps::Yes);
    void Form_Load();
    // In place of Form_Load, for a start that stores one link and ends: the
    // store as the last start left it, the kept-links index and the link
    // commands, and no window (storeonly.cpp).
    void loadStoreOnly();
    // Saves and takes everything down. False, with the user told, when the
    // current category could not be saved: the program then keeps running.
    bool Form_Unload();
    bool ended() const { return m_ended; }
    // The desktop session is ending, or may be: saves what Quillbox would
    // save at shut-down and leaves every window up, in case it is cancelled.
    void saveForSession();

    void mnuSave_Click();
    void mnuSaveContext_Click();
    void mnuRemoveFromRegistry_Click();
    // Shut-down, then the end. When the category cannot be saved the user
    // may quit without saving it; the default answer keeps Quillbox running.
    void mnuQuit_Click();
    void mnuHelp_Click();
    void mnuFirstAid_Click();
    // The box closes before the address chosen in it is opened.
    void mnuAbout_Click();
    // The collection is kept in folder, which holds one, from now on: its
    // lock taken, the shown category saved, the choice remembered. Nothing
    // changes (the user told) when another copy here uses the folder or the
    // shown category cannot be saved.
    void useDataFolder(const QString &folder);

    Context currentContext() const;

    QString FavoritesPath;

    QString folder() const { return m_folder; }
    LinkStore &store() { return *m_store; }
    MainWindow &mainWindow() { return *m_main; }
    TargetWindow &target() { return *m_target; }
    Options &options() { return m_options; }
    LinkCommands &links() { return *m_links; }
    // Made once the main window's first frame is painted; none until then.
    TrayIcon *trayIcon() { return m_tray.get(); }

Q_SIGNALS:
    // useDataFolder moved the collection, and its lock, to folder().
    void dataFolderChanged();

private:
    // The Manage Favorites option as a start finds it.
    void applyManageFavorites(const Context &stored);
    // Asks whether to delete every setting and does so on Yes; true when deleted.
    bool RemoveSettings();
    void loadTarget();
    void addTrayIcon();
    void applyMainGeometry(const Context &stored);
    void applyTargetSettings(const Context &stored);
    LinkContext linkContext();
    void wireCommands();
    void wireToolbar();
    void wireDrops();
    void wireCategoryCommands(const LinkContext &context);
    void wireExportAndWindows();
    void quit();

    QString m_folder;
    platform::WindowSystem m_windowSystem;
    // The context as start-up read it; none before.
    std::optional<Context> m_loaded;
    std::unique_ptr<platform::InstanceLock> m_lock;
    Settings m_settings;
    // Declared before the windows whose menus show them.
    Options m_options;
    std::unique_ptr<LinkStore> m_store;
    // Reads the store: declared after it, so it goes first.
    std::unique_ptr<KeptLinks> m_keptLinks;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<TargetWindow> m_target;
    std::unique_ptr<TrayIcon> m_tray;
    // The commands, for the menus and for whatever else runs them directly.
    std::unique_ptr<FavoritesMirror> m_favorites;
    std::unique_ptr<UndoHistory> m_history;
    std::unique_ptr<LinkCommands> m_links;
    std::unique_ptr<CategoryCommands> m_categories;
    std::unique_ptr<OpenLinkCommand> m_openLink;
    std::unique_ptr<SearchCommand> m_search;
    std::unique_ptr<DropIntake> m_drops;
    std::unique_ptr<ExportCommand> m_export;
    std::unique_ptr<ImportCommand> m_import;
    std::unique_ptr<DataFolderCommand> m_dataFolder;
    std::unique_ptr<RestoreCommand> m_restore;
    bool m_settingsRemoved = false;
    bool m_ended = false;
};
