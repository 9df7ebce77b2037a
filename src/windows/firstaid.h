#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The window "First Aid!": the First Aid picture, the parts of the windows
// named, with "&Help" (unless it was opened from the help window) and "&Quit".
class frmFirstAid final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmFirstAid)

public:
    frmFirstAid(bool offerHelp, QWidget *parent = nullptr);

    QLabel *Picture1;
    QLabel *Label1;
    QPushButton *Command2;
    QPushButton *Command1;

Q_SIGNALS:
    // "&Help" was clicked; the window comes back to the front afterwards.
    void helpAsked();

private:
    void Command2_Click();
};
