#pragma once

#include "desktop/windowgeometry.h"
#include "editing/search.h"

#include <QDialog>
#include <QObject>

class LinkStore;
class MainWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modal "Search" dialog: the controls over a SearchEngine. Opening it
// moves the main window beside it so that both stay in sight.
class frmSearch final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSearch)

public:
    frmSearch(LinkStore &store, MainWindow &owner);

    QLabel *Label1;
    QLineEdit *tbCriteria;
    QRadioButton *Option[3];
    QCheckBox *Check1;
    QPushButton *btnNext;
    QLabel *lblLastOccurrence;
    QLabel *lblWasFound;
    QPushButton *btnSearch;
    QPushButton *btnCancel;

    const SearchEngine &engine() const { return m_engine; }

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void placeOwner();
    void btnSearch_Click();
    void btnNext_Click();
    SearchIn searchIn() const;
    void showResult();

    SearchEngine m_engine;
    MainWindow &m_owner;
    platform::WindowFrameFix m_frameFix;
    bool m_ownerPlaced = false;
};

// "Sea&rch": brings a minimised main window back, then runs the dialog.
class SearchCommand final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchCommand)

public:
    SearchCommand(LinkStore &store, MainWindow &main, QObject *parent = nullptr);

public Q_SLOTS:
    void mnuSearch_Click();

private:
    LinkStore &m_store;
    MainWindow &m_main;
};
