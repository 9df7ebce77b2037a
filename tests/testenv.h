#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class LinkStore;
class Settings;

// Every test program runs with a HOME, XDG_CONFIG_HOME and XDG_DATA_HOME of
// its own under a temporary folder (set before main). The core's tests use
// this alone; the tests of the windows add desktopenv.
namespace testenv {

QString dataFolder();
QString configFile();
// Empties the data folder and the settings, and resets the recorders.
void reset();
// A step every later reset() takes too (desktopenv's recorders).
void atReset(std::function<void()> step);

// What the program reported since the last reset.
QStringList &reports();

// While it lives, no file of this process grows past bytes, and a write
// beyond that fails as on a full disk instead of ending the process.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    qint64 m_previous;
};

// Sets or (for a null value) removes an environment variable for as long as
// it lives.
class EnvironmentValue final
{
public:
    EnvironmentValue(const char *name, const QString &value);
    ~EnvironmentValue();
    EnvironmentValue(const EnvironmentValue &) = delete;
    EnvironmentValue &operator=(const EnvironmentValue &) = delete;

private:
    const char *m_name;
    QByteArray m_was;
    bool m_wasSet;
};

// What the store reports as failed goes where reports() collects it.
void watch(LinkStore &store);

// The categories names, in settings (not yet written to the disk) and shown
// by store, which holds settings, as at the start: category current
// selected, the links in Liste(linkListIndex).
void openCategories(LinkStore &store, Settings &settings, const QStringList &names, int current = 0,
                    int linkListIndex = 0);

// Rows top to bottom of the current category, put in as the user adds
// them: the category is unsaved afterwards.
void addRows(LinkStore &store, const QStringList &links, const QStringList &notes);
// Rows top to bottom of the current category, as its file holds them and
// loaded through the category switch as at the start: the category is
// saved afterwards.
void loadRows(LinkStore &store, const QStringList &links, const QStringList &notes);

// Category names C0, C1, ... for count categories.
QStringList numbered(int count);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// The bytes of a category file of rows written "link|note", top row first.
QByteArray categoryBytes(const QStringList &rows);

// A command line as main() receives it, "quillbox" first.
class Argv final
{
public:
    explicit Argv(const QStringList &arguments);
    int argc() const { return int(m_pointers.size()); }
    char **argv() { return m_pointers.data(); }

private:
    QList<QByteArray> m_bytes;
    QList<char *> m_pointers;
};

} // namespace testenv
