#pragma once

#include "editing/linkcontext.h"

#include <QUndoCommand>

// The changes "&Undo" takes back, one class each. A step is made once its
// change has been made, so its first redo (the one QUndoStack::push runs)
// does nothing; every later undo and redo goes through the store's own
// operations and the Favorites mirror, as the change itself did, and
// leaves the category concerned shown with its entry selected. A step
// finds the entries it expects where it left them, or it changes nothing
// and says it failed: the history then ends.
class UndoStep : public QUndoCommand
{
public:
    UndoStep(const LinkContext &context, const QString &what);

    void undo() final;
    void redo() final;
    // Whether the last undo or redo could not be done.
    bool failed() const { return m_failed; }
    // Whether the Favorites mirror followed the change, and so follows its
    // undo and redo: as the option was when the step was made, unless set.
    void setMirrored(bool mirrored) { m_mirrored = mirrored; }

protected:
    virtual bool revert() = 0;
    virtual bool apply() = 0;

    // Shows category; false when the switch could not save the one left.
    bool show(int category) const;
    // Removes row of the shown category when it holds link and note, and
    // selects the row in its place; false, nothing changed, otherwise.
    bool removeEntry(int row, const QString &link, const QString &note) const;
    // Puts link and note at row of category, shown and selected, with its
    // shortcut when mirrored.
    bool putEntry(int category, int row, const QString &link, const QString &note) const;
    // The shortcut of note in category goes, when mirrored.
    void deleteShortcut(int category, const QString &note) const;

    LinkContext m_context;
    bool m_mirrored;

private:
    bool m_made = true;
    bool m_failed = false;
};

// Add, Paste: an entry as the first row of a category.
class AddStep final : public UndoStep
{
public:
    AddStep(const LinkContext &context, int category, const QString &link, const QString &note);

private:
    bool revert() override;
    bool apply() override;

    int m_category;
    QString m_link;
    QString m_note;
};

class EditStep final : public UndoStep
{
public:
    EditStep(const LinkContext &context, int category, int row, const QString &oldLink, const QString &oldNote,
             const QString &link, const QString &note);

private:
    bool revert() override;
    bool apply() override;
    bool replace(const QString &fromLink, const QString &fromNote, const QString &link, const QString &note) const;

    int m_category;
    int m_row;
    QString m_oldLink;
    QString m_oldNote;
    QString m_link;
    QString m_note;
};

class DeleteStep final : public UndoStep
{
public:
    DeleteStep(const LinkContext &context, int category, int row, const QString &link, const QString &note);

private:
    bool revert() override;
    bool apply() override;

    int m_category;
    int m_row;
    QString m_link;
    QString m_note;
};

// "&Move this Link To Category": from row of one category to the first row
// of another.
class MoveStep final : public UndoStep
{
public:
    MoveStep(const LinkContext &context, int from, int row, int to, const QString &link, const QString &note);

private:
    bool revert() override;
    bool apply() override;

    int m_from;
    int m_row;
    int m_to;
    QString m_link;
    QString m_note;
};

class SortStep final : public UndoStep
{
public:
    // row: the row selected, selected again after each undo and redo.
    SortStep(const LinkContext &context, int category, int row, const QStringList &oldLinks,
             const QStringList &oldNotes);

private:
    bool revert() override;
    bool apply() override;

    int m_category;
    int m_row;
    QStringList m_oldLinks;
    QStringList m_oldNotes;
};

// "&Swap Links/Notes" is its own inverse.
class SwapStep final : public UndoStep
{
public:
    SwapStep(const LinkContext &context, int category, int row);

private:
    bool revert() override { return apply(); }
    bool apply() override;

    int m_category;
    int m_row;
};

class CreateCategoryStep final : public UndoStep
{
public:
    CreateCategoryStep(const LinkContext &context, int category, const QString &name);

private:
    bool revert() override;
    bool apply() override;

    int m_category;
    QString m_name;
};

class RenameCategoryStep final : public UndoStep
{
public:
    RenameCategoryStep(const LinkContext &context, int category, const QString &oldName, const QString &name);

private:
    bool revert() override;
    bool apply() override;
    bool rename(const QString &from, const QString &to) const;

    int m_category;
    QString m_oldName;
    QString m_name;
};

// Its undo puts the category back from the backup its delete made first.
class DeleteCategoryStep final : public UndoStep
{
public:
    DeleteCategoryStep(const LinkContext &context, int category, const QString &name, const QString &keptIn);

private:
    bool revert() override;
    bool apply() override;

    int m_category;
    QString m_name;
    QString m_keptIn;
};
