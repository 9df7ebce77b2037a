#pragma once

#include <QStringView>

namespace bookmarkhtml {

// The character a named character reference stands for: the HTML 4 set
// ("&eacute;", "&mdash;", "&euro;", ...) and "&apos;", by name without "&"
// and ";", letter case counting. 0 for a name that is none of them.
char32_t namedCharacter(QStringView name);

} // namespace bookmarkhtml
