#pragma once

#include "editing/linkcontext.h"

#include <QObject>

class Menus;

// The commands of the Links/Notes menu on the entries of the current
// category. The toolbar, the list's Delete key and the Target window's
// double click run some of them directly.
class LinkCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkCommands)

public:
    explicit LinkCommands(const LinkContext &context, QObject *parent = nullptr);

    // Makes the menus' items run these commands ("Add a new &Link" of the
    // main menu too) and sets the Links/Notes menu's state as it opens.
    void wire(Menus &menus);

    void mnuLinksAdd_Click();
    void mnuLinksPaste_Click();
    void mnuLinksEdit_Click();
    void mnuLinksCopy_Click();
    // A cut: the entry goes to the clipboard, so pasting brings it back.
    void mnuLinksDelete_Click();
    // An item of "&Move this Link To Category" (mnuListCat(category)): the
    // selected entry goes to the end of that category's file, then leaves
    // this one as a cut does.
    void moveLinkToCategory(int category);
    void mnuLinksSwap_Click();
    void mnuLinksSort_Click();

private:
    QString currentCategoryName() const;

    LinkContext m_context;
};
