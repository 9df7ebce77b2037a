#pragma once

#include "store/namesfile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// Reads the backups of a collection (see backupwriter.h). A backup whose
// names file is missing or does not parse, or one of whose category files is
// missing or cannot be read, is damaged: it is listed as such and never
// restored.
namespace backupreader {

struct Backup
{
    QString path;
    // The day it was made, from its folder's name.
    QDate day;
    namesfile::Categories categories;
    // The bytes of each category's file, in the order of categories.
    QList<QByteArray> files;
    // What is wrong with it; empty when it is whole.
    QString damage;

    bool damaged() const { return !damage.isEmpty(); }
};

// The backup in the folder at path, its files read.
Backup read(const QString &path);

// A backup as a list shows it: its day and how much it holds.
struct Listed
{
    QString path;
    QDate day;
    int categories = 0;
    int entries = 0;
    QString damage;

    bool damaged() const { return !damage.isEmpty(); }
};

// The backups of the collection in dataFolder, the newest first.
QList<Listed> list(const QString &dataFolder);

// How many entries the bytes of a category file hold.
int entryCount(const QByteArray &bytes);

} // namespace backupreader
