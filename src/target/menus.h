#pragma once

#include "store/categorylimit.h"

#include <QAction>
#include <QMenu>
#include <QObject>

#include <array>

class Options;
namespace platform {
struct WindowSystem;
}

// Every menu of the program. None is a menu bar: the windows and the tray
// pop them up. Each action's object name is its item name (mnuSave, ...).
// Items start disabled; wiring a command to an item enables it.
class Menus final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Menus)

public:
    explicit Menus(QWidget *owner);

    QMenu *Menu;
    QAction *mnuManualAdd;
    QAction *mnuSearch;
    QAction *mnuSave;
    QAction *mnuExport;
    QAction *mnuImport;
    QAction *mnuDataFolder;
    QAction *mnuRestore;
    QMenu *mnuOptions;
    QAction *mnuSaveContext;
    QAction *mnuLittleTarget;
    QAction *mnuTargetOnTop;
    QAction *mnuManageFavorites;
    QAction *mnuSaveOnExit;
    QAction *mnuRemoveFromRegistry;
    QAction *mnuFirstAid;
    QAction *mnuHelp;
    QAction *mnuAbout;
    QAction *mnuQuit;

    QMenu *MenuCategories;
    QAction *mnuCatCreate;
    QAction *mnuCatRename;
    QAction *mnuCatDelete;

    QMenu *MenuLinks;
    QAction *mnuUndo;
    QAction *mnuRedo;
    QAction *mnuLinksAdd;
    QAction *mnuLinksPaste;
    QAction *mnuLinksSwap;
    QAction *mnuLinksSort;
    QAction *mnuLinksCall;
    QAction *mnuLinksEdit;
    QAction *mnuLinksCopy;
    QMenu *mnuLinksMove;
    std::array<QAction *, kMostCategories> mnuListCat{};
    QAction *mnuLinksDelete;

    // The check marks of the Options menu show options from now on, and a
    // click on a mark changes its option.
    void reflect(Options &options);
    // Disables the items the window system cannot carry out, each saying
    // why; their check marks keep what the settings hold. Call after wiring.
    void fitWindowSystem(const platform::WindowSystem &system);

    // Runs command when the item is chosen, and enables the item.
    template<typename Receiver, typename Slot>
    static void wire(QAction *item, Receiver *receiver, Slot slot)
    {
        item->setEnabled(true);
        connect(item, &QAction::triggered, receiver, slot);
    }
};
