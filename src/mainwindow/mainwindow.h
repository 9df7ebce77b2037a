#pragma once

#include <QWidget>

#include "desktop/windowgeometry.h"
#include "mainwindow/layout.h"

class EntryView;
class LinkStore;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class Toolbar;

// The main window "Quillbox": category row, the visible list Liste(0), the
// splitter bar, the read-only note box and the bottom row. Geometry follows
// the window in twips; the commands live elsewhere and are reached through
// the signals below.
class MainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(LinkStore &store, QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *ListCat;
    EntryView *Liste0;
    QLabel *BarreSep;
    QPlainTextEdit *Text1;
    QLabel *imgFavorite;
    Toolbar *ToolBar;

    // Layout values that "&Save Context" stores (twips).
    double MainLeft = 0;
    double MainTop = 0;
    double MainWidth = 0;
    double MainHeight = 0;
    int NoteHeight = 495;

    // 0 normal, 1 minimised, 2 maximised.
    int state() const;
    void setNoteHeight(int twips);
    void setOuterGeometry(const QRectF &twips);
    // Minimising hides the window only where a tray can bring it back.
    void setHidesWhenMinimised(bool hides) { m_hidesWhenMinimised = hides; }
    void startMoveTracking() { m_trackMoves = true; }
    // Brings a minimised or hidden window back in its normal state.
    void restore();
    // One step of the splitter, y twips from the bar's top edge.
    void splitterStep(double y);
    double text1Height() const { return m_text1Height; }
    void setFavoritePicture(bool on);

Q_SIGNALS:
    void closeRequested();
    void linksMenuRequested(const QPoint &globalPos);
    void categoriesMenuRequested(const QPoint &globalPos);
    void deleteKeyReleased();
    void listDoubleClicked();
    void favoriteImageClicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Resize();
    void applyHeights(const mainlayout::Heights &heights);
    void placeHeights();
    void nextCategory();
    bool listEvent(QEvent *event);

    LinkStore &m_store;
    platform::WindowFrameFix m_frameFix;
    bool m_hidesWhenMinimised = false;
    bool m_trackMoves = false;
    bool m_splitterDrag = false;
    double m_listWidth = 0;
    double m_listHeight = 0;
    double m_barreTop = 0;
    double m_text1Top = 0;
    double m_text1Height = 495;
    double m_toolBarTop = 0;
};
