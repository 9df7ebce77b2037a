#pragma once

#include <QString>

#include <functional>

class QWidget;

// Message boxes and the beep, captioned with the program's title. Tests put
// a seam in place of the real boxes so that no dialog ever waits for a user.
namespace platform {

enum class Answer { Yes, No };

// A Yes/No question with the exclamation icon.
Answer ask(const QString &text, QWidget *parent = nullptr);
// A plain report with the OK button (warning icon when it reports a failure).
// details, when given, is a longer text the box shows on request; a seam
// gets it on a line of its own after text.
void tell(const QString &text, QWidget *parent = nullptr, bool failure = false, const QString &details = {});
void beep();

struct MessageSeam
{
    std::function<Answer(const QString &)> onAsk;
    std::function<void(const QString &)> onTell;
    std::function<void()> onBeep;
};
// Replaces the real boxes and beep while set; an empty seam restores them.
void setMessageSeam(MessageSeam seam);

} // namespace platform
