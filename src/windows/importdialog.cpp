/*
 * Asks for one category out of a list, under a message that names the folders concerned. The
 * caller passes the names and the row to start on, runs the dialog, and reads chosenCategory() if
 * it was accepted. The button box turns a click into accept or reject by the role each button was
 * added with.
 */
#include "windows/importdialog.h"

#include "store/categorylimit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImport::frmImport(const QString &folders, const QStringList &categoryNames, int current, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(this))
    , Category(new QComboBox(this))
    , Cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , Command1(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import from Html"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Category->setObjectName(QStringLiteral("Category"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Command1->setObjectName(QStringLiteral("Command1"));

    Label1->setWordWrap(true);
    // The folders are filled in last, so a folder name such as "50%1" is not searched for place
    // markers.
    Label1->setText(QStringLiteral("Quillbox holds at most %1 categories, so these folders get none of their own:\n"
                                   "%2\n\nTheir entries go to this category, with the folder in front of the note:")
                        .arg(kMostCategories)
                        .arg(folders));
    Category->addItems(categoryNames);
    // Must follow addItems; a row outside the list leaves nothing chosen.
    Category->setCurrentIndex(current);
    Command1->setDefault(true);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(Command1, QDialogButtonBox::AcceptRole);
    buttons->addButton(Cancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Category);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Category->setFocus();
}

// A position in categoryNames as passed in, so two equal names stay distinct; -1 when nothing is
// chosen.
int frmImport::chosenCategory() const
{
    return Category->currentIndex();
}
