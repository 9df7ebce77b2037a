#include "editing/linknotedialog.h"

#include "desktop/twips.h"
#include "editing/dropdata.h"
#include "editing/storabletext.h"
#include "editing/undorecorder.h"
#include "store/keptlinks.h"
#include "store/linkstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <limits>
#include <utility>

using platform::toPixels;

Comment::Comment(const LinkContext &context, bool addMode)
    : QDialog(context.window)
    , Link(new QLineEdit(this))
    , Note(new QPlainTextEdit(this))
    , chkFavorite(new QCheckBox(this))
    , ListCat(new QComboBox(this))
    , Command1(new QPushButton(QStringLiteral("OK"), this))
    , Cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , Label3(new QLabel(QStringLiteral("Category:"), this))
    , Label1(new QLabel(QStringLiteral("Link:"), this))
    , Label2(new QLabel(QStringLiteral("Note:"), this))
    , lblProblem(new QLabel(this))
    , lblKept(new KeptLine(this))
    , m_context(context)
    , m_addMode(addMode)
    , m_editedRow(addMode ? -1 : context.store.selectedRow())
{
    setObjectName(QStringLiteral("Comment"));
    setWindowTitle(QStringLiteral("Link & Note"));
    Link->setObjectName(QStringLiteral("Link"));
    Note->setObjectName(QStringLiteral("Note"));
    chkFavorite->setObjectName(QStringLiteral("chkFavorite"));
    ListCat->setObjectName(QStringLiteral("ListCat"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblKept->setObjectName(QStringLiteral("lblKept"));

    // A long link is refused with a reason, never cut to the box's limit.
    Link->setMaxLength(std::numeric_limits<int>::max());
    Note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Note->setTabChangesFocus(true);
    // A box would insert the text where it lands and take it as the
    // source proposes, perhaps a move.
    setAcceptDrops(true);
    Link->setAcceptDrops(false);
    Note->setAcceptDrops(false);
    ListCat->setToolTip(QStringLiteral("Choose a category"));
    Command1->setToolTip(QStringLiteral("Click here to save modifications"));
    Cancel->setToolTip(QStringLiteral("Click here to exit without modification"));
    Command1->setDefault(true);
    Command1->setEnabled(false);
    lblProblem->setWordWrap(true);
    lblProblem->hide();
    layOut();

    chkFavorite->setText(context.favoritesOn() ? QStringLiteral("Don't &update Favorite")
                                               : QStringLiteral("&Update Favorite"));
    chkFavorite->setEnabled(context.favoritesFolderKnown);
    // The names as the store has them, following creates, renames and deletes.
    ListCat->setModel(&context.store.categoryList());
    ListCat->setCurrentIndex(context.store.CurCat());
    followCategories();
    // An edit never moves a link: moving is a command of its own.
    ListCat->setEnabled(addMode);
    Label3->setEnabled(addMode);

    connect(Link, &QLineEdit::textChanged, this, &Comment::link_Change);
    connect(Note, &QPlainTextEdit::textChanged, this, &Comment::link_Change);
    connect(chkFavorite, &QCheckBox::toggled, this, &Comment::link_Change);
    connect(Command1, &QPushButton::clicked, this, &Comment::Command1_Click);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (context.keptLinks) {
        connect(Link, &QLineEdit::textChanged, this, &Comment::showKeptSoon);
        connect(context.keptLinks, &KeptLinks::updated, this, &Comment::showKept);
        // Only what changed since the last opening is read again, in the background.
        context.keptLinks->refresh();
    }
}

void Comment::followCategories()
{
    QAbstractItemModel &names = m_context.store.categoryList();
    // The combo would move on to a neighbour of a deleted category: the
    // entry must not go there behind the user's back.
    connect(&names, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                m_categoryGone = ListCat->currentIndex() >= first && ListCat->currentIndex() <= last;
            });
    connect(&names, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (std::exchange(m_categoryGone, false))
            ListCat->setCurrentIndex(-1);
        link_Change();
    });
    connect(ListCat, &QComboBox::currentIndexChanged, this, &Comment::link_Change);
    connect(&m_context.store, &LinkStore::categorySelected, this, &Comment::link_Change);
}

bool Comment::categoryThere() const
{
    const int category = ListCat->currentIndex();
    // An edit changes a row of the category shown when the dialog opened.
    return category >= 0 && (m_addMode || category == m_context.store.CurCat());
}

