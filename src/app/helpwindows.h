#pragma once

class QWidget;

// The help window and the First Aid window, shown modally; each returns when
// its window has been closed. Each window offers the other, which then
// leaves out the way back.
void ShowHelp(bool offerFirstAid, QWidget *parent = nullptr);
void ShowFirstAid(bool offerHelp, QWidget *parent = nullptr);
