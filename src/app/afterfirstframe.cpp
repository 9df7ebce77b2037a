#include "app/afterfirstframe.h"

#include "desktop/displayflush.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

class FirstFrameWatch final : public QObject
{
public:
    FirstFrameWatch(QWidget *window, std::function<void()> work)
        : QObject(window)
        , m_work(std::move(work))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kFirstFrameLatestMs, this, &FirstFrameWatch::run);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window paints itself first and its children after it; the
        // frame is whole once they are all done, before Qt takes the next
        // queued call.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &FirstFrameWatch::run, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run()
    {
        if (!m_work)
            return;
        const std::function<void()> work = std::exchange(m_work, nullptr);
        deleteLater();
        // Qt would send the frame to the display only once the work is done
        // and the event loop goes to sleep.
        platform::flushDisplay();
        work();
    }

    std::function<void()> m_work;
};

} // namespace

void afterFirstFrame(QWidget *window, std::function<void()> work)
{
    if (!window->isVisible()) {
        work();
        return;
    }
    new FirstFrameWatch(window, std::move(work));
}
