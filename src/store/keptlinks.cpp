#include "store/keptlinks.h"

#include "platform/filestamp.h"
#include "store/categoryfile.h"
#include "store/categorylimit.h"
#include "store/linkform.h"
#include "store/linkstore.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Never 0, which marks an empty slot of the table.
quint64 hashOf(const QString &link)
{
    // One fixed seed: the worker's hashes and the asking thread's must agree.
    const quint64 hash = qHash(comparableLink(link), size_t(0x5eed));
    return hash ? hash : 1;
}

using Hashes = std::vector<quint64>;

} // namespace

// Every link hash of every category, each with the categories that hold it
// as bits: open addressing, so that a lookup costs one or two cache misses
// however many links are kept.
struct KeptLinks::Table
{
    struct Slot
    {
        quint64 hash = 0;
        quint32 categories = 0;
    };

    quint64 epoch = 0;
    int current = -1;
    std::vector<Slot> slots;
    // The current category's hashes, sorted: how often the edited row's
    // link is there.
    std::shared_ptr<const Hashes> currentHashes;

    Table(quint64 tableEpoch, int currentCategory, const std::vector<std::shared_ptr<const Hashes>> &lists)
        : epoch(tableEpoch)
        , current(currentCategory)
    {
        size_t count = 0;
        for (const auto &list : lists)
            count += list ? list->size() : 0;
        // At most three slots in four used.
        size_t capacity = 16;
        while (capacity * 3 < count * 4)
            capacity *= 2;
        slots.resize(capacity);
        // A bit for each category.
        static_assert(kMostCategories <= 32);
        for (size_t category = 0; category < lists.size() && category < 32; ++category) {
            if (!lists[category])
                continue;
            for (quint64 hash : *lists[category])
                slot(hash).categories |= quint32(1) << category;
        }
        if (current >= 0 && size_t(current) < lists.size())
            currentHashes = lists[size_t(current)];
    }

    // The slot of hash, or the empty slot where it would go.
    Slot &slot(quint64 hash)
    {
        const size_t mask = slots.size() - 1;
        size_t at = size_t(hash) & mask;
        while (slots[at].hash != 0 && slots[at].hash != hash)
            at = (at + 1) & mask;
        slots[at].hash = hash;
        return slots[at];
    }

    quint32 categoriesOf(quint64 hash) const
    {
        const size_t mask = slots.size() - 1;
        for (size_t at = size_t(hash) & mask; slots[at].hash != 0; at = (at + 1) & mask) {
            if (slots[at].hash == hash)
                return slots[at].categories;
        }
        return 0;
    }
};

// What the table is to be built from.
struct KeptLinks::Job
{
    quint64 number = 0;
    quint64 epoch = 0;
    QString folder;
    int categories = 0;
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
        std::shared_ptr<const Hashes> hashes;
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
            m_epoch = job.epoch;
            changed = true;
        }
        m_lists.resize(size_t(job.categories));
        for (int category = 0; category < job.categories && !m_stop; ++category) {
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
            const QString path = categoryfile::path(job.folder, category);
            const std::optional<platform::FileStamp> stamp = platform::fileStamp(path);
            if (list.hashes && !list.fromRows && list.stamp == stamp)
                continue;
            list = {sorted(hashesOfFile(path)), false, 0, stamp};
            changed = true;
        }
        if (!changed || m_stop)
            return nullptr;
        std::vector<std::shared_ptr<const Hashes>> lists;
        for (const List &list : m_lists)
            lists.push_back(list.hashes);
        m_table = std::make_shared<const Table>(m_epoch, job.current, lists);
        return m_table;
    }

    static Hashes hashesOf(const QStringList &links)
    {
        Hashes hashes;
        hashes.reserve(size_t(links.size()));
        for (const QString &link : links)
            hashes.push_back(hashOf(link));
        return hashes;
    }

    static Hashes hashesOfFile(const QString &path)
    {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const categoryfile::Index items = categoryfile::index(bytes);
        Hashes hashes;
        hashes.reserve(items.links.size());
        for (qsizetype item : items.links)
            hashes.push_back(hashOf(categoryfile::decodeItem(bytes, item)));
        return hashes;
    }

    static std::shared_ptr<const Hashes> sorted(Hashes hashes)
    {
        std::sort(hashes.begin(), hashes.end());
        return std::make_shared<const Hashes>(std::move(hashes));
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
    // A delete moves the files behind it one number down.
    ++m_epoch;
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
    job.folder = m_store.folder();
    job.categories = m_store.NbCat();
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
    if (!table)
        return;
    m_table = std::move(table);
    Q_EMIT updated();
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
    const quint64 hash = hashOf(link);
    quint32 holding = m_table->categoriesOf(hash);
    const int current = m_table->current;
    const quint32 currentBit = current >= 0 && current < 32 ? quint32(1) << current : 0;
    if ((holding & currentBit) && current == m_store.CurCat() && exceptRow >= 0 && exceptRow < m_store.rowCount()
        && hashOf(m_store.link(exceptRow)) == hash) {
        const Hashes &hashes = *m_table->currentHashes;
        const auto [first, last] = std::equal_range(hashes.begin(), hashes.end(), hash);
        if (last - first <= 1)
            holding &= ~currentBit;
    }
    for (int category = 0; category < m_store.NbCat() && category < 32; ++category) {
        if (holding & (quint32(1) << category))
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
