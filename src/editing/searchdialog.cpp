/*
 * Shows the search dialog and drives a SearchEngine from it. The buttons hand the text and the
 * options to the engine, and showResult() copies its answer back into the labels and the Next
 * button. The dialog puts itself near the screen's corner and, once its frame is known, moves the
 * main window beside it a single time. SearchCommand builds a new dialog for each use, so no
 * search carries over to the next opening.
 */
#include "editing/searchdialog.h"

#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "mainwindow/mainwindow.h"
#include "store/linkstore.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The inside of the dialog in twips, the unit of the placements in the constructor too.
constexpr double kClientWidth = 4305;
constexpr double kClientHeight = 2640;

// Fits widgets whose constructor takes a text and a parent. For a QLineEdit that text is the
// contents, not a caption, so tbCriteria is made without one.
template<typename Widget>
Widget *control(QWidget *parent, const QString &name, const QString &caption = QString())
{
    auto *widget = new Widget(caption, parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmSearch::frmSearch(LinkStore &store, MainWindow &owner)
    : QDialog(&owner)
    , Label1(control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Search criteria:")))
    , tbCriteria(control<QLineEdit>(this, QStringLiteral("tbCriteria")))
    , Option{control<QRadioButton>(this, QStringLiteral("Option(0)"), QStringLiteral("In &Link")),
             control<QRadioButton>(this, QStringLiteral("Option(1)"), QStringLiteral("In &Note")),
             control<QRadioButton>(this, QStringLiteral("Option(2)"), QStringLiteral("&Both"))}
    , Check1(control<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("Browse &All categories")))
    , btnNext(control<QPushButton>(this, QStringLiteral("btnNext"), QStringLiteral("N&ext")))
    , lblLastOccurrence(
          control<QLabel>(this, QStringLiteral("lblLastOccurrence"), QStringLiteral("and this is the last one")))
    , lblWasFound(control<QLabel>(this, QStringLiteral("lblWasFound")))
    , btnSearch(control<QPushButton>(this, QStringLiteral("btnSearch"), QStringLiteral("New &Search")))
    , btnCancel(control<QPushButton>(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel")))
    , m_engine(store)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    setFixedSize(platform::toPixels(kClientWidth), platform::toPixels(kClientHeight));

    platform::placeTwips(Label1, {120, 105, 2640, 255});
    platform::placeTwips(tbCriteria, {120, 390, 2640, 315});
    platform::placeTwips(Option[0], {2940, 90, 1245, 255});
    platform::placeTwips(Option[1], {2940, 390, 1245, 255});
    platform::placeTwips(Option[2], {2940, 690, 1245, 255});
    platform::placeTwips(Check1, {120, 840, 2640, 255});
    platform::placeTwips(btnCancel, {120, 1215, 1335, 375});
    platform::placeTwips(btnSearch, {2850, 1215, 1335, 375});
    // The etched line: a grey line with a white one under it.
    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // Leaves 60 twips free at either end: 4305 - 120 = 4185 wide, from 60 to 4245.
    platform::placeTwips(separator, {60, 1740, kClientWidth - 120, 30});
    platform::placeTwips(lblWasFound, {120, 1920, 2640, 255});
    platform::placeTwips(lblLastOccurrence, {120, 2205, 2640, 255});
    platform::placeTwips(btnNext, {2850, 1995, 1335, 375});

    // A text box takes a drop as its source proposes, perhaps a move.
    tbCriteria->setAcceptDrops(false);
    // Set before the connections below, so ticking Check1 here does not call setRange(); the
    // engine starts with all categories anyway.
    Option[2]->setChecked(true);
    Check1->setChecked(true);
    btnNext->setEnabled(false);
    lblLastOccurrence->hide();
    btnSearch->setEnabled(false);
    btnSearch->setDefault(true);

    setTabOrder(tbCriteria, Option[0]);
    setTabOrder(Option[0], Option[1]);
    setTabOrder(Option[1], Option[2]);
    setTabOrder(Option[2], Check1);
    setTabOrder(Check1, btnNext);
    setTabOrder(btnNext, btnSearch);
    setTabOrder(btnSearch, btnCancel);

    connect(tbCriteria, &QLineEdit::textChanged, btnSearch,
            [this](const QString &text) { btnSearch->setEnabled(!text.isEmpty()); });
    // Takes effect at once: the next step starts at the top of the new range, while the occurrence
    // count runs on until a new search. A Next button that is disabled stays so.
    connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) { m_engine.setRange(ticked); });
    connect(btnSearch, &QPushButton::clicked, this, &frmSearch::btnSearch_Click);
    connect(btnNext, &QPushButton::clicked, this, &frmSearch::btnNext_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QAbstractItemModel &names = store.categoryList();
    connect(&names, &QAbstractItemModel::rowsInserted, this, [this] { m_engine.categoriesInserted(); });
    // first and last are the indexes from before the removal. With a range of 0 to 4 and a next
    // step in 3, removing 1 to 2 leaves a range up to 2 and the next step in 1.
    connect(&names, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { m_engine.categoriesRemoved(first, last); });

    Form_Load();
}

void frmSearch::Form_Load()
{
    // Near the screen's top-left corner, so the main window fits beside it,
    // and clear of the panels there.
    m_frameFix.moveOuter(this, platform::availableTwips().topLeft());
}

bool frmSearch::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // The frame change event ends here; others go through QDialog first, so the steps below see
    // the dialog as the event left it.
    const bool handled = type == platform::frameChangeEvent() || QDialog::event(event);
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize || type == platform::frameChangeEvent()) {
        m_frameFix.check(this);
        // Any of these events may be the first at which the frame is known, so each one tries;
        // placeOwner() itself sees to it that only one attempt counts.
        placeOwner();
    }
    return handled;
}

