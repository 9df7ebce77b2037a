#include "store/keptlinks.h"

#include "platform/filestamp.h"
#include "store/categoryfile.h"
#include "store/linkhash.h"
#include "store/linkstore.h"

#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Hashes = std::vector<quint64>;

// A category's link hashes, sorted, and where each of as many equal slices
// of the hash range as an eighth of the hashes begins among them. Hashes
// spread evenly over their range, so a slice holds about eight: asking
// reads one slice start and a cache line or two of hashes, two fetches from
// memory, for 8.5 bytes a link.
class SortedHashes
{
public:
    // Sorted slice by slice: the hashes are dealt into their slices in one
    // pass, and each slice of a few is sorted on its own.
    explicit SortedHashes(const Hashes &hashes)
    {
        const int bits = std::bit_width(hashes.size() / 8);
        m_shift = 64 - bits;
        const size_t slices = size_t(1) << bits;
        m_starts.assign(slices + 1, 0);
        for (quint64 hash : hashes)
            ++m_starts[sliceOf(hash) + 1];
        std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
        std::vector<quint32> next(m_starts.begin(), m_starts.end() - 1);
        m_hashes.resize(hashes.size());
        for (quint64 hash : hashes)
            m_hashes[next[sliceOf(hash)]++] = hash;
        for (size_t slice = 0; slice < slices; ++slice)
            std::sort(m_hashes.begin() + m_starts[slice], m_hashes.begin() + m_starts[slice + 1]);
    }

    void prefetchStart(quint64 hash) const { __builtin_prefetch(&m_starts[sliceOf(hash)]); }
    void prefetchSlice(quint64 hash) const { __builtin_prefetch(m_hashes.data() + m_starts[sliceOf(hash)]); }

    // How many links have that hash.
    qsizetype count(quint64 hash) const
    {
        const size_t slice = sliceOf(hash);
        const auto first = m_hashes.begin() + m_starts[slice];
        const auto last = m_hashes.begin() + m_starts[slice + 1];
        const auto [from, to] = std::equal_range(first, last, hash);
        return to - from;
    }

private:
    size_t sliceOf(quint64 hash) const { return m_shift == 64 ? 0 : size_t(hash >> m_shift); }

    Hashes m_hashes;
    std::vector<quint32> m_starts;
    int m_shift = 64;
};

} // namespace

// Each category's sorted link hashes. The lists are shared with the
// worker's and the next table's, which reads again only what changed.
struct KeptLinks::Table
{
    quint64 epoch = 0;
    int current = -1;
    // In index order; null for a category not read.
    std::vector<std::shared_ptr<const SortedHashes>> lists;

    // How many links of each category have that hash. Every list's fetches
    // are asked for before any is waited on, so that a lookup waits for two
    // fetches from memory rather than two a category.
    std::vector<qsizetype> counts(quint64 hash) const
    {
        for (const auto &list : lists) {
            if (list)
                list->prefetchStart(hash);
        }
        for (const auto &list : lists) {
            if (list)
                list->prefetchSlice(hash);
        }
        std::vector<qsizetype> counts(lists.size());
        for (size_t category = 0; category < lists.size(); ++category)
            counts[category] = lists[category] ? lists[category]->count(hash) : 0;
        return counts;
    }
};

// What the table is to be built from.
struct KeptLinks::Job
{
    quint64 number = 0;
    quint64 epoch = 0;
    // Each category's file, in index order.
    QStringList files;
    int current = 0;
    // The current category's rows, sent once per generation.
    std::optional<QStringList> rows;
    quint64 rowsGeneration = 0;
};

// The thread that reads the categories. Only it touches the lists; it
// answers every job it takes with the new table, or none when nothing
// changed.
class KeptLinks::Worker final
{
public:
    explicit Worker(KeptLinks *owner)
        : m_owner(owner)
    {
        m_thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // A newer job replaces one not yet taken; the rows it replaces still
    // count while they are the store's rows, for a job carries rows only
    // when they changed unsaved.
    void ask(Job job)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_pending && m_pending->rows && !job.rows && m_pending->rowsGeneration == job.rowsGeneration)
                job.rows = std::move(m_pending->rows);
            m_pending = std::move(job);
        }
        m_wake.notify_one();
    }

