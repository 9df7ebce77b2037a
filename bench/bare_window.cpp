#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

// The least a Qt Widgets program does to show a window like the main
// window: a combo, a list view with a screenful of rows and a text box, at
// the main window's size, with a name and an icon, as any such window has.
// None of Quillbox's own work: no file read, no settings, no tray icon, no
// second window. bench/startup.sh holds Quillbox's start-up against this
// one's.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bare window"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/quillbox.png")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Category 0"));
    QStringList screenful;
    for (int row = 0; row < 40; ++row)
        screenful << QStringLiteral("https://www.example.org/page?id=%1").arg(100000 + row);
    QStringListModel rows(screenful);
    auto *list = new QListView;
    list->setModel(&rows);
    list->setUniformItemSizes(true);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(combo);
    layout->addWidget(list);
    layout->addWidget(new QPlainTextEdit(QStringLiteral("A note")));
    // The main window's design size, 4470 by 3495 twips at 96 dpi.
    window.resize(298, 233);
    window.show();
    return app.exec();
}
