#pragma once

#include "editing/linkcontext.h"

#include <QObject>

class Menus;

// The commands of the Categories menu: create, rename and delete a category,
// each with its names written to the settings at once and the Favorites
// mirror following when the option is on.
class CategoryCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryCommands)

public:
    explicit CategoryCommands(const LinkContext &context, QObject *parent = nullptr);

    // Makes the Categories menu's items run these commands and sets their
    // state each time the menu opens.
    void wire(Menus &menus);

    // Delete needs a second category, create room for one more.
    void MenuCategories_Click(Menus &menus) const;
    void mnuCatCreate_Click();
    void mnuCatRename_Click();
    void mnuCatDelete_Click();
    // Deletes the current category with its shortcuts, without asking;
    // keptIn as LinkStore::deleteCurrentCategory gives it. False when the
    // store did not delete it.
    static bool deleteCurrent(const LinkContext &context, QString *keptIn = nullptr);

private:
    LinkContext m_context;
};
