/*
 * Points the process at a throwaway home during static initialization, then lets tests empty that
 * home, lay category files into it and open a store over them. The constant environment sets the
 * variables before main, so folders that Qt derives from them later fall under one temporary
 * folder. That folder, the reports and the reset steps are function-local statics which the
 * helpers share. A test calls reset() to start from nothing, and watch() ahead of
 * openCategories(), so that failures during the opening are collected too.
 */
#include "testenv.h"

#include "platform/paths.h"
#include "store/categoryfile.h"
#include "store/linkstore.h"
#include "store/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace testenv {

namespace {

QTemporaryDir &root()
{
    // Built on first use, so it exists when environment needs it during static initialization; its
    // destructor removes the folder when the process exits.
    static QTemporaryDir dir;
    return dir;
}

struct Environment
{
    Environment()
    {
        const QString base = root().path();
        for (const char *sub : {"home", "config", "data", "runtime"})
            QDir().mkpath(base + QLatin1Char('/') + QLatin1String(sub));
        // QStandardPaths expects the runtime folder to be the user's own with mode 0700 and warns
        // about other permissions.
        QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toUtf8());
        qputenv("HOME", (base + QStringLiteral("/home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};
const Environment environment;

QList<std::function<void()>> &resetSteps()
{
    static QList<std::function<void()>> steps;
    return steps;
}

} // namespace

QStringList &reports()
{
    static QStringList list;
    return list;
}

QString dataFolder()
{
    return platform::dataFolder();
}

QString configFile()
{
    return root().path() + QStringLiteral("/config/Quillbox/Quillbox.conf");
}

void reset()
{
    QDir(dataFolder()).removeRecursively();
    QDir().mkpath(dataFolder());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillbox"),
                       QStringLiteral("Quillbox"));
    settings.clear();
    // Writes the cleared settings out now, so that nothing is pending that could bring the file
    // back after its removal.
    settings.sync();
    QFile::remove(configFile());
    reports().clear();
    for (const std::function<void()> &step : resetSteps())
        step();
}

void atReset(std::function<void()> step)
{
    resetSteps().append(std::move(step));
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // By default this signal ends the process; ignored, it lets the write return EFBIG. It stays
    // ignored after the destructor has run.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = static_cast<qint64>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}

EnvironmentValue::EnvironmentValue(const char *name, const QString &value)
    : m_name(name)
    , m_was(qgetenv(name))
    , m_wasSet(qEnvironmentVariableIsSet(name))
{
    // Null removes the variable, while an empty string sets it to empty; m_wasSet keeps the same
    // two cases apart for the destructor.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

EnvironmentValue::~EnvironmentValue()
{
    if (m_wasSet)
        qputenv(m_name, m_was);
    else
        qunsetenv(m_name);
}

void watch(LinkStore &store)
{
    QObject::connect(&store, &LinkStore::failed, &store, [](const QString &message) { reports().append(message); });
}

void openCategories(LinkStore &store, Settings &settings, const QStringList &names, int current, int linkListIndex)
{
    for (int n = 0; n < names.size(); ++n)
        settings.writeCategoryName(n, names.at(n));
    settings.writeNbCat(static_cast<int>(names.size()));
    store.openCategories(current, linkListIndex);
}

void addRows(LinkStore &store, const QStringList &links, const QStringList &notes)
{
    // Goes from the bottom up because putAtTop() places each row above the last: for a, b, c it
    // puts c, b, a, and a ends on top.
    for (qsizetype row = links.size() - 1; row >= 0; --row)
        store.putAtTop(links.at(row), notes.value(row));
}

void loadRows(LinkStore &store, const QStringList &links, const QStringList &notes)
{
    writeFile(store.categoryFile(store.CurCat()), categoryfile::encode(links, notes).value());
    store.openCategories(store.CurCat(), store.LinkListIndex());
}

QStringList numbered(int count)
{
    QStringList names;
    for (int n = 0; n < count; ++n)
        names << QStringLiteral("C%1").arg(n);
    return names;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray categoryBytes(const QStringList &rows)
{
    QStringList links;
    QStringList notes;
    for (const QString &row : rows) {
        links.append(row.section(u'|', 0, 0));
        // Takes everything after the first bar, so "a|b|c" gives link a and note "b|c".
        notes.append(row.section(u'|', 1));
    }
    return categoryfile::encode(links, notes).value();
}

Argv::Argv(const QStringList &arguments)
    : m_bytes{"quillbox"}
{
    for (const QString &argument : arguments)
        m_bytes << argument.toLocal8Bit();
    // These pointers lead into m_bytes, which must stay as it is while argv() is in use.
    for (QByteArray &argument : m_bytes)
        m_pointers << argument.data();
}

} // namespace testenv
