/*
 * Connects the window's controls to the LinkStore and lays them out in twips. Resize, show, state
 * and frame events lead to Form_Resize, which reads the outer geometry, has mainlayout compute the
 * positions and places the controls through placeHeights. A splitter step shifts the same stored
 * heights directly, and the note height it leaves is what the next resize starts from. Input on
 * the child controls comes in through eventFilter and goes out as a signal, a splitter step or a
 * category change in the store.
 */
#include "mainwindow/mainwindow.h"

#include "desktop/twips.h"
#include "mainwindow/entryview.h"
#include "mainwindow/layout.h"
#include "mainwindow/toolbar.h"
#include "store/linkstore.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <cmath>

using platform::toTwips;

namespace {

// The caption must show whole in its designed width, whatever the desktop font.
void fitText(QLabel *label)
{
    // Shrinks in half-point steps and stops at 6 points even if the text is still too wide. A font
    // sized in pixels reports a point size of -1 and is left as it is.
    QFont font = label->font();
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

} // namespace

MainWindow::MainWindow(LinkStore &store, QWidget *parent)
    : QWidget(parent)
    , Label1(new QLabel(QStringLiteral("Category:"), this))
    , ListCat(new QComboBox(this))
    , Liste0(new EntryView(this))
    , BarreSep(new QLabel(this))
    , Text1(new QPlainTextEdit(this))
    , imgFavorite(new QLabel(this))
    , ToolBar(new Toolbar(this))
    , m_store(store)
{
    setObjectName(QStringLiteral("Quillbox"));
    setWindowTitle(QStringLiteral("Quillbox"));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("Next category or right click for menu"));
    Label1->installEventFilter(this);

    ListCat->setObjectName(QStringLiteral("ListCat"));
    ListCat->setToolTip(QStringLiteral("Choose a category"));
    ListCat->setModel(&store.categoryList());
    // Connected after setModel, so the index the combo picks by itself for a new model does not
    // reach the store. The pair below cannot echo endlessly, because the combo signals only a
    // changed index.
    connect(ListCat, &QComboBox::currentIndexChanged, &store, &LinkStore::selectCategory);
    connect(&store, &LinkStore::categorySelected, ListCat, &QComboBox::setCurrentIndex);

    Liste0->setObjectName(QStringLiteral("Liste0"));
    Liste0->setModel(&store.visibleList());
    // setModel gives the view a selection model of its own, so the store's one has to be set after
    // it.
    Liste0->setSelectionModel(&store.selection());
    Liste0->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste0->installEventFilter(this);
    // Mouse events go to the viewport and key events to the view, so listEvent needs the filter on
    // both.
    Liste0->viewport()->installEventFilter(this);
    connect(Liste0, &QAbstractItemView::doubleClicked, this, &MainWindow::listDoubleClicked);

    BarreSep->setObjectName(QStringLiteral("BarreSep"));
    BarreSep->setCursor(Qt::SizeVerCursor);
    BarreSep->installEventFilter(this);

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette notePalette = Text1->palette();
    notePalette.setColor(QPalette::Base, QColor(144, 144, 144));
    notePalette.setColor(QPalette::Text, Qt::white);
    Text1->setPalette(notePalette);
    connect(&store, &LinkStore::shownNoteChanged, Text1, &QPlainTextEdit::setPlainText);

    imgFavorite->setObjectName(QStringLiteral("imgFavorite"));
    imgFavorite->setToolTip(QStringLiteral("Manage Favorites"));
    imgFavorite->installEventFilter(this);
    setFavoritePicture(false);

    connect(&store, &LinkStore::UpdateToolbar, ToolBar,
            [this] { ToolBar->UpdateToolbar(m_store.selectedRow() >= 0, m_store.ListDirty()); });

    // fitText measures against the label's width, so the label is placed first.
    platform::placeTwips(Label1, mainlayout::kLabel1);
    fitText(Label1);
    // Designed geometry until the first layout pass.
    setNoteHeight(NoteHeight);
    platform::setOuterSize(this, {mainlayout::kDesignWidth, mainlayout::kDesignHeight});
}

