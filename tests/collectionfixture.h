#pragma once

// What the export's and the import's tests share: category files as the
// program writes them, the names in the settings, and a store over them.

#include "store/bookmarkhtml.h"
#include "store/categoryfile.h"
#include "store/htmlexport.h"
#include "store/htmlimport.h"
#include "store/linkstore.h"
#include "store/settings.h"
#include "testenv.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QMetaType>
#include <QStringList>

#include <utility>

using Rows = QList<QStringList>; // per category: link, note, link, note, ...
Q_DECLARE_METATYPE(Rows)

// Category files as the program writes them, one per name, the names in
// the settings, and a store over them showing category current.
struct Collection
{
    Collection(const QStringList &names, const Rows &rows, int current = 0)
        : store(testenv::dataFolder(), settings)
    {
        testenv::watch(store);
        for (qsizetype c = 0; c < names.size(); ++c) {
            const auto [links, notes] = split(rows.value(c));
            testenv::writeFile(store.categoryFile(int(c)), categoryfile::encode(links, notes).value());
        }
        testenv::openCategories(store, settings, names, current);
    }

    static std::pair<QStringList, QStringList> split(const QStringList &pairs)
    {
        QStringList links, notes;
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            links << pairs.at(i);
            notes << pairs.at(i + 1);
        }
        return {links, notes};
    }

    // Every category's entries as its file holds them, top to bottom.
    Rows filed() const
    {
        Rows all;
        for (int c = 0; c < store.NbCat(); ++c) {
            const categoryfile::Entries entries =
                categoryfile::decode(testenv::readFile(store.categoryFile(c)));
            QStringList pairs;
            for (qsizetype i = 0; i < entries.links.size(); ++i)
                pairs << entries.links.at(i) << entries.notes.at(i);
            all << pairs;
        }
        return all;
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

    htmlimport::Summary import(const QByteArray &page, int overflowCategory = 0)
    {
        const htmlimport::Plan plan = htmlimport::plan(bookmarkhtml::parse(page), store.categoryNames(),
                                                       htmlimport::emptyFirstRunCategory(store));
        return htmlimport::apply(store, plan, overflowCategory, {});
    }

    Settings settings;
    LinkStore store;
};

// Folders A to D, one bookmark each, and a folder E inside D.
const QByteArray kFourFolders = "<DL><DT><H3>A</H3><DL><DT><A HREF=\"a\">a</A></DL>"
                                "<DT><H3>B</H3><DL><DT><A HREF=\"b\">b</A></DL>"
                                "<DT><H3>C</H3><DL><DT><A HREF=\"c\">c</A></DL>"
                                "<DT><H3>D</H3><DL><DT><H3>E</H3><DL><DT><A HREF=\"e\">e</A></DL></DL></DL>";
