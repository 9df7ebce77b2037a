#pragma once

#include "testenv.h"

#include <QEvent>
#include <QPoint>
#include <QStringList>

class QWidget;

// What the tests of the windows add to testenv: message boxes and the beep
// replaced by recorders, and the control key released, at each reset.
namespace testenv {

// What the program said since the last reset.
QStringList &questions();
int &beeps();
// The answer the next questions get (Yes unless set).
void answerQuestions(bool yes);

// A mouse event with exactly these buttons held (QTest cannot hold two).
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);

} // namespace testenv
