#pragma once

#include "commands/addrequest.h"
#include "desktop/handover.h"
#include "editing/linkcontext.h"

#include <QObject>

#include <functional>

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

    // A link from outside: the Link & Note dialog of Add, filled in and
    // shown without blocking, a dialog of its own for each request, with
    // the category chosen when one is named. Failed, saying why, when no
    // category has that name.
    platform::Reply openAdd(const AddRequest &request);
    // A link from outside stored as OK of that dialog would store it,
    // without the dialog, and saved. Once the kept-links index has read
    // every category, done gets where it went; where it is kept already
    // (AlreadyKept, nothing stored); or why nothing could be stored.
    void addNow(const AddRequest &request, std::function<void(const platform::Reply &)> done);

private:
    QString currentCategoryName() const;
    // The category of that name, the current one for none; -1, with why in
    // refusal, when there is no such category.
    int categoryNamed(const QString &name, platform::Reply *refusal) const;
    platform::Reply storeNow(const AddRequest &request);

    LinkContext m_context;
};
