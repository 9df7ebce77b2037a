#pragma once

#include "editing/keptline.h"
#include "editing/linkcontext.h"

#include <QDialog>

namespace dropdata {
struct Dropped;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog "Link & Note": the one place where a link and its note are
// typed or corrected. Built fresh for every use, so nothing carries over
// from an earlier opening. In add mode OK puts the pair at the top of the
// current category or appends it to the category chosen in the dialog; in
// edit mode it replaces the selected row, and the category cannot change.
class Comment final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Comment)

public:
    // addMode: add an entry (true) or edit the selected row (false). exec()
    // shows it modally; show() leaves the rest of the program usable.
    Comment(const LinkContext &context, bool addMode);

    QLineEdit *Link;
    QPlainTextEdit *Note;
    QCheckBox *chkFavorite;
    QComboBox *ListCat;
    QPushButton *Command1;
    QPushButton *Cancel;
    QLabel *Label3;
    QLabel *Label1;
    QLabel *Label2;
    // Says why OK stays disabled when a text cannot be stored.
    QLabel *lblProblem;
    // Under the link: the categories that already keep it, for information.
    KeptLine *lblKept;

    // Puts a note into the note box. Unless the user changes it, OK stores it
    // exactly as given, whatever its line breaks.
    void setNote(const QString &note);
    // The note as OK stores it: as given while unchanged; otherwise the box's
    // text with every line break CR LF.
    QString noteText() const;
    // Whether this save updates the shortcut: the Manage Favorites option,
    // reversed while the check box is ticked.
    bool MustUpdateFavorite() const;
    // What a drop does: the link replaced, the note too when the drop brings one.
    void fill(const dropdata::Dropped &dropped);

protected:
    // A drop anywhere on the dialog fills it, as a copy; its text boxes take none.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void layOut();
    void followCategories();
    // The category that OK writes into still exists (and in edit mode is
    // still the one shown).
    bool categoryThere() const;
    void link_Change();
    void makeRoomForProblem();
    void showKept();
    // The check of a burst of edits (a paste, keys typed faster than the
    // events are handled) runs once, after the last of them.
    void showKeptSoon();
    void Command1_Click();

    LinkContext m_context;
    bool m_addMode;
    // In edit mode the row being edited, which does not count as keeping
    // its own link; -1 in add mode.
    int m_editedRow;
    // The chosen category is being deleted.
    bool m_categoryGone = false;
    bool m_keptCheckQueued = false;
    QString m_givenNote;
    // The box's text right after setNote(), to tell whether the user changed it.
    QString m_givenBoxText;
};
