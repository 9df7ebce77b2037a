#pragma once

#include "store/backupreader.h"

#include <QDialog>
#include <QStandardItemModel>
#include <QStringListModel>

class QLabel;
class QListView;
class QPushButton;
class QTreeView;

// "Restore from Backup": the backups of the collection in a data folder,
// the newest first, each with its date and how many categories and entries
// it holds; the categories of the one chosen, and the entries of the
// category chosen, read-only. Nothing changes here: Restore accepts with a
// whole backup chosen, and the caller restores it. A damaged backup says
// what is wrong with it and cannot be chosen for a restore.
class frmRestore final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmRestore)

public:
    explicit frmRestore(const QString &dataFolder, QWidget *parent = nullptr);

    QLabel *Label1;
    QListView *Backups;
    QListView *Categories;
    QTreeView *Entries;
    QLabel *Damage;
    QPushButton *Cancel;
    QPushButton *Command1;

    // The folder of the backup shown; empty when none is.
    QString chosenBackup() const { return m_shown.path; }

private:
    void showBackup(int row);
    void showCategory(int row);

    QList<backupreader::Listed> m_listed;
    backupreader::Backup m_shown;
    QStringListModel m_backups;
    QStringListModel m_categories;
    QStandardItemModel m_entries;
};
