/*
 * Shows the shipped help text in a resizable window and keeps its buttons near the bottom right
 * corner. helpLayoutFor does the arithmetic without needing a window, and Form_Resize applies it
 * to the controls with the window's outer size. Form_Resize runs at the end of the constructor,
 * after a resize, when the window is shown and when its frame changes, because these can alter
 * that size.
 */
#include "windows/helpwindow.h"

#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "platform/codepage.h"
#include "platform/shippedfiles.h"

#include <QFile>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr double kClientWidth = 4680;
constexpr double kClientHeight = 3120;
// Small enough for any screen, large enough to keep both buttons apart.
constexpr double kMinClientWidth = 2955;
constexpr double kMinClientHeight = 1200;

} // namespace

// For W = 5000 and H = 4000 the text area is 4650 by 2900 and ends at y = 3020, with the buttons
// below it at y = 3200. Command2 spans 2200 to 3415 and Command1 3550 to 4765, a gap of 135. The
// offsets have to leave room for the frame, since W and H are outer sizes but the results are
// placed in the client area.
HelpLayout helpLayoutFor(double W, double H)
{
    HelpLayout layout;
    layout.EcranAide = QRectF(120, 120, std::max(0.0, W - 350), std::max(0.0, H - 1100));
    layout.Command1 = QRectF(W - 1450, H - 800, 1215, 375);
    layout.Command2 = QRectF(W - 2800, H - 800, 1215, 375);
    return layout;
}

QString helpText()
{
    QFile file(platform::findShippedFile(QStringLiteral("quillboxh.txt")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Help file not found!");
    // Each CR LF is one line break in the text area.
    return platform::decodeWindows1252(file.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

Help::Help(bool offerFirstAid, QWidget *parent)
    : QDialog(parent)
    , EcranAide(new QPlainTextEdit(this))
    , Command2(new QPushButton(QStringLiteral("&First Aid!"), this))
    , Command1(new QPushButton(QStringLiteral("&Quit"), this))
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Help"));
    EcranAide->setObjectName(QStringLiteral("EcranAide"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));

    EcranAide->setPlainText(helpText());
    EcranAide->setReadOnly(true);
    // setReadOnly chooses interaction flags of its own, so these have to be set after it.
    EcranAide->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    EcranAide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EcranAide->installEventFilter(this);
    Command2->setVisible(offerFirstAid);
    Command1->setDefault(true);

    setMinimumSize(platform::toPixels(kMinClientWidth), platform::toPixels(kMinClientHeight));
    resize(platform::toPixels(kClientWidth), platform::toPixels(kClientHeight));
    platform::centreOnScreen(this);

    setTabOrder(Command1, EcranAide);
    setTabOrder(EcranAide, Command2);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &Help::Command2_Click);
    // A hidden window gets its resize event only once it is shown, so the first layout is done
    // here.
    Form_Resize();
}

void Help::Form_Resize()
{
    const QRectF outer = platform::outerGeometry(this);
    const HelpLayout layout = helpLayoutFor(outer.width(), outer.height());
    platform::placeTwips(EcranAide, layout.EcranAide);
    platform::placeTwips(Command1, layout.Command1);
    // isVisibleTo tells whether Command2 would show along with the window, so it works in the
    // constructor too, when isVisible() is still false.
    if (Command2->isVisibleTo(this))
        platform::placeTwips(Command2, layout.Command2);
}

bool Help::event(QEvent *event)
{
    // The outer size changes with the frame, which is known once the window
    // is shown and may change later, as well as with the client area.
    const bool frameChanged = event->type() == platform::frameChangeEvent();
    // The frame change event ends here; a Show event goes to QDialog first, and the layout
    // follows.
    const bool handled = frameChanged || QDialog::event(event);
    if (frameChanged || event->type() == QEvent::Show)
        Form_Resize();
    return handled;
}

void Help::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool Help::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the text area stays there: only elsewhere does it close.
    if (watched == EcranAide && event->type() == QEvent::KeyPress) {
        // Left alone, the read-only text area lets Enter through to the dialog, which clicks its
        // default button, Quit.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Help::Command2_Click()
{
    Q_EMIT firstAidAsked();
    raise();
    activateWindow();
}