private:
    struct List
    {
        std::shared_ptr<const SortedHashes> hashes;
        // Built from the current category's rows of that generation, or
        // else from a file of that size and time.
        bool fromRows = false;
        quint64 rowsGeneration = 0;
        std::optional<platform::FileStamp> stamp;
    };

    void run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_pending; });
                if (m_stop)
                    return;
                job = std::move(*m_pending);
                m_pending.reset();
            }
            std::shared_ptr<const Table> table = build(job);
            if (m_stop)
                return;
            QMetaObject::invokeMethod(
                m_owner, [owner = m_owner, number = job.number, table] { owner->answered(number, table); },
                Qt::QueuedConnection);
        }
    }

    // The new table, or null when no list changed.
    std::shared_ptr<const Table> build(const Job &job)
    {
        bool changed = !m_table || m_table->current != job.current;
        if (job.epoch != m_epoch) {
            m_lists.clear();
            m_table.reset();
            m_epoch = job.epoch;
            changed = true;
        }
        const int categories = int(job.files.size());
        m_lists.resize(size_t(categories));
        std::vector<int> toRead;
        for (int category = 0; category < categories && !m_stop; ++category) {
            List &list = m_lists[size_t(category)];
            if (category == job.current && job.rows) {
                list = {sorted(hashesOf(*job.rows)), true, job.rowsGeneration, std::nullopt};
                changed = true;
                continue;
            }
            if (category == job.current && list.fromRows && list.rowsGeneration == job.rowsGeneration)
                continue;
            // The file's size and time are taken before it is read: a write
            // in between shows as a newer time at the next job.
            const std::optional<platform::FileStamp> stamp =
                platform::fileStamp(job.files.at(category));
            if (list.hashes && !list.fromRows && list.stamp == stamp)
                continue;
            list = {nullptr, false, 0, stamp};
            toRead.push_back(category);
            changed = true;
        }
        readFiles(job.files, toRead);
        if (!changed || m_stop)
            return nullptr;
        auto table = std::make_shared<Table>();
        table->epoch = m_epoch;
        table->current = job.current;
        table->lists.reserve(m_lists.size());
        for (const List &list : m_lists)
            table->lists.push_back(list.hashes);
        m_table = table;
        return table;
    }

    // Two threads read the files, the worker's and a helper's: hashing the
    // links is most of what the first answer waits for. More would hold
    // more files' lists half built at once, for little more speed.
    void readFiles(const QStringList &files, const std::vector<int> &categories)
    {
        std::atomic<size_t> next{0};
        const auto readSome = [&] {
            for (size_t at = next++; at < categories.size() && !m_stop; at = next++) {
                const int category = categories[at];
                m_lists[size_t(category)].hashes = sorted(hashesOfFile(files.at(category)));
            }
        };
        std::optional<std::thread> helper;
        if (categories.size() > 1 && QThread::idealThreadCount() > 1)
            helper.emplace(readSome);
        readSome();
        if (helper)
            helper->join();
    }

    static Hashes hashesOf(const QStringList &links)
    {
        Hashes hashes;
        hashes.reserve(size_t(links.size()));
        for (const QString &link : links)
            hashes.push_back(linkHash(link));
        return hashes;
    }

    // The links of a category file by the rules of categoryfile::decode,
    // hashed from the file's bytes as they stand, read a window at a time:
    // a build holds no string for each link, and no more of a file than a
    // window, however large the file.
    static Hashes hashesOfFile(const QString &path)
    {
        // Room for two records of the longest texts: a record cut off at a
        // window's end begins the next window, which holds it whole.
        constexpr qsizetype kRecord = 2 * (4 + categoryfile::kMaxTextBytes);
        constexpr qsizetype kWindow = 2 * kRecord;
        Hashes hashes;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return hashes;
        QByteArray window;
        QString buffer;
        for (;;) {
            const qsizetype carried = window.size();
            window.resize(kWindow);
            const qint64 read = file.read(window.data() + carried, kWindow - carried);
            window.resize(carried + std::max<qint64>(read, 0));
            const bool last = read < kWindow - carried;
            const categoryfile::Index items = categoryfile::index(window);
            // Rows come top to bottom: the last row in the window first.
            size_t from = 0;
            qsizetype rest = window.size();
            bool done = last || items.links.empty();
            if (!done && items.notes.front() >= 0) {
                const QByteArrayView note = categoryfile::itemBytes(window, items.notes.front());
                rest = note.data() + note.size() - window.constData();
            } else if (!done) {
                // A note that is no string item where the window had room
                // for it ends the file's reading; one cut off by the window
                // is read again with its link in the next.
                done = items.links.front() + kRecord <= window.size();
                from = done ? 0 : 1;
                rest = items.links.front();
            }
            for (size_t row = from; row < items.links.size(); ++row)
                hashes.push_back(linkHash(categoryfile::itemBytes(window, items.links[row]), buffer));
            if (done)
                break;
            window.remove(0, rest);
        }
        return hashes;
    }

    static std::shared_ptr<const SortedHashes> sorted(const Hashes &hashes)
    {
        return std::make_shared<const SortedHashes>(hashes);
    }

    KeptLinks *m_owner;
    std::vector<List> m_lists;
    quint64 m_epoch = 0;
    std::shared_ptr<const Table> m_table;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

