#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class LinkStore;

// "&Export to Html": every category with all its entries in one page,
// "Quillbox.html" in the data folder, that a browser shows with each link
// clickable. No window is involved: the command over it adds the progress
// and the messages.
namespace htmlexport {

// The page's bytes, built one category at a time: Windows-1252, one line per
// item, each ended by CR LF. "&", "<", ">" and the double quote in names,
// notes and links are written as character references, and so is a
// character Windows-1252 has no byte for: the page shows the user's text as
// text and never runs it. A link of the kinds javascript:, vbscript:, data:
// and place: gets an empty HREF.
class Page final
{
public:
    Page();
    void addCategory(const QString &name, const QStringList &links, const QStringList &notes);
    // The page with its last line.
    QByteArray finish();

private:
    void line(const QString &text);
    QByteArray m_bytes;
};

QString filePath(const QString &folder);

// Called after each category with how many are done of how many.
using Progress = std::function<void(int done, int total)>;

// Saves the current category, walks every category through the category
// switch into a page, puts the category and the selected row back, and
// writes the page whole. False, with the reason in error, when the save or
// the write failed; no category file is changed by the export itself, and
// a failed write leaves the old page as it was. error is empty when the
// store has told the user already (the save failed).
bool exportAll(LinkStore &store, const Progress &progress, QString *error);

// Removes what an export left behind when a kill interrupted its write.
void removeInterruptedExports(const QString &folder);

} // namespace htmlexport
