#include "store/linkstore.h"

#include "platform/messages.h"
#include "store/categoryfile.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QString kTooLong = QStringLiteral(
    "A link or note of this category is longer than 65,535 bytes, which a category file cannot hold.");
}

LinkStore::LinkStore(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_selection(&m_lists[0])
{
    connect(&m_selection, &QItemSelectionModel::selectionChanged, this, &LinkStore::showSelectedNote);
}

QString LinkStore::categoryFile(int category) const
{
    return m_folder + QStringLiteral("/Cat") + QString::number(category) + QStringLiteral(".dat");
}

void LinkStore::setLinkListIndex(int index)
{
    LinkListIndex = index & 1;
    NoteListIndex = (LinkListIndex + 1) & 1;
}

QString LinkStore::listText(int list, int row) const
{
    const QStringList &rows = m_lists[list].stringList();
    return row >= 0 && row < rows.size() ? rows.at(row) : QString();
}

QString LinkStore::link(int row) const
{
    return listText(LinkListIndex, row);
}

QString LinkStore::note(int row) const
{
    return listText(NoteListIndex, row);
}

int LinkStore::selectedRow() const
{
    // The highlighted row, not the current index: the current index stays
    // on a row that a click below the last row or a Ctrl+click deselected.
    // The list selects one row at most; an invalid index's row is -1.
    return m_selection.selectedRows().value(0).row();
}

void LinkStore::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        m_selection.clear();
    else
        m_selection.setCurrentIndex(m_lists[0].index(row), QItemSelectionModel::ClearAndSelect);
    // Selecting the row that is already selected emits nothing, yet its
    // note may have changed.
    showSelectedNote();
}

void LinkStore::setShownNote(const QString &text)
{
    if (m_shownNote == text)
        return;
    m_shownNote = text;
    Q_EMIT shownNoteChanged(text);
}

void LinkStore::showSelectedNote()
{
    setShownNote(listText(1, selectedRow()));
}

void LinkStore::LoadCategory()
{
    CategoryFilePath = categoryFile(CurCat);
    QFile file(CategoryFilePath);
    // A missing file is created empty, and the category is then empty; a
    // file that cannot be written to is still read.
    if (file.open(QIODevice::ReadWrite) || file.open(QIODevice::ReadOnly)) {
        categoryfile::Entries entries = categoryfile::decode(file.readAll());
        file.close();
        m_lists[LinkListIndex].setStringList(std::move(entries.links));
        m_lists[NoteListIndex].setStringList(std::move(entries.notes));
    }
    if (rowCount() > 0)
        selectRow(0);
    Q_EMIT UpdateToolbar();
}

bool LinkStore::SaveCategory()
{
    if (!ListDirty)
        return true;
    CategoryFilePath = categoryFile(CurCat);
    const std::optional<QByteArray> bytes =
        categoryfile::encode(linkList().stringList(), noteList().stringList());
    if (!bytes) {
        reportFailure(kTooLong + QStringLiteral("\nThe file %1 was left as it was.").arg(CategoryFilePath));
        return false;
    }
    QSaveFile file(CategoryFilePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        reportFailure(QStringLiteral("The links could not be saved to %1:\n%2\n\n"
                                     "The file was left as it was; the links are still in Quillbox.")
                          .arg(CategoryFilePath, file.errorString()));
        return false;
    }
    ListDirty = false;
    Q_EMIT UpdateToolbar();
    return true;
}

bool LinkStore::AppendToCategory(int category, const QString &link, const QString &note)
{
    CategoryFilePath = categoryFile(category);
    const std::optional<QByteArray> record = categoryfile::encodeRecord(link, note);
    if (!record) {
        reportFailure(kTooLong);
        return false;
    }
    QFile file(CategoryFilePath);
    if (file.open(QIODevice::ReadWrite)) {
        const qint64 oldSize = file.size();
        if (file.seek(oldSize) && file.write(*record) == record->size() && file.flush())
            return true;
        const QString error = file.errorString();
        // A half record would corrupt every later read of the file.
        file.resize(oldSize);
        reportFailure(QStringLiteral("The link could not be added to %1:\n%2").arg(CategoryFilePath, error));
        return false;
    }
    reportFailure(QStringLiteral("The link could not be added to %1:\n%2").arg(CategoryFilePath, file.errorString()));
    return false;
}

bool LinkStore::ListCat_Click(int category)
{
    if (!SaveCategory()) {
        // Switching now would drop the unsaved entries: stay where we are.
        Q_EMIT categorySelected(CurCat);
        return false;
    }
    m_selection.clear();
    m_lists[0].setStringList({});
    m_lists[1].setStringList({});
    setShownNote(QString());
    CurCat = category;
    Q_EMIT categorySelected(category);
    LoadCategory();
    return true;
}

void LinkStore::reportFailure(const QString &text)
{
    platform::tell(text, nullptr, true);
}
