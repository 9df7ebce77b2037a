/*
 * Opens a link, choosing between the program for web pages and the desktop's default handler, and
 * beeps on failure. The menu command feeds it the selected entry.
 */
#include "commands/openlink.h"

#include "desktop/messages.h"
#include "desktop/shell.h"
#include "store/linkstore.h"

namespace {

bool isWebOrMailLink(const QString &link)
{
    return link.startsWith(QLatin1String("HTTP:"), Qt::CaseInsensitive)
        || link.startsWith(QLatin1String("FTP:"), Qt::CaseInsensitive) || isMailLink(link);
}

} // namespace

void CallLink(const QString &link, const QString &favoritesPath)
{
    // A known Favorites folder stands for a desktop that opens any link itself.
    const bool opened = favoritesPath.isEmpty() && isWebOrMailLink(link) ? platform::startHtmlProgram(link)
                                                                         : platform::openDefault(link);
    if (!opened)
        platform::beep();
}

OpenLinkCommand::OpenLinkCommand(LinkStore &store, const QString &favoritesPath, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_favoritesPath(favoritesPath)
{
}

void OpenLinkCommand::mnuLinksCall_Click()
{
    const int row = m_store.selectedRow();
    if (row < 0)
        return;
    // A copy: NormalizeLink changes it in place, and the stored link stays as written.
    QString link = m_store.link(row);
    NormalizeLink(link);
    CallLink(link, m_favoritesPath);
}
