#pragma once

#include "editing/linkcontext.h"

#include <QObject>
#include <QPointer>

class Comment;
class QMimeData;
class QWidget;

// Drag-and-drop intake: every drop target (the Target window, the list)
// hands its drags to the same steps here, and each is taken as a copy or
// refused. A drop never stores anything itself: it fills the Link & Note
// dialog in add mode and shows it without blocking; a drop while that
// dialog is open fills the same one.
class DropIntake final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropIntake)

public:
    explicit DropIntake(const LinkContext &context, QObject *parent = nullptr);

    // Makes target take drops: each a copy or refused, and a taken one goes
    // to DropData.
    void watch(QWidget *target);

    // Fills and shows the dialog; false (no dialog) when data brought
    // nothing to show.
    bool DropData(const QMimeData &data);
    // The dialog of the drops while it is open; null otherwise.
    Comment *dialog() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LinkContext m_context;
    QPointer<Comment> m_dialog;
};
