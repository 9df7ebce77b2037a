#pragma once

#include <QString>

// The system clipboard, as plain text: all the link commands need of it.
namespace platform {

// The clipboard's plain text; "" when it holds no text.
QString clipboardText();
void setClipboardText(const QString &text);

} // namespace platform
