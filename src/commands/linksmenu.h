#pragma once

#include <QString>

class Menus;
struct LinkContext;

// The state of the Links/Notes menu, set each time it opens: what needs a
// selected row, and the move submenu filled with the other categories.
namespace linksmenu {

// A category name as a menu caption: every "&" doubled, so the name shows
// as it is, with no access key.
QString menuCaption(const QString &name);

void MenuLinks_Click(Menus &menus, const LinkContext &context);

} // namespace linksmenu
