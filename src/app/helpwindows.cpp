/*
 * Runs each window as a modal dialog on the stack; the other opens nested above it with its offer
 * switched off, so at most two stack up.
 */
#include "app/helpwindows.h"

#include "windows/firstaid.h"
#include "windows/helpwindow.h"

void ShowHelp(bool offerFirstAid, QWidget *parent)
{
    Help window(offerFirstAid, parent);
    QObject::connect(&window, &Help::firstAidAsked, &window, [&window] { ShowFirstAid(false, &window); });
    window.exec();
}

void ShowFirstAid(bool offerHelp, QWidget *parent)
{
    frmFirstAid window(offerHelp, parent);
    QObject::connect(&window, &frmFirstAid::helpAsked, &window, [&window] { ShowHelp(false, &window); });
    window.exec();
}