// The main window goes beside the dialog's outer geometry, which is known
// once the window manager has framed the dialog, after it is shown.
void frmSearch::placeOwner()
{
    if (m_ownerPlaced || !isVisible() || !platform::frameMargins(this))
        return;
    // Set before the state is looked at, so the decision falls once per dialog: a main window that
    // changes state or is moved by the user later stays where it is.
    m_ownerPlaced = true;
    // A maximised main window is left where it is.
    if (m_owner.state() != 0)
        return;
    // Each axis is worked out alone. A dialog at left 0, 4400 wide, beside a main window 9000 wide
    // on a screen of 20000: there is no room on the left, so the window goes to 0 + 4400 - 500 =
    // 3900.
    const QPointF topLeft = PlaceOwnerBesideDialog(platform::outerGeometry(this),
                                                   platform::outerGeometry(&m_owner).size(),
                                                   platform::screenTwips().size());
    platform::moveOuter(&m_owner, topLeft.x(), topLeft.y());
}

SearchIn frmSearch::searchIn() const
{
    if (Option[0]->isChecked())
        return SearchIn::Link;
    return Option[1]->isChecked() ? SearchIn::Note : SearchIn::Both;
}

void frmSearch::btnSearch_Click()
{
    // Passes the range again because earlier steps have moved StartCat and StartRow on; the search
    // starts over at its top.
    m_engine.newSearch(tbCriteria->text(), searchIn(), Check1->isChecked());
    showResult();
}

void frmSearch::btnNext_Click()
{
    // Text and options are read afresh, so a change since the last step counts from here on. The
    // range is not passed: the toggled signal of Check1 has already set it.
    m_engine.FindNext(tbCriteria->text(), searchIn());
    showResult();
}

void frmSearch::showResult()
{
    // When a step finds nothing after three occurrences, Next is disabled, "Occurrence #3 found"
    // stays and the label under it appears. With no occurrence at all, only "Text not found!"
    // shows.
    btnNext->setEnabled(m_engine.nextEnabled());
    lblWasFound->setText(m_engine.wasFound());
    lblLastOccurrence->setVisible(m_engine.lastOccurrenceShown());
}

SearchCommand::SearchCommand(LinkStore &store, MainWindow &main, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_main(main)
{
}

void SearchCommand::mnuSearch_Click()
{
    // Comes before the dialog is built, since placeOwner() moves the main window only when its
    // state() is 0.
    if (m_main.state() == 1)
        m_main.restore();
    frmSearch dialog(m_store, m_main);
    dialog.exec();
}
