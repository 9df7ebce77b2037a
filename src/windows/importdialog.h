#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "Import from Html": asked only when the page has more folders than there
// are free categories; folders names them. The category chosen takes the
// entries of the folders that find none. OK accepts; Cancel, Esc and the close box import nothing.
class frmImport final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmImport)

public:
    frmImport(const QString &folders, const QStringList &categoryNames, int current, QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *Category;
    QPushButton *Cancel;
    QPushButton *Command1;

    int chosenCategory() const;
};
