/*
 * Shows questions, reports and beeps through Qt unless the matching callback of one process-wide
 * seam is set. The callbacks are checked one by one, so a test may replace just one and keep the
 * others real.
 */
#include "desktop/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
MessageSeam &seam()
{
    static MessageSeam instance;
    return instance;
}
const QString kTitle = QStringLiteral("Quillbox");
} // namespace

Answer ask(const QString &text, QWidget *parent)
{
    if (seam().onAsk)
        return seam().onAsk(text);
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::No);
    // Only a pressed Yes button counts as consent; closing the box any other way gives No.
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void tell(const QString &text, QWidget *parent, bool failure, const QString &details)
{
    if (seam().onTell) {
        seam().onTell(details.isEmpty() ? text : text + QLatin1Char('\n') + details);
        return;
    }
    QMessageBox box(failure ? QMessageBox::Warning : QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

void beep()
{
    if (seam().onBeep) {
        seam().onBeep();
        return;
    }
    QApplication::beep();
}

void setMessageSeam(MessageSeam replacement)
{
    seam() = std::move(replacement);
}

} // namespace platform
