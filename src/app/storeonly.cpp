/*
 * Brings up the store, the kept-links index, the Favorites mirror and the link commands without a
 * window.
 */
#include "app/program.h"

#include "commands/favoritesmirror.h"
#include "commands/linkcommands.h"
#include "store/keptlinks.h"

void Program::loadStoreOnly()
{
    m_store = std::make_unique<LinkStore>(m_folder, m_settings);
    // The index and the mirror are both built on the store, so it comes first.
    m_keptLinks = std::make_unique<KeptLinks>(*m_store);
    const Context stored = m_settings.readContext(Context{});
    applyManageFavorites(stored);
    m_store->openCategories(stored.CurCat, stored.LinkListIndex);
    m_favorites = std::make_unique<FavoritesMirror>(*m_store, FavoritesPath);
    m_links = std::make_unique<LinkCommands>(linkContext());
}
