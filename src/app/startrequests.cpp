/*
 * Turns a command line into an action on the running program and answers the start that asked.
 * Lines handed over at the socket are parsed and go through act(), and every branch there either
 * calls done or passes it on.
 */
#include "app/startrequests.h"

#include "app/program.h"
#include "commands/linkcommands.h"
#include "mainwindow/mainwindow.h"
#include "platform/instancelock.h"
#include "platform/logging.h"

StartRequests::StartRequests(Program &program, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_server([this](const QStringList &arguments, const HandoverServer::Answer &answer) {
        // The parser is given a program name in front of the arguments that were handed over.
        act(commandline::parse(QStringList{QStringLiteral("quillbox")} + arguments), answer);
    })
{
    connect(&m_program, &Program::dataFolderChanged, this, &StartRequests::listen);
}

QString StartRequests::socketPath(const QString &folder)
{
    return platform::InstanceLock::runtimePathFor(folder, QStringLiteral(".socket"));
}

void StartRequests::listen()
{
    const QString path = socketPath(m_program.folder());
    if (!m_server.listen(path))
        qCWarning(lcPlatform) << "Later starts cannot reach this copy at" << path << ":" << m_server.errorString();
}

void StartRequests::act(const commandline::Parsed &parsed, const HandoverServer::Answer &done)
{
    // A reply the parser made itself goes out first. The check for an ended program must stay
    // ahead of the branches that use the window or the link commands.
    if (parsed.reply) {
        done(*parsed.reply);
    } else if (m_program.ended()) {
        done({platform::Reply::Failed, QStringLiteral("Quillbox is just ending. Start it again.")});
    } else if (!parsed.request) {
        m_program.mainWindow().restore();
        done({});
    } else if (parsed.request->now) {
        // addNow is given done to answer with, while openAdd returns its reply and that is passed
        // on here.
        m_program.links().addNow(*parsed.request, done);
    } else {
        done(m_program.links().openAdd(*parsed.request));
    }
}
