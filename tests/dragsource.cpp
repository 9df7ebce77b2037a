// A small program of the end-to-end tests that another program's drags
// come from: a window titled "Drag source" that starts a drag as soon as a
// mouse button is pressed on it, and prints "over N" whenever the drop
// action it would get changes (N as Qt::DropAction), how each drag ended
// when the button is let go, and "done" once the target has finished taking
// the data, which it fetches from this program after the drag has ended.
// The window takes its own drag as proposed, so that a target refusing it
// afterwards shows as "over 0".
//
//     dragsource text 'https://qt.io/'
//     dragsource files /path/a.url /path/b.txt
//     dragsource --offer move text 'https://qt.io/'
//
// Files are offered as a file manager offers them: as URLs, and the same
// URLs as plain text. A drag offers a copy or a move and proposes the move;
// --offer move or --offer link offers that action alone.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource final : public QWidget
{
public:
    explicit DragSource(QStringList arguments)
        : m_arguments(std::move(arguments))
    {
        if (m_arguments.value(0) == QLatin1String("--offer")) {
            m_actions = m_arguments.value(1) == QLatin1String("link") ? Qt::LinkAction : Qt::MoveAction;
            m_arguments = m_arguments.mid(2);
        }
        setWindowTitle(QStringLiteral("Drag source"));
        setAcceptDrops(true);
        resize(120, 80);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { dragMoveEvent(event); }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->source() == this)
            event->acceptProposedAction();
    }

    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        const QString kind = m_arguments.value(0);
        const QStringList values = m_arguments.mid(1);
        if (kind == QLatin1String("files")) {
            QList<QUrl> urls;
            QStringList text;
            for (const QString &path : values) {
                urls.append(QUrl::fromLocalFile(path));
                text.append(urls.last().toString());
            }
            data->setUrls(urls);
            data->setText(text.join(QLatin1Char('\n')));
        } else {
            data->setText(values.join(QLatin1Char(' ')));
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            std::printf("over %d\n", int(action));
            std::fflush(stdout);
        });
        connect(drag, &QObject::destroyed, this, [] {
            std::printf("done\n");
            std::fflush(stdout);
        });
        const Qt::DropAction action = drag->exec(m_actions, Qt::MoveAction);
        std::printf("%s\n", action == Qt::CopyAction   ? "copy"
                              : action == Qt::MoveAction ? "move"
                              : action == Qt::LinkAction ? "link"
                                                         : "ignore");
        std::fflush(stdout);
    }

private:
    QStringList m_arguments;
    Qt::DropActions m_actions = Qt::CopyAction | Qt::MoveAction;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DragSource source(QApplication::arguments().mid(1));
    source.show();
    return QApplication::exec();
}
