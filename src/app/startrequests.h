#pragma once

#include "app/commandline.h"
#include "desktop/handoverserver.h"

#include <QObject>

class Program;

// What starts ask of the running copy: its own command line once it is up,
// and the command lines later starts hand over at the socket beside the
// data folder's lock, where only the lock's holder listens.
class StartRequests final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartRequests)

public:
    explicit StartRequests(Program &program, QObject *parent = nullptr);

    // The socket of the copy that keeps its links in folder.
    static QString socketPath(const QString &folder);

    // Listens beside the lock of the program's data folder from now on,
    // following the folder when it changes. A socket that cannot be made
    // only leaves later starts unanswered: it is logged, and Quillbox runs.
    void listen();
    // Does what a command line asks: brings the main window forward (out of
    // the tray too) when it asks nothing, opens the Link & Note dialog, or
    // stores the link; done gets the reply for the start that asked.
    void act(const commandline::Parsed &parsed, const HandoverServer::Answer &done);

private:
    Program &m_program;
    HandoverServer m_server;
};
