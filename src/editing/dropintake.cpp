#include "editing/dropintake.h"

#include "editing/dropdata.h"
#include "editing/linknotedialog.h"

#include <QDropEvent>
#include <QWidget>

DropIntake::DropIntake(const LinkContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void DropIntake::watch(QWidget *target)
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

Comment *DropIntake::dialog() const
{
    return m_dialog;
}

bool DropIntake::DropData(const QMimeData &data)
{
    // An unreadable shortcut ends the drop: nothing to show, nothing stored.
    const std::optional<dropdata::Dropped> dropped = dropdata::read(data);
    if (!dropped)
        return false;
    if (!m_dialog) {
        Comment *dialog = new Comment(m_context, true);
        // Once closed, the dialog is done with: a drop before its deletion
        // opens a new one rather than showing it again.
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            dialog->deleteLater();
            if (m_dialog == dialog)
                m_dialog = nullptr;
        });
        m_dialog = dialog;
    }
    m_dialog->fill(*dropped);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    return true;
}

bool DropIntake::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        dropdata::takeAsCopy(*static_cast<QDropEvent *>(event));
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (dropdata::takeAsCopy(*drop))
            DropData(*drop->mimeData());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
