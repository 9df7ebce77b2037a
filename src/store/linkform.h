#pragma once

#include <QString>

// The forms of a link other than the stored text, plain functions over
// strings so that the core can compare links without any window.

// True for a "MAILTO:" link, in any letter case.
bool isMailLink(QStringView link);

// Rewrites a link into the form handed on to the desktop, a shortcut or the
// export: mail-style angle brackets stripped, a bare e-mail address made a
// "MAILTO:" link. In place; callers that keep the stored text pass a copy.
void NormalizeLink(QString &link);

// True for the links a page must never carry as a link, and the import
// leaves out: javascript:, vbscript:, data: and place:, which run script or
// open something only the browser that wrote them knows. Judged as a browser
// reads a URL, which drops tabs and line breaks anywhere and control
// characters and spaces at either end; and judged both as stored and in
// NormalizeLink's form.
bool isBrowserOnlyLink(const QString &link);

// The text by which two links count as the same: NormalizeLink's form
// without one trailing "/", its scheme and host in small letters. The rest
// (paths, queries, a mail address's user) keeps its letter case.
QString comparableLink(const QString &link);

// True when NormalizeLink leaves link as it stands.
bool isNormalLink(QStringView link);

// Turns text, a link NormalizeLink leaves as it stands, into comparableLink's
// form in place: without a copy when text is not shared, for a caller that
// reads many links into one buffer.
void makeComparable(QString &text);