int MainWindow::state() const
{
    // Tested first, because a window can be minimised and maximised at once; it then counts as
    // minimised.
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

void MainWindow::setFavoritePicture(bool on)
{
    imgFavorite->setPixmap(QPixmap(on ? QStringLiteral(":/resources/favorite_on.png")
                                      : QStringLiteral(":/resources/favorite_off.png")));
}

void MainWindow::setNoteHeight(int twips)
{
    // m_text1Height feeds the layout and NoteHeight is the whole number kept for saving. The
    // height is taken as given: the limits in mainlayout apply to splitter steps only.
    m_text1Height = twips;
    NoteHeight = twips;
    applyHeights(mainlayout::heightsFor(platform::outerGeometry(this).height(), twips));
    placeHeights();
}

void MainWindow::setOuterGeometry(const QRectF &twips)
{
    m_frameFix.setOuterGeometry(this, twips);
}

void MainWindow::restore()
{
    // Only the minimised flag goes, so a maximised window comes back maximised. It must go before
    // show(), whose showEvent runs Form_Resize and would hide a still minimised window again.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Only stores the numbers; placeHeights moves the controls. It derives the favourite picture's top
// from the toolbar's, so imgFavoriteTop is not kept.
void MainWindow::applyHeights(const mainlayout::Heights &heights)
{
    m_listHeight = heights.listHeight;
    m_barreTop = heights.barreSepTop;
    m_text1Top = heights.text1Top;
    m_toolBarTop = heights.toolBarTop;
}

void MainWindow::placeHeights()
{
    // m_listWidth is 0 until Form_Resize has met a width of at least kMinWidth.
    const double width = m_listWidth > 0 ? m_listWidth : mainlayout::widthsFor(MainWidth).list;
    platform::placeTwips(Liste0, {0, 390, width, m_listHeight});
    // The bar is 105 high but the note box starts 50 below its top, so only those upper 50 twips
    // can be grabbed.
    platform::placeTwips(BarreSep, {15, m_barreTop, width, 105});
    platform::placeTwips(Text1, {0, m_text1Top, width, m_text1Height});
    // The note box covers the lower part of the bar.
    Text1->raise();
    platform::placeTwips(ToolBar, {300, m_toolBarTop, 2685, mainlayout::kToolBarHeight});
    platform::placeTwips(imgFavorite, {45, m_toolBarTop + 75, 180, 240});
}

void MainWindow::Form_Resize()
{
    // Leaving here keeps the size and position recorded before the window was minimised.
    if (isMinimized()) {
        if (m_hidesWhenMinimised)
            hide();
        return;
    }
    // Nothing is recorded while hidden; showEvent runs this again.
    if (!isVisible())
        return;
    const QRectF outer = platform::outerGeometry(this);
    MainWidth = outer.width();
    MainHeight = outer.height();
    MainTop = outer.top();
    MainLeft = outer.left();

    // A side under its minimum keeps its last layout values and is then enlarged: at 2500 x 3000
    // the heights are laid out for 3000, and the window is set to 2730 x 3000.
    bool snap = false;
    QSizeF snapped(MainWidth, MainHeight);
    if (MainWidth >= mainlayout::kMinWidth) {
        const auto widths = mainlayout::widthsFor(MainWidth);
        m_listWidth = widths.list;
        platform::placeTwips(ListCat, {765, 15, widths.listCat, 315});
    } else {
        snap = true;
        snapped.setWidth(mainlayout::kMinWidth);
    }
    if (MainHeight >= mainlayout::kMinHeight) {
        // The note box keeps its height, so the list takes up the whole change.
        applyHeights(mainlayout::heightsFor(MainHeight, m_text1Height));
    } else {
        snap = true;
        snapped.setHeight(mainlayout::kMinHeight);
    }
    placeHeights();
    if (snap) {
        MainWidth = snapped.width();
        MainHeight = snapped.height();
        platform::setOuterSize(this, snapped);
    }
}

void MainWindow::splitterStep(double y)
{
    if (const auto height = mainlayout::splitterStep(m_text1Height, y)) {
        // A step of 60 down from 495 gives a note box of 435: the list grows by 60, the bar and
        // the note's top move down by 60, and the note's bottom stays put.
        const double delta = m_text1Height - *height;
        m_listHeight += delta;
        m_barreTop += delta;
        m_text1Top += delta;
        m_text1Height = *height;
        placeHeights();
    }
    // Rounded only for saving; m_text1Height keeps the fraction, so rounding does not add up over
    // many steps.
    NoteHeight = static_cast<int>(std::lround(m_text1Height));
}

void MainWindow::nextCategory()
{
    const int count = ListCat->count();
    if (count == 0)
        return;
    const int selected = ListCat->currentIndex();
    // Three categories go round as 0, 1, 2, 0; with none selected (-1) it starts at 0.
    m_store.selectCategory(selected < 0 || selected == count - 1 ? 0 : selected + 1);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() != platform::frameChangeEvent())
        return QWidget::event(event);
    m_frameFix.check(this);
    // The outer geometry changed with the frame.
    Form_Resize();
    return true;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frameFix.check(this);
    Form_Resize();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_frameFix.check(this);
    // Until startMoveTracking is called, plain moves leave the stored position alone, though
    // Form_Resize still records it.
    if (m_trackMoves && !isMinimized() && isVisible()) {
        const QRectF outer = platform::outerGeometry(this);
        MainLeft = outer.left();
        MainTop = outer.top();
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_frameFix.check(this);
    Form_Resize();
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Minimising need not bring a resize event, so the hiding in Form_Resize is reached from here.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Shut-down decides whether the program ends.
    event->ignore();
    Q_EMIT closeRequested();
}

// True keeps the event from the list; false lets the list handle it as usual.
bool MainWindow::listEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A right click must not move the selection its menu acts on.
        return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // On a release, buttons() no longer holds the released button, so NoButton means that no
        // other one is still down.
        if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::NoButton) {
            Q_EMIT linksMenuRequested(mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A held key can send repeated releases; only the real one counts, so one long press asks
        // for one deletion.
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat() && m_store.selectedRow() >= 0)
            Q_EMIT deleteKeyReleased();
        return false;
    }
    default:
        return false;
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Liste0 || watched == Liste0->viewport())
        return listEvent(event);
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Any other release moves on a category, even a right one while another button is held.
        if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::NoButton)
            Q_EMIT categoriesMenuRequested(mouse->globalPosition().toPoint());
        else
            nextCategory();
        return true;
    }
    if (watched == imgFavorite && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT favoriteImageClicked();
        return true;
    }
    if (watched == BarreSep) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Set anew at each press, so pressing another button during a drag ends it.
            m_splitterDrag = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_splitterDrag = false;
            return true;
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The position is relative to the bar, which moves with each accepted step, so y is
            // the distance still to go, not the total since the press.
            if (m_splitterDrag && mouse->buttons() == Qt::LeftButton)
                splitterStep(toTwips(qRound(mouse->position().y())));
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
