/*
 * Turns a command line into a reply that ends the start at once or a request to add a link; both
 * stay empty when Quillbox is only to run. parse settles the parser's errors first, then help and
 * version, then options that do not go together, and hands a lone positional argument to fromLink.
 * It neither prints nor exits, so the running copy can use it on a command line that a later start
 * hands over.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QUrl>
#include <QUrlQuery>

namespace commandline {

namespace {

const QString kLinkScheme = QStringLiteral("quillbox");

Parsed refused(const QString &why)
{
    return {platform::Reply{platform::Reply::BadArguments,
                            why + QStringLiteral("\nSee quillbox --help for what Quillbox takes.")},
            std::nullopt};
}

// A quillbox: link, which a web page may have made: it only ever fills the
// dialog, whatever else it carries.
Parsed fromLink(const QString &text)
{
    const QUrl url(text);
    // Tested before the form of the link, so that a web address given without --add is answered
    // with the hint about --add.
    if (url.scheme().compare(kLinkScheme, Qt::CaseInsensitive) != 0)
        return refused(QStringLiteral("Quillbox does not know the argument \u201c%1\u201d. A link to add "
                                      "goes after --add.")
                           .arg(text));
    const QUrlQuery query(url);
    const QString link = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    if (!url.isValid() || url.hasFragment() || !url.authority().isEmpty() || url.path() != QStringLiteral("add") || link.isEmpty()) {
        return refused(QStringLiteral("Quillbox takes only links of the form quillbox:add?url=...&title=..., "
                                      "not \u201c%1\u201d.")
                           .arg(text));
    }
    // The category stays empty and now stays false even if the query names them, so a web page
    // cannot store anything past the dialog.
    return {std::nullopt, AddRequest{link, query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), {}, false}};
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quillbox keeps links, each with a note, in named categories."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption add(QStringLiteral("add"),
                                 QStringLiteral("Add this link: the Link & Note dialog opens filled in."),
                                 QStringLiteral("link"));
    const QCommandLineOption note(QStringLiteral("note"), QStringLiteral("The link's note."), QStringLiteral("text"));
    const QCommandLineOption category(QStringLiteral("category"),
                                      QStringLiteral("The category to add to, by its name (else the one shown)."),
                                      QStringLiteral("name"));
    const QCommandLineOption now(QStringLiteral("now"),
                                 QStringLiteral("Store the link at once, without the dialog, and print where it "
                                                "went. Status 3 when it is kept already (nothing stored)."));
    parser.addOptions({add, note, category, now});
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A quillbox:add?url=...&title=... link, as a browser passes it on: "
                                                "the dialog opens filled in."),
                                 QStringLiteral("[quillbox:add?url=...]"));
    // parse() returns its errors, where process() would end the program, the running copy
    // included. Errors win over help: --help with an unknown option is refused.
    if (!parser.parse(arguments))
        return refused(parser.errorText());
    if (parser.isSet(help))
        return {platform::Reply{platform::Reply::Done, parser.helpText().trimmed()}, std::nullopt};
    if (parser.isSet(version)) {
        return {platform::Reply{platform::Reply::Done, QStringLiteral("Quillbox %1.%2.%3")
                                                           .arg(QUILLBOX_VERSION_MAJOR)
                                                           .arg(QUILLBOX_VERSION_MINOR)
                                                           .arg(QUILLBOX_VERSION_PATCH)},
                std::nullopt};
    }
    // value() gives only the last of several values, so a repeated option would silently lose the
    // earlier ones. Repeating --now changes nothing and is let through.
    for (const QCommandLineOption &option : {add, note, category}) {
        if (parser.values(option).size() > 1)
            return refused(QStringLiteral("--%1 is given more than once.").arg(option.names().constFirst()));
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return refused(QStringLiteral("Only one quillbox: link at a time."));
    if (!positional.isEmpty()) {
        if (parser.isSet(add) || parser.isSet(note) || parser.isSet(category) || parser.isSet(now))
            return refused(QStringLiteral("A quillbox: link comes alone, without options."));
        return fromLink(positional.constFirst());
    }
    if (!parser.isSet(add)) {
        if (parser.isSet(note) || parser.isSet(category) || parser.isSet(now))
            return refused(QStringLiteral("--note, --category and --now go with --add LINK."));
        return {};
    }
    if (parser.value(add).isEmpty())
        return refused(QStringLiteral("--add needs a link."));
    // An option that was not given reads as an empty string, so an empty category means the one
    // shown.
    return {std::nullopt, AddRequest{parser.value(add), parser.value(note), parser.value(category), parser.isSet(now)}};
}

} // namespace commandline
