#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The "About" box: the icon, the title, the version, and the author's
// addresses. A click on an address closes the box; the caller opens the
// address then, so the mail program or browser comes up after the box.
class frmAbout final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAbout)

public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDisclaimer;
    QLabel *email;
    QLabel *Label3;
    QPushButton *cmdOK;

    // The address the box was closed by, for CallLink; empty after OK.
    QString chosenLink() const { return m_chosenLink; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_chosenLink;
};

// "Version 1.3.1": the version the program is built as.
QString versionText();
