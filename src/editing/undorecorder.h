#pragma once

#include <QString>
#include <QStringList>

// Where the changes of this session are kept so that "&Undo" can take them
// back one by one: each command tells it a change once the change is made,
// with what undoing it needs. Categories are indices of the category combo
// and rows rows of the list, as they were when the change was made.
class UndoRecorder
{
public:
    virtual ~UndoRecorder() = default;

    // An entry stored as the first row of category (at the end of its file,
    // which keeps the rows from the bottom up, when it was not shown);
    // mirrored: its shortcut was written.
    virtual void added(int category, const QString &link, const QString &note, bool mirrored) = 0;
    // While on, the adds recorded were made by pasting.
    virtual void pasting(bool on) = 0;
    // mirrored: the shortcut followed the edit.
    virtual void edited(int row, const QString &oldLink, const QString &oldNote, const QString &link,
                        const QString &note, bool mirrored) = 0;
    virtual void deleted(int row, const QString &link, const QString &note) = 0;
    // The entry at row of the current category went to the first row of
    // category to.
    virtual void moved(int row, int to, const QString &link, const QString &note) = 0;
    // The current category's rows before they were sorted.
    virtual void sorted(const QStringList &oldLinks, const QStringList &oldNotes) = 0;
    // The Links/Notes roles of the current category were exchanged.
    virtual void swapped() = 0;
    virtual void categoryCreated(int category, const QString &name) = 0;
    virtual void categoryRenamed(int category, const QString &oldName, const QString &name) = 0;
    // keptIn: the file that holds its entries as they were saved.
    virtual void categoryDeleted(int category, const QString &name, const QString &keptIn) = 0;
};
