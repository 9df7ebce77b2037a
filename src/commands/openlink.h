#pragma once

#include "store/linkform.h"

#include <QObject>
#include <QString>

class LinkStore;

// Opens link with the desktop's default handler. Without a Favorites folder
// (favoritesPath empty) web, FTP and mail links go to the program that opens
// web pages instead. A beep says when nothing could open the link.
void CallLink(const QString &link, const QString &favoritesPath);

// "&Call this Link": opens the selected entry's link.
class OpenLinkCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenLinkCommand)

public:
    OpenLinkCommand(LinkStore &store, const QString &favoritesPath, QObject *parent = nullptr);

public Q_SLOTS:
    void mnuLinksCall_Click();

private:
    LinkStore &m_store;
    QString m_favoritesPath;
};
