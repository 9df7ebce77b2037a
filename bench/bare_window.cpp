#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

// The least a Qt Widgets program does to show a window like the main
// window: a combo, a list view and a text box. bench/startup.sh holds
// Quillbox's start-up against this one's.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Category 0"));
    QStringListModel rows;
    auto *list = new QListView;
    list->setModel(&rows);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(combo);
    layout->addWidget(list);
    layout->addWidget(new QPlainTextEdit);
    window.show();
    return app.exec();
}
