/*
 * Puts recorders in place of the program's message boxes and beep, for a test to read and steer. A
 * static object registers resetDesktop before main runs; each reset clears the questions and the
 * beep count, sets the answer back to Yes and installs the callbacks. The records are static
 * variables inside functions, so each exists from its first use, whatever the order of static
 * initialization.
 */
#include "desktopenv.h"

#include "desktop/keyboard.h"
#include "desktop/messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testenv {

namespace {

bool &answerYes()
{
    static bool yes = true;
    return yes;
}

void resetDesktop()
{
    questions().clear();
    beeps() = 0;
    answerYes() = true;
    platform::setControlKeySeam(false);
    // The answer is looked up when a question comes, so answerQuestions works without installing
    // the callbacks again.
    platform::setMessageSeam({
        [](const QString &text) {
            questions().append(text);
            return answerYes() ? platform::Answer::Yes : platform::Answer::No;
        },
        [](const QString &text) { reports().append(text); },
        [] { ++beeps(); },
    });
}

struct Recorders
{
    Recorders() { atReset(resetDesktop); }
};
const Recorders recorders;

} // namespace

QStringList &questions()
{
    static QStringList list;
    return list;
}

int &beeps()
{
    static int count = 0;
    return count;
}

void answerQuestions(bool yes)
{
    answerYes() = yes;
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // sendEvent delivers the event before it returns, so the event can live on the stack.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace testenv
