#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

class LinkStore;

// Which categories already keep a link, for every category at once and
// without any window. A thread of its own reads the categories (the
// current one from its rows in memory, saved or not, every other one from
// its file, hashed from its bytes) into a sorted list per category of the
// 64-bit hashes of the links' comparable forms (see linkHash): 8.5 bytes a
// link, and asking reads a few hashes per category, where the hash would
// stand.
// Nothing is read until the first refresh(), so start-up does no work for
// it. A category is read again when its source changed: the current
// category's rows, or another category's file size or time, which catches
// whatever wrote to the file (an append, an import).
class KeptLinks final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptLinks)

public:
    explicit KeptLinks(LinkStore &store, QObject *parent = nullptr);
    ~KeptLinks() override;

    // Brings the table up to date in the background, and keeps following
    // the current category's rows from then on. Costs next to nothing on
    // the calling thread.
    void refresh();

    // The categories, in index order, that keep link; exceptRow, a row of
    // the current category, is not counted (-1: every row counts). Empty
    // until the table is first built.
    QList<int> categoriesHolding(const QString &link, int exceptRow = -1) const;

    // Whether the table answers for what the last refresh() saw.
    bool ready() const;

Q_SIGNALS:
    // What categoriesHolding answers, or the names of its categories, may
    // have changed.
    void updated();
    // The table answers for what the last refresh() saw: ready() holds.
    void caughtUp();

private:
    struct Table;
    struct Job;
    class Worker;

    void rowsChanged();
    void categoriesChanged();
    void answered(quint64 job, std::shared_ptr<const Table> table);

    LinkStore &m_store;
    std::shared_ptr<const Table> m_table;
    // Bumped whenever the current category's rows, or which category is
    // current, change; the rows go to the worker once per generation.
    quint64 m_rowsGeneration = 0;
    quint64 m_rowsGenerationSent = ~quint64(0);
    // Bumped when categories come or go: a table of an older epoch belongs
    // to other category numbers.
    quint64 m_epoch = 0;
    quint64 m_jobsSent = 0;
    quint64 m_jobsAnswered = 0;
    bool m_following = false;
    bool m_refreshQueued = false;
    // Last: it stops before the rest goes.
    std::unique_ptr<Worker> m_worker;
};

// What the Link & Note dialog says of a link kept in these categories:
// "Already in Work", "Already in Work, and in Reading",
// "Already in Work, Home, and in Reading"; empty for none. Where a line
// has no room for every name, named (at least 1) of them are spelled out
// and the rest counted: "Already in Work, Home and 3 more".
QString alreadyKeptText(const QStringList &categoryNames,
                        qsizetype named = std::numeric_limits<qsizetype>::max());
