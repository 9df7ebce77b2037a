#pragma once

#include "editing/linkcontext.h"
#include "editing/undorecorder.h"

#include <QObject>
#include <QUndoStack>

class Menus;
class UndoStep;

// The changes of this session, newest last, for "&Undo" (Ctrl+Z) and
// "&Redo" (Ctrl+Shift+Z) of the Links/Notes menu. Nothing of it is stored:
// it ends when Quillbox quits. It also ends when the collection changes
// other than through these commands (another machine through the synced
// folder, a restore, an import, another data folder), since undoing would
// then undo over changes it never saw, and when a step finds its entry no
// longer where it left it.
class UndoHistory final : public QObject, public UndoRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UndoHistory)

public:
    // context's own undo is not used: undoing records nothing.
    explicit UndoHistory(const LinkContext &context, QObject *parent = nullptr);

    // The items say what they would undo or redo ("&Undo Delete") and are
    // disabled with nothing to undo or redo.
    void wire(Menus &menus);

    void undo();
    void redo();
    void clear();
    const QUndoStack &stack() const { return m_stack; }

    void added(int category, const QString &link, const QString &note, bool mirrored) override;
    void pasting(bool on) override;
    void edited(int row, const QString &oldLink, const QString &oldNote, const QString &link, const QString &note,
                bool mirrored) override;
    void deleted(int row, const QString &link, const QString &note) override;
    void moved(int row, int to, const QString &link, const QString &note) override;
    void sorted(const QStringList &oldLinks, const QStringList &oldNotes) override;
    void swapped() override;
    void categoryCreated(int category, const QString &name) override;
    void categoryRenamed(int category, const QString &oldName, const QString &name) override;
    void categoryDeleted(int category, const QString &name, const QString &keptIn) override;

private:
    void record(UndoStep *step);
    // Runs an undo or a redo; the history ends when it failed or when the
    // collection was replaced meanwhile.
    void run(void (QUndoStack::*move)());
    int current() const;

    LinkContext m_context;
    QUndoStack m_stack;
    bool m_pasting = false;
    bool m_running = false;
    bool m_endAfterRun = false;
};
