#include "editing/dropintake.h"
#include "linkfixture.h"
#include "mainwindow/mainwindow.h"
#include "target/targetwindow.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestDropIntake : public QObject
{
    Q_OBJECT

    std::unique_ptr<LinkFixture> f;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<TargetWindow> target;
    std::unique_ptr<DropIntake> intake;
    QTemporaryDir folder;

    QWidget *dropTarget(const QString &name) const
    {
        return name == QLatin1String("Target") ? static_cast<QWidget *>(target.get()) : main->Liste0->viewport();
    }

    static std::unique_ptr<QMimeData> textData(const QString &text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }

    // A file manager's drag: the files, and the same URLs as text.
    std::unique_ptr<QMimeData> fileData(const QStringList &names)
    {
        QList<QUrl> urls;
        QStringList text;
        for (const QString &name : names) {
            urls.append(QUrl::fromLocalFile(folder.filePath(name)));
            text.append(urls.last().toString());
        }
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        data->setText(text.join(QLatin1Char('\n')));
        return data;
    }

    QString shortcut(const QString &name, const QByteArray &link)
    {
        testenv::writeFile(folder.filePath(name), "[InternetShortcut]\r\nURL=" + link + "\r\n");
        return name;
    }

    // Drags data over the widget: whether it would be taken, and as what.
    static Qt::DropAction dragOver(QWidget *widget, const QMimeData &data)
    {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    // Delivered to the filter itself: QApplication takes a drop only
    // inside a real drag. dragOver() shows the filter sits on the widget.
    Qt::DropAction drop(QWidget *widget, const QMimeData &data) const
    {
        QDropEvent event(QPointF(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        QObject *filter = intake.get();
        if (!filter->eventFilter(widget, &event))
            return Qt::IgnoreAction;
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

private Q_SLOTS:
    void init()
    {
        testenv::reset();
        f = std::make_unique<LinkFixture>(QStringList{"Home", "Work"});
        f->setRows({"old"}, {"old note"});
        main = std::make_unique<MainWindow>(f->store);
        target = std::make_unique<TargetWindow>();
        intake = std::make_unique<DropIntake>(f->context());
        intake->watch(target.get());
        intake->watch(main->Liste0->viewport());
    }

    void cleanup()
    {
        intake.reset();
        target.reset();
        main.reset();
        f.reset();
    }

    void dragOver_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("Target window") << "Target";
        QTest::newRow("list") << "Liste0";
    }

    void dragOver()
    {
        QFETCH(QString, where);
        QWidget *widget = dropTarget(where);
        QVERIFY(widget->acceptDrops());
        QCOMPARE(dragOver(widget, *textData(QStringLiteral("https://qt.io/"))), Qt::CopyAction);
        QCOMPARE(dragOver(widget, *fileData({QStringLiteral("a.txt")})), Qt::CopyAction);
        QMimeData image;
        image.setData(QStringLiteral("image/png"), "\x89PNG");
        QCOMPARE(dragOver(widget, image), Qt::IgnoreAction);
        QVERIFY(!intake->dialog());
    }

    void dropOpensTheDialog_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("shortcutFile");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("note");
        QTest::newRow("text on the Target window") << "Target" << false << "https://qt.io/" << "";
        QTest::newRow("text on the list") << "Liste0" << false << "https://qt.io/" << "";
        QTest::newRow("shortcut on the Target window") << "Target" << true << "https://qt.io/" << "Qt";
        QTest::newRow("shortcut on the list") << "Liste0" << true << "https://qt.io/" << "Qt";
    }

    void dropOpensTheDialog()
    {
        QFETCH(QString, where);
        QFETCH(bool, shortcutFile);
        QFETCH(QString, link);
        QFETCH(QString, note);
        const auto data = shortcutFile ? fileData({shortcut(QStringLiteral("Qt.url"), link.toLatin1())}) : textData(link);
        QCOMPARE(drop(dropTarget(where), *data), Qt::CopyAction);
        Comment *dialog = intake->dialog();
        QVERIFY(dialog);
        // Shown without blocking: the drop has returned and the dialog is up.
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->Link->text(), link);
        QCOMPARE(dialog->noteText(), note);
        // Add mode: the category can be chosen.
        QVERIFY(dialog->ListCat->isEnabled());
        QCOMPARE(f->store.rowCount(), 1);

        dialog->Note->setPlainText(QStringLiteral("typed"));
        dialog->Command1->click();
        QCOMPARE(f->store.link(0), link);
        QCOMPARE(f->store.note(0), QStringLiteral("typed"));
        QTRY_VERIFY(!intake->dialog());
    }

    void dropWhileOpenReusesTheDialog()
    {
        QVERIFY(intake->DropData(*textData(QStringLiteral("first"))));
        QPointer<Comment> dialog = intake->dialog();
        dialog->Note->setPlainText(QStringLiteral("kept"));
        QVERIFY(intake->DropData(*textData(QStringLiteral("second"))));
        QCOMPARE(intake->dialog(), dialog.data());
        QCOMPARE(dialog->Link->text(), QStringLiteral("second"));
        QCOMPARE(dialog->noteText(), QStringLiteral("kept"));
        // A shortcut brings its note too.
        QVERIFY(intake->DropData(*fileData({shortcut(QStringLiteral("News.url"), "https://lwn.net/")})));
        QCOMPARE(intake->dialog(), dialog.data());
        QCOMPARE(dialog->Link->text(), QStringLiteral("https://lwn.net/"));
        QCOMPARE(dialog->noteText(), QStringLiteral("News"));
        // Cancel gives the dropped link up; the next drop has a fresh dialog.
        dialog->Cancel->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(f->store.rowCount(), 1);
        QVERIFY(intake->DropData(*textData(QStringLiteral("third"))));
        QCOMPARE(intake->dialog()->noteText(), QString());
        intake->dialog()->reject();
    }

    void unreadableShortcutShowsNothing()
    {
        testenv::writeFile(folder.filePath(QStringLiteral("short.url")), "[InternetShortcut]\r\n");
        QCOMPARE(drop(target.get(), *fileData({QStringLiteral("short.url")})), Qt::CopyAction);
        QVERIFY(!intake->dialog());
        QVERIFY(!intake->DropData(*fileData({QStringLiteral("missing.url")})));
        QVERIFY(!intake->dialog());
        QCOMPARE(f->store.rowCount(), 1);
        QVERIFY(!f->store.ListDirty());
    }

    void textBeyondWindows1252IsFlagged()
    {
        QVERIFY(intake->DropData(*textData(QStringLiteral("https://example.org/\u65e5"))));
        Comment *dialog = intake->dialog();
        QCOMPARE(dialog->Link->text(), QStringLiteral("https://example.org/\u65e5"));
        QVERIFY(!dialog->lblProblem->isHidden());
        QVERIFY(!dialog->Command1->isEnabled());
        dialog->reject();
    }
};

QTEST_MAIN(TestDropIntake)
#include "tst_dropintake.moc"
