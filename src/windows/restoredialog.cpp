/*
 * Lets the user look through backups in three linked lists: a row in Backups fills Categories, and
 * a row in Categories fills Entries. The constructor lists the backups once into m_listed;
 * showBackup then reads the chosen one into m_shown, and showCategory decodes one file of it. Both
 * run from the lists' change of current row, and showBackup sets off showCategory by choosing the
 * first category. m_shown is the state they share, and it also supplies the path the caller gets.
 */
#include "windows/restoredialog.h"

#include "store/backupnames.h"
#include "store/categoryfile.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// counted(1, "entry", "entries") gives "1 entry"; counts of 0 and 2 give "0 entries" and "2
// entries".
QString counted(int count, const QString &one, const QString &many)
{
    return count == 1 ? QStringLiteral("1 ") + one : QStringLiteral("%1 ").arg(count) + many;
}

// The first part comes from the last component of the backup's path alone. A damaged backup is
// listed without counts.
QString listedText(const backupreader::Listed &backup)
{
    const QString when = backupnames::shown(QFileInfo(backup.path).fileName());
    if (backup.damaged())
        return QStringLiteral("%1 (damaged)").arg(when);
    return QStringLiteral("%1 (%2, %3)")
        .arg(when, counted(backup.categories, QStringLiteral("category"), QStringLiteral("categories")),
             counted(backup.entries, QStringLiteral("entry"), QStringLiteral("entries")));
}

} // namespace

frmRestore::frmRestore(const QString &dataFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(this))
    , Backups(new QListView(this))
    , Categories(new QListView(this))
    , Entries(new QTreeView(this))
    , Damage(new QLabel(this))
    , Cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , Command1(new QPushButton(QStringLiteral("&Restore"), this))
    , m_listed(backupreader::list(dataFolder))
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Restore from Backup"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Backups->setObjectName(QStringLiteral("Backups"));
    Categories->setObjectName(QStringLiteral("Categories"));
    Entries->setObjectName(QStringLiteral("Entries"));
    Damage->setObjectName(QStringLiteral("Damage"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Command1->setObjectName(QStringLiteral("Command1"));

    Label1->setWordWrap(true);
    Label1->setText(m_listed.isEmpty()
                        ? QStringLiteral("There is no backup yet. Quillbox backs up your links at the first change "
                                         "of each day, and before a category is deleted or bookmarks are imported.")
                        : QStringLiteral("Choose a backup to see what it holds. Nothing changes until you click "
                                         "Restore, and your links as they are now are backed up first."));
    Damage->setWordWrap(true);
    Damage->hide();
    // One text for each backup, in the order of m_listed, so that a row in Backups is also an
    // index into m_listed.
    QStringList texts;
    for (const backupreader::Listed &backup : std::as_const(m_listed))
        texts.append(listedText(backup));
    m_backups.setStringList(texts);
    m_entries.setHorizontalHeaderLabels({QStringLiteral("Link"), QStringLiteral("Note")});
    Backups->setModel(&m_backups);
    Categories->setModel(&m_categories);
    Entries->setModel(&m_entries);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(Backups),
                                    static_cast<QAbstractItemView *>(Categories),
                                    static_cast<QAbstractItemView *>(Entries)}) {
        // Both kinds of model make their items editable by default, so the views have to refuse
        // editing.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    Entries->setRootIsDecorated(false);
    Entries->setUniformRowHeights(true);
    Entries->header()->setSectionResizeMode(QHeaderView::Stretch);
    Command1->setEnabled(false);
    Command1->setDefault(true);

    // setModel gives a view a new selection model, so these connections have to come after the
    // models are set.
    connect(Backups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showBackup(current.row()); });
    connect(Categories->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showCategory(current.row()); });

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(Command1, QDialogButtonBox::AcceptRole);
    buttons->addButton(Cancel, QDialogButtonBox::RejectRole);
    auto *lists = new QHBoxLayout;
    // The stretch factors share the width 2 : 2 : 5, so of 900 free pixels Entries gets 500.
    lists->addWidget(Backups, 2);
    lists->addWidget(Categories, 2);
    lists->addWidget(Entries, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(lists);
    layout->addWidget(Damage);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(820, 420);
    // Runs showBackup(0) through the connection above, so this has to come after the models and
    // connections. Without a backup nothing is chosen, and Restore stays disabled.
    if (!m_listed.isEmpty())
        Backups->setCurrentIndex(m_backups.index(0));
    Backups->setFocus();
}

// Row -1 means no backup is chosen: m_shown becomes a default Backup and Restore is disabled.
// Otherwise the backup is read afresh from its folder each time its row becomes current.
void frmRestore::showBackup(int row)
{
    m_shown = row < 0 ? backupreader::Backup() : backupreader::read(m_listed.at(row).path);
    QStringList names;
    // Stops at the shorter of the two lists, so each name shown has a file, and a row in
    // Categories is an index into m_shown.files. The categories of a damaged backup are listed
    // too, as far as read() returned them.
    for (qsizetype n = 0; n < m_shown.categories.size() && n < m_shown.files.size(); ++n) {
        names.append(QStringLiteral("%1 (%2)").arg(m_shown.categories.at(n).name,
                                                   counted(backupreader::entryCount(m_shown.files.at(n)),
                                                           QStringLiteral("entry"), QStringLiteral("entries"))));
    }
    m_categories.setStringList(names);
    Damage->setVisible(m_shown.damaged());
    Damage->setText(m_shown.damaged() ? QStringLiteral("This backup is damaged and cannot be restored: %1")
                                            .arg(m_shown.damage)
                                      : QString());
    Command1->setEnabled(row >= 0 && !m_shown.damaged());
    // setStringList has reset the model, which clears the current row without a signal. Choosing
    // row 0 is therefore a change even if row 0 was current before, and showCategory runs. With no
    // names there is no row to choose, so the old entries are cleared by a direct call.
    if (names.isEmpty())
        showCategory(-1);
    else
        Categories->setCurrentIndex(m_categories.index(0));
}

// Expects m_shown to hold the backup whose categories are listed; a row outside its files just
// leaves Entries empty.
void frmRestore::showCategory(int row)
{
    // Removes the rows only; clear() would take the column headings with it.
    m_entries.removeRows(0, m_entries.rowCount());
    if (row < 0 || row >= m_shown.files.size())
        return;
    const categoryfile::Entries entries = categoryfile::decode(m_shown.files.at(row));
    // Links and notes are parallel lists: the note at n belongs to the link at n, so there must be
    // at least as many notes as links.
    for (qsizetype n = 0; n < entries.links.size(); ++n) {
        auto *link = new QStandardItem(entries.links.at(n));
        auto *note = new QStandardItem(entries.notes.at(n));
        // The model takes ownership of both items.
        m_entries.appendRow({link, note});
    }
}
