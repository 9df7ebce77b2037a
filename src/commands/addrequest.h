#pragma once

#include <QString>

// A link handed to Quillbox from outside the program: on the command line
// of a start, or in a quillbox: link that a browser passed on.
struct AddRequest
{
    QString link;
    QString note;
    // The category's name; empty for the one shown.
    QString category;
    // Stored at once without the dialog. Never set by a quillbox: link,
    // which any web page can make.
    bool now = false;

    bool operator==(const AddRequest &) const = default;
};
