#pragma once

// What the link command and Link & Note dialog tests share: a store over
// the test data folder with named categories, the options, the menus, a
// recorder in place of the Favorites mirror, and a driver for the modal
// dialog.

#include "desktopenv.h"
#include "editing/favoriteshortcuts.h"
#include "editing/linkcontext.h"
#include "editing/linknotedialog.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"
#include "store/options.h"
#include "store/settings.h"
#include "target/menus.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

struct ShortcutLog final : FavoriteShortcuts
{
    QStringList calls;
    void WriteFavorite(const QString &link, const QString &note, int category) override
    {
        calls << QStringLiteral("write %1|%2|%3").arg(link, note).arg(category);
    }
    void DeleteFavorites(const QString &categoryName, const QString &note) override
    {
        calls << QStringLiteral("delete %1|%2").arg(categoryName, note);
    }
    void DeleteFavoritesFolder(const QString &categoryName, const QStringList &notes) override
    {
        calls << QStringLiteral("delete folder %1|%2").arg(categoryName, notes.join(QLatin1Char(',')));
    }
    void RenameFavoritesFolder(const QString &oldName, const QString &newName) override
    {
        calls << QStringLiteral("rename %1|%2").arg(oldName, newName);
    }
};

struct LinkFixture
{
    explicit LinkFixture(const QStringList &categories, int current = 0, int linkListIndex = 0)
        : store(testenv::dataFolder(), settings)
        , menus(&owner)
    {
        testenv::watch(store);
        testenv::openCategories(store, settings, categories, current, linkListIndex);
    }

    // Rows of the current category, as if loaded: the store stays clean.
    void setRows(const QStringList &links, const QStringList &notes)
    {
        testenv::loadRows(store, links, notes);
    }

    void setFavorites(bool on)
    {
        options.set(Options::ManageFavorites, on);
    }

    LinkContext context(bool favoritesFolderKnown = true)
    {
        return {store, options, favoritesFolderKnown, &shortcuts, nullptr};
    }

    categoryfile::Entries fileOf(int category) const
    {
        return categoryfile::decode(testenv::readFile(store.categoryFile(category)));
    }

    QWidget owner;
    Settings settings;
    LinkStore store;
    Options options;
    Menus menus;
    ShortcutLog shortcuts;
};

// Runs act on a dialog of type Dialog once a command has opened it modally,
// then cancels it if act left it open, so that no test waits on it.
template <typename Dialog>
class WhenModalOpens final
{
public:
    explicit WhenModalOpens(std::function<void(Dialog &)> act)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act = std::move(act)] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_opened = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        m_timer.start(0);
    }

    bool opened() const { return m_opened; }

private:
    QTimer m_timer;
    bool m_opened = false;
};

// The Link & Note dialog.
using WhenDialogOpens = WhenModalOpens<Comment>;
