#pragma once

#include <QObject>

class LinkStore;
class QWidget;

// "&Export to Html" with its progress and its messages. An export of many
// full categories takes a while: a progress window appears when it lasts,
// and the windows keep painting meanwhile.
class ExportCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportCommand)

public:
    ExportCommand(LinkStore &store, QWidget *window, QObject *parent = nullptr);

public Q_SLOTS:
    void mnuExport_Click();

private:
    LinkStore &m_store;
    QWidget *m_window;
};
