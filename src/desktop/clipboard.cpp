/*
 * Reads and writes plain text through Qt's application-wide clipboard, so a QGuiApplication must
 * exist.
 */
#include "desktop/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace platform
