#pragma once

#include <QDialog>
#include <QRectF>

class QPlainTextEdit;
class QPushButton;

// Where the help window's controls sit, in twips of its client area, for an
// outer width W and height H: the text area grows with the window, the
// buttons keep to its bottom right corner. A window smaller than the margins
// leaves the text area empty rather than negative.
struct HelpLayout
{
    QRectF EcranAide;
    QRectF Command1;  // "&Quit"
    QRectF Command2;  // "&First Aid!"
};
HelpLayout helpLayoutFor(double outerWidth, double outerHeight);

// The window "Help": the help text, read-only, with "&Quit" and, unless it
// was opened from the First Aid window, "&First Aid!".
class Help final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Help)

public:
    Help(bool offerFirstAid, QWidget *parent = nullptr);

    QPlainTextEdit *EcranAide;
    QPushButton *Command2;
    QPushButton *Command1;

Q_SIGNALS:
    // "&First Aid!" was clicked; the window comes back to the front afterwards.
    void firstAidAsked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Resize();
    void Command2_Click();
};

// The help text as the file holds it, its CR LF line ends as line breaks;
// "Help file not found!" without the file.
QString helpText();