void Comment::layOut()
{
    auto *categoryRow = new QHBoxLayout;
    categoryRow->addWidget(Label3);
    categoryRow->addWidget(ListCat, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Cancel);
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command1);

    auto *rows = new QVBoxLayout(this);
    rows->addLayout(categoryRow);
    rows->addSpacing(toPixels(90));
    rows->addWidget(Label1);
    rows->addWidget(Link);
    rows->addWidget(lblKept);
    rows->addSpacing(toPixels(90));
    rows->addWidget(Label2);
    rows->addWidget(Note, 1);
    rows->addWidget(chkFavorite);
    rows->addWidget(lblProblem);
    rows->addLayout(buttonRow);

    Link->setMinimumWidth(toPixels(4335));
    Note->setMinimumWidth(toPixels(4335));
    // About two lines of text.
    Note->setMinimumHeight(2 * Note->fontMetrics().lineSpacing() + 2 * Note->frameWidth() + 4);
    Command1->setMinimumSize(toPixels(1215), toPixels(375));
    Cancel->setMinimumSize(toPixels(1215), toPixels(375));
    resize(minimumSizeHint().expandedTo({toPixels(4560), toPixels(2940)}));
    // The line under the link fits its text to its width: give it that now,
    // before the dialog is first shown.
    rows->activate();

    setTabOrder(Link, Note);
    setTabOrder(Note, chkFavorite);
    setTabOrder(chkFavorite, ListCat);
    setTabOrder(ListCat, Command1);
    setTabOrder(Command1, Cancel);
    Link->setFocus();
}

void Comment::setNote(const QString &note)
{
    Note->setPlainText(note);
    m_givenNote = note;
    m_givenBoxText = Note->document()->toRawText();
}

QString Comment::noteText() const
{
    // The raw text, not toPlainText(), which turns a no-break space into a
    // plain one. The box shows a lone LF or CR as a line break, so only an
    // unchanged note can keep it.
    QString text = Note->document()->toRawText();
    if (text == m_givenBoxText)
        return m_givenNote;
    // Return makes a paragraph break, Shift+Return a line break.
    return text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"))
        .replace(QChar::LineSeparator, QLatin1String("\r\n"));
}

bool Comment::MustUpdateFavorite() const
{
    return m_context.favoritesOn() != chkFavorite->isChecked();
}

void Comment::link_Change()
{
    QString problem = storabletext::problem(QStringLiteral("link"), Link->text());
    if (problem.isEmpty())
        problem = storabletext::problem(QStringLiteral("note"), noteText());
    if (problem.isEmpty() && !categoryThere()) {
        problem = m_addMode
            ? QStringLiteral("The category chosen has been deleted: choose another one.")
            : QStringLiteral("The category of this link is no longer shown: the link cannot be saved.");
    }
    lblProblem->setText(problem);
    lblProblem->setVisible(!problem.isEmpty());
    makeRoomForProblem();
    // The note names the shortcut file, so it is needed only when one is written.
    const bool complete = !Link->text().isEmpty() && (!MustUpdateFavorite() || !Note->toPlainText().isEmpty());
    Command1->setEnabled(complete && problem.isEmpty());
}

void Comment::makeRoomForProblem()
{
    // The reason wraps to as many lines as its width needs, which the
    // window's minimum size would not count: the window grows to hold them
    // rather than push the boxes over each other.
    if (lblProblem->isHidden())
        return;
    layout()->activate();
    lblProblem->setMinimumHeight(lblProblem->heightForWidth(lblProblem->width()));
}

void Comment::showKept()
{
    lblKept->setCategoryNames(m_context.keptIn(Link->text(), m_editedRow));
}

void Comment::showKeptSoon()
{
    if (std::exchange(m_keptCheckQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_keptCheckQueued = false;
            showKept();
        },
        Qt::QueuedConnection);
}

void Comment::Command1_Click()
{
    LinkStore &store = m_context.store;
    const QString link = Link->text();
    const QString note = noteText();
    const int category = ListCat->currentIndex();
    if (m_addMode) {
        // The user has been told; the pair stays here to be saved elsewhere.
        if (!m_context.add(link, note, category, MustUpdateFavorite()))
            return;
    } else {
        const int row = store.selectedRow();
        const QString oldLink = store.link(row);
        const QString oldNote = store.note(row);
        if (MustUpdateFavorite())
            m_context.DeleteFavorites(ListCat->currentText(), oldNote);
        store.replaceRow(row, link, note);
        if (MustUpdateFavorite())
            m_context.WriteFavorite(link, note, category);
        if (m_context.undo && row >= 0)
            m_context.undo->edited(row, oldLink, oldNote, link, note, MustUpdateFavorite());
    }
    accept();
}

void Comment::fill(const dropdata::Dropped &dropped)
{
    Link->setText(dropped.link);
    if (dropped.note)
        setNote(*dropped.note);
}

void Comment::dragEnterEvent(QDragEnterEvent *event)
{
    dropdata::takeAsCopy(*event);
}

void Comment::dragMoveEvent(QDragMoveEvent *event)
{
    dropdata::takeAsCopy(*event);
}

void Comment::dropEvent(QDropEvent *event)
{
    if (!dropdata::takeAsCopy(*event))
        return;
    if (const std::optional<dropdata::Dropped> dropped = dropdata::read(*event->mimeData())) {
        fill(*dropped);
        activateWindow();
    }
}
