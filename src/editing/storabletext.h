#pragma once

#include <QString>

// Whether a text typed into the Link & Note dialog can go into a category
// file, and if not, why, in words for the user.
namespace storabletext {

// "" when text can be stored; otherwise the reason, naming the text as what
// ("link", "note") and, for a character outside Windows-1252, the first such
// character.
QString problem(const QString &what, const QString &text);

} // namespace storabletext
