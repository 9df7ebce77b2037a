#pragma once

// What the export's tests share: category files as the program writes them
// and a store over them.

#include "store/categoryfile.h"
#include "store/htmlexport.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QFileInfo>
#include <QList>
#include <QMetaType>
#include <QStringList>

using Rows = QList<QStringList>;  // per category: link, note, link, note, ...
Q_DECLARE_METATYPE(Rows)

// Category files as the program writes them, one per name, and a store
// over them showing category current.
struct Collection
{
    Collection(const QStringList &names, const Rows &rows, int current = 0)
        : store(testenv::dataFolder(), settings)
    {
        testenv::watch(store);
        for (qsizetype c = 0; c < names.size(); ++c) {
            QStringList links, notes;
            const QStringList pairs = rows.value(c);
            for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
                links << pairs.at(i);
                notes << pairs.at(i + 1);
            }
            testenv::writeFile(store.categoryFile(static_cast<int>(c)), categoryfile::encode(links, notes).value());
        }
        testenv::openCategories(store, settings, names, current);
    }

    // What each category file holds and when it was last written.
    QStringList files() const
    {
        QStringList seen;
        for (int c = 0; c < store.NbCat(); ++c) {
            const QFileInfo info(store.categoryFile(c));
            seen << QString::fromLatin1(testenv::readFile(info.filePath()).toHex())
                        + QString::number(info.lastModified().toMSecsSinceEpoch());
        }
        return seen;
    }

    QByteArray exported()
    {
        QString error;
        if (!htmlexport::exportAll(store, {}, &error))
            return "failed: " + error.toUtf8();
        return testenv::readFile(htmlexport::filePath(store.folder()));
    }

    Settings settings;
    LinkStore store;
};
