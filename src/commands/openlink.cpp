#include "commands/openlink.h"

#include "platform/messages.h"
#include "platform/shell.h"
#include "store/linkstore.h"

namespace {

bool isMailLink(const QString &link)
{
    return link.startsWith(QLatin1String("MAILTO:"), Qt::CaseInsensitive);
}

bool isWebOrMailLink(const QString &link)
{
    return link.startsWith(QLatin1String("HTTP:"), Qt::CaseInsensitive)
        || link.startsWith(QLatin1String("FTP:"), Qt::CaseInsensitive) || isMailLink(link);
}

} // namespace

void NormalizeLink(QString &link)
{
    if (link.startsWith(QLatin1Char('<'))) {
        link.remove(0, 1);
        if (link.endsWith(QLatin1Char('>')))
            link.chop(1);
    }
    // Anything with an "@" is taken for a mail address.
    if (link.contains(QLatin1Char('@')) && !isMailLink(link))
        link.prepend(QStringLiteral("MAILTO:"));
}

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
    QString link = m_store.link(row);
    NormalizeLink(link);
    CallLink(link, m_favoritesPath);
}
