#include "app/program.h"
#include "mainwindow/mainwindow.h"
#include "desktopenv.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Icon themes as a desktop has them, in folder: the user's own theme, which
// knows nothing of Quillbox, and hicolor, where programs install their icons
// (in 32 and 64 pixels, Quillbox's among them when installed).
void writeThemes(const QString &folder, bool installed, const QImage &large)
{
    QVERIFY(QDir().mkpath(folder + "/plain/32x32/apps"));
    testenv::writeFile(folder + "/plain/index.theme", "[Icon Theme]\nName=Plain\nDirectories=32x32/apps\n\n"
                                                      "[32x32/apps]\nSize=32\nType=Fixed\n");
    const QString hicolor = folder + "/hicolor";
    QVERIFY(QDir().mkpath(hicolor + "/32x32/apps"));
    QVERIFY(QDir().mkpath(hicolor + "/64x64/apps"));
    testenv::writeFile(hicolor + "/index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps,64x64/apps\n\n"
                                                 "[32x32/apps]\nSize=32\nType=Fixed\n\n"
                                                 "[64x64/apps]\nSize=64\nType=Fixed\n");
    if (installed) {
        QVERIFY(QFile::copy(":/resources/quillbox.png", hicolor + "/32x32/apps/quillbox.png"));
        QVERIFY(large.save(hicolor + "/64x64/apps/quillbox.png"));
    }
}

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestProgramIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    // The program's windows take the icon from the desktop's icon theme when
    // Quillbox is installed there, in every size it has, so a task switcher
    // asking for a large one gets a sharp picture; otherwise the picture the
    // program carries. The theme is looked up once the main window has been
    // seen: until then the windows show the carried picture.
    void windowIconComesFromTheTheme_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << true;
        QTest::newRow("not installed") << false;
    }

    void windowIconComesFromTheTheme()
    {
        QFETCH(bool, installed);
        QImage large(64, 64, QImage::Format_ARGB32);
        large.fill(Qt::darkCyan);
        QTemporaryDir icons;
        writeThemes(icons.path(), installed, large);
        QIcon::setThemeSearchPaths({icons.path()});
        QIcon::setThemeName("plain");
        const QImage carried = QImage(":/resources/quillbox.png").convertToFormat(QImage::Format_ARGB32);

        Program program;
        QCOMPARE(program.Form_Initialize(), Program::Start::Run);
        program.Form_Load();
        QCOMPARE(QGuiApplication::windowIcon().availableSizes(), QList<QSize>({QSize(32, 32)}));
        // The tray icon is made right after the lookup.
        QTRY_VERIFY(program.trayIcon());
        const QIcon icon = QGuiApplication::windowIcon();
        QCOMPARE(argb(icon.pixmap(32, 32)), carried);
        if (installed) {
            QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
            QCOMPARE(argb(icon.pixmap(64, 64)), large);
            QCOMPARE(argb(program.mainWindow().windowIcon().pixmap(64, 64)), large);
        } else {
            QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32)}));
        }
        QVERIFY(program.Form_Unload());
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
