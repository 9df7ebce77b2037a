/*
 * Builds a small dialog of fixed size around one text field and keeps its OK button in step with
 * what is typed. The constructor places the controls and makes the connections, then fills the
 * field, so that Cat_Change already judges a starting name. After that each change of the text
 * runs Cat_Change, and a caller reads the result with name() once the dialog was accepted.
 */
#include "windows/categorydialog.h"

#include "desktop/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

frmCategory::frmCategory(const QString &name, const QStringList &takenNames, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , Cat(new QLineEdit(this))
    , Cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , Command1(new QPushButton(QStringLiteral("OK"), this))
    , Label1(new QLabel(QStringLiteral("Category name:"), this))
    , lblTaken(new QLabel(QStringLiteral("That name is taken."), this))
    , m_takenNames(takenNames)
{
    setObjectName(QStringLiteral("frmCategory"));
    setWindowTitle(QStringLiteral("Category name"));
    setFixedSize(platform::toPixels(4545), platform::toPixels(1440));
    Cat->setObjectName(QStringLiteral("Cat"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Label1->setObjectName(QStringLiteral("Label1"));

    platform::placeTwips(Cat, {120, 360, 4335, 405});
    platform::placeTwips(Cancel, {120, 960, 1215, 375});
    platform::placeTwips(Command1, {3240, 960, 1215, 375});
    platform::placeTwips(Label1, {120, 120, 1215, 255});
    // As wide as its text in the desktop's font, which may not fit the design.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
    Cancel->setToolTip(QStringLiteral("Click here to exit without modification"));
    Command1->setToolTip(QStringLiteral("Click here to save modifications"));
    Command1->setDefault(true);
    Command1->setEnabled(false);
    // A text box takes a drop as its source proposes, perhaps a move.
    Cat->setAcceptDrops(false);
    // The top row's right end, clear of Label1.
    lblTaken->setObjectName(QStringLiteral("lblTaken"));
    // Ends at 2160 + 2295 = 4455 twips, as do Cat (120 + 4335) and Command1 (3240 + 1215), so the
    // three share a right edge.
    platform::placeTwips(lblTaken, {2160, 120, 2295, 255});
    lblTaken->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTaken->setToolTip(QStringLiteral("Another category already has this name; letter case does not count."));
    lblTaken->hide();
    setTabOrder(Cat, Cancel);
    setTabOrder(Cancel, Command1);

    connect(Cat, &QLineEdit::textChanged, this, &frmCategory::Cat_Change);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must follow the connection to Cat_Change. An empty name changes nothing in the empty field
    // and sends no signal; OK then stays disabled as set above.
    Cat->setText(name);
    Cat->selectAll();
    Cat->setFocus();
}

// The text exactly as typed, also after Cancel, so the caller has to check the dialog's result
// first.
QString frmCategory::name() const
{
    return Cat->text();
}

// Compares whole names: with "News" taken, "news" shows lblTaken and disables OK, while "New"
// enables it.
void frmCategory::Cat_Change()
{
    const bool taken = m_takenNames.contains(Cat->text(), Qt::CaseInsensitive);
    lblTaken->setVisible(taken);
    Command1->setEnabled(!Cat->text().isEmpty() && !taken);
}
