// The platform Quillbox asks Qt for on each kind of desktop session, and
// what each platform lets it do with its windows.
#include "desktop/sessionplatform.h"
#include "desktop/windowsystem.h"
#include "testenv.h"

#include <QTest>

// Qt Test feeds the rows of a slot ending in _data to the slot of the same name, one run per row.
// The first pair tests the choice on made-up sessions, the second how a session is read from
// arguments and variables, the third what a platform name allows.
class TestSessionPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::reset(); }

    // "answers" is whether an X server takes the connection; "asked" whether
    // the choice had to find out (a connection costs time at every start).
    void platformForTheSession_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("asked");
        // Stands for an unset value in the columns. As the expected choice it means that no
        // platform is asked for; a null QByteArray compares equal to an empty one, so either
        // passes.
        const QByteArray none;
        QTest::newRow("X11 session") << none << none << none << QByteArray("x11") << QByteArray(":0") << true
                                     << none << false;
        QTest::newRow("no session type, X alone") << none << none << none << none << QByteArray(":0") << true
                                                  << none << false;
        QTest::newRow("Wayland with XWayland") << none << none << QByteArray("wayland-0") << QByteArray("wayland")
                                               << QByteArray(":0") << true << QByteArray("xcb") << true;
        // No session type here, and no WAYLAND_DISPLAY in the next row: either sign alone has to
        // count as Wayland.
        QTest::newRow("WAYLAND_DISPLAY alone marks Wayland")
            << none << none << QByteArray("wayland-1") << none << QByteArray(":1") << true << QByteArray("xcb")
            << true;
        QTest::newRow("session type alone marks Wayland")
            << none << none << none << QByteArray("wayland") << QByteArray(":0") << true << QByteArray("xcb") << true;
        // Differs from the row "Wayland with XWayland" only in the answer: the probe still runs
        // once, but its failure leaves the choice empty instead of xcb.
        QTest::newRow("XWayland named but not answering")
            << none << none << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << false << none
            << true;
        // With no display name there is nothing to probe, although the callback would have said
        // yes.
        QTest::newRow("Wayland without DISPLAY") << none << none << QByteArray("wayland-0") << QByteArray("wayland")
                                                 << none << true << none << false;
        QTest::newRow("QT_QPA_PLATFORM=wayland wins")
            << none << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << true << none << false;
        QTest::newRow("QT_QPA_PLATFORM=xcb is left alone")
            << none << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << true << none << false;
        QTest::newRow("-platform wins") << QByteArray("wayland") << none << QByteArray("wayland-0")
                                        << QByteArray("wayland") << QByteArray(":0") << true << none << false;
        QTest::newRow("no display at all") << none << none << none << QByteArray("tty") << none << false << none
                                           << false;
    }

    void platformForTheSession()
    {
        QFETCH(QByteArray, option);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, display);
        QFETCH(bool, answers);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, asked);
        // The members are filled by position and all five values are QByteArrays, so a swapped
        // pair would compile and test the wrong session.
        const platform::SessionEnvironment session{option, variable, wayland, sessionType, display};
        QByteArrayList probed;
        // The callback notes which display it is asked about and returns the row's answer, so no X
        // server is needed. The variable being declared does not hide the namespace platform,
        // because a name before :: is looked up only among namespaces and types.
        const QByteArray platform = platform::sessionPlatform(session, [&](const QByteArray &probedDisplay) {
            probed << probedDisplay;
            return answers;
        });
        QCOMPARE(platform, chosen);
        // Comparing the whole list catches a needless probe, a repeated one and one for the wrong
        // display: for "Wayland with XWayland" it must hold exactly one entry, :0.
        QCOMPARE(probed, asked ? QByteArrayList{display} : QByteArrayList{});
    }

    // The environment as the program finds it: Qt's own options on the
    // command line before the variables.
    void environmentAsFound_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<QByteArray>("xDisplay");
        QTest::newRow("variables only") << QStringList{} << QByteArray() << QByteArray(":7");
        // DISPLAY is :7 in each row, so :3 can only have come from the argument.
        QTest::newRow("-display before DISPLAY") << QStringList{"-display", ":3"} << QByteArray() << QByteArray(":3");
        QTest::newRow("--platform") << QStringList{"--platform", "wayland"} << QByteArray("wayland")
                                    << QByteArray(":7");
    }

    void environmentAsFound()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, option);
        QFETCH(QByteArray, xDisplay);
        const testenv::EnvironmentValue platformValue("QT_QPA_PLATFORM", "offscreen");
        const testenv::EnvironmentValue waylandValue("WAYLAND_DISPLAY", "wayland-5");
        const testenv::EnvironmentValue sessionValue("XDG_SESSION_TYPE", "wayland");
        const testenv::EnvironmentValue displayValue("DISPLAY", ":7");
        testenv::Argv argv(arguments);
        const platform::SessionEnvironment session = platform::SessionEnvironment::of(argv.argc(), argv.argv());
        QCOMPARE(session.platformOption, option);
        // The option and the variable are kept apart: with --platform wayland the variable still
        // reads offscreen, and it is left to sessionPlatform() to weigh them.
        QCOMPARE(session.platformVariable, QByteArray("offscreen"));
        QCOMPARE(session.waylandDisplay, QByteArray("wayland-5"));
        QCOMPARE(session.sessionType, QByteArray("wayland"));
        QCOMPARE(session.xDisplay, xDisplay);
    }

    void whatEachPlatformAllows_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("places");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("xcb") << "xcb" << true << true;
        QTest::newRow("wayland") << "wayland" << false << false;
        // A name that only begins with wayland must get the same answer as wayland itself, so
        // comparing for the exact name would not be enough.
        QTest::newRow("wayland-egl") << "wayland-egl" << false << false;
        QTest::newRow("offscreen") << "offscreen" << true << true;
    }

    void whatEachPlatformAllows()
    {
        QFETCH(QString, platform);
        QFETCH(bool, places);
        QFETCH(bool, onTop);
        const platform::WindowSystem system = platform::WindowSystem::named(platform);
        QCOMPARE(system.placesWindows, places);
        QCOMPARE(system.keepsOnTop, onTop);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below for its
// meta-object code to be compiled in.
QTEST_MAIN(TestSessionPlatform)
#include "tst_sessionplatform.moc"
