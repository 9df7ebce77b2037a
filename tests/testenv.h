#pragma once

#include <QString>
#include <QStringList>

// Every test program runs with a HOME, XDG_CONFIG_HOME and XDG_DATA_HOME of
// its own under a temporary folder (set before main), and with message boxes
// and the beep replaced by recorders.
namespace testenv {

QString dataFolder();
QString configFile();
// Empties the data folder and the settings, and resets the recorders.
void reset();

// What the program said since the last reset.
QStringList &questions();
QStringList &reports();
int &beeps();
// The answer the next questions get (Yes unless set).
void answerQuestions(bool yes);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace testenv
