#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog "Category name", in which a category name is typed: empty to
// create a category, the current name, all selected, to rename one. OK
// (accepted) stays disabled while the name is empty or, whatever its letter
// case, one of takenNames (the other categories'), and lblTaken then says
// why; two categories of one name would share one shortcut folder. Cancel,
// Esc and the close box reject it. exec() shows it modally.
class frmCategory final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCategory)

public:
    frmCategory(const QString &name, const QStringList &takenNames, QWidget *parent = nullptr);

    QLineEdit *Cat;
    QPushButton *Cancel;
    QPushButton *Command1;
    QLabel *Label1;
    QLabel *lblTaken;

    QString name() const;

private:
    void Cat_Change();

    QStringList m_takenNames;
};