KeptLinks::KeptLinks(LinkStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    // Both lists: which one holds the links changes with a swap of roles.
    for (int index : {0, 1}) {
        const EntryList *rows = &store.Liste(index);
        connect(rows, &QAbstractItemModel::rowsInserted, this, &KeptLinks::rowsChanged);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &KeptLinks::rowsChanged);
        connect(rows, &QAbstractItemModel::dataChanged, this, &KeptLinks::rowsChanged);
        connect(rows, &QAbstractItemModel::modelReset, this, &KeptLinks::rowsChanged);
    }
    connect(&store, &LinkStore::categorySelected, this, &KeptLinks::rowsChanged);
    QAbstractItemModel &names = store.categoryList();
    connect(&names, &QAbstractItemModel::rowsInserted, this, &KeptLinks::categoriesChanged);
    connect(&names, &QAbstractItemModel::rowsRemoved, this, &KeptLinks::categoriesChanged);
    connect(&names, &QAbstractItemModel::modelReset, this, &KeptLinks::categoriesChanged);
    connect(&names, &QAbstractItemModel::dataChanged, this, &KeptLinks::updated);
}

KeptLinks::~KeptLinks() = default;

void KeptLinks::rowsChanged()
{
    ++m_rowsGeneration;
    // Once asked, the table follows the store; a burst of changes (a
    // category switch empties and then loads the lists) is sent once.
    if (m_following && !m_refreshQueued) {
        m_refreshQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_refreshQueued = false;
            refresh();
        });
    }
}

void KeptLinks::categoriesChanged()
{
    // A delete moves the files behind it one number down; the table of the
    // old numbers answers nothing any more, and goes at once.
    ++m_epoch;
    m_table.reset();
    rowsChanged();
    Q_EMIT updated();
}

void KeptLinks::refresh()
{
    m_following = true;
    if (!m_worker)
        m_worker = std::make_unique<Worker>(this);
    Job job;
    job.number = ++m_jobsSent;
    job.epoch = m_epoch;
    for (int category = 0; category < m_store.NbCat(); ++category)
        job.files.append(m_store.categoryFile(category));
    job.current = m_store.CurCat();
    job.rowsGeneration = m_rowsGeneration;
    // Saved rows are read from their file on the worker's thread, like the
    // other categories: a category switch then decodes nothing here.
    if (m_store.ListDirty() && m_rowsGenerationSent != m_rowsGeneration) {
        // Shared, not copied: the store's later changes detach.
        job.rows = m_store.linkList().stringList();
        m_rowsGenerationSent = m_rowsGeneration;
    }
    m_worker->ask(std::move(job));
}

void KeptLinks::answered(quint64 job, std::shared_ptr<const Table> table)
{
    m_jobsAnswered = job;
    if (table) {
        m_table = std::move(table);
        Q_EMIT updated();
    }
    if (ready())
        Q_EMIT caughtUp();
}

bool KeptLinks::ready() const
{
    return m_table && m_table->epoch == m_epoch && m_jobsAnswered == m_jobsSent && !m_refreshQueued;
}

QList<int> KeptLinks::categoriesHolding(const QString &link, int exceptRow) const
{
    QList<int> categories;
    // A table of an older epoch may number the categories otherwise.
    if (!m_table || m_table->epoch != m_epoch || link.isEmpty())
        return categories;
    const quint64 hash = linkHash(link);
    const int current = m_table->current;
    const std::vector<qsizetype> counts = m_table->counts(hash);
    const int count = std::min(m_store.NbCat(), int(counts.size()));
    for (int category = 0; category < count; ++category) {
        const qsizetype holding = counts[size_t(category)];
        // The edited row does not count itself.
        const bool itself = category == current && current == m_store.CurCat() && exceptRow >= 0
            && exceptRow < m_store.rowCount() && linkHash(m_store.link(exceptRow)) == hash;
        if (holding > (itself ? 1 : 0))
            categories.append(category);
    }
    return categories;
}

QString alreadyKeptText(const QStringList &categoryNames, qsizetype named)
{
    if (categoryNames.isEmpty())
        return {};
    if (categoryNames.size() == 1)
        return QStringLiteral("Already in %1").arg(categoryNames.first());
    named = std::max<qsizetype>(named, 1);
    if (named < categoryNames.size()) {
        return QStringLiteral("Already in %1 and %2 more")
            .arg(categoryNames.first(named).join(QStringLiteral(", ")),
                 QString::number(categoryNames.size() - named));
    }
    const QStringList before = categoryNames.first(categoryNames.size() - 1);
    return QStringLiteral("Already in %1, and in %2").arg(before.join(QStringLiteral(", ")), categoryNames.last());
}
