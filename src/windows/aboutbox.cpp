/*
 * Builds a fixed-size dialog with the program's name, its version and two labels that act as
 * links. Positions are given in twips and turned into pixels as each widget is placed. The links'
 * mouse events pass through eventFilter(), which notes the chosen target in m_chosenLink and
 * accepts the dialog, while the OK button rejects it. The result thus tells the caller whether a
 * link was chosen.
 */
#include "windows/aboutbox.h"

#include "desktop/twips.h"
#include "desktop/windowgeometry.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>

#include <algorithm>

namespace {

// The inner size in twips. At 96 dpi a pixel is 15 twips, which makes 286 by 190 pixels.
constexpr double kClientWidth = 4290;
constexpr double kClientHeight = 2850;

// Places a named label at a rectangle in twips. The width given is a minimum: a longer text widens
// the label, while the height stays.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRectF &twips)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    platform::placeTwips(widget, twips);
    // Texts that come from outside the code get the width they need.
    widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    return widget;
}

// A label that looks and acts as a link.
void makeLink(QLabel *link, const QString &tip)
{
    QFont font = link->font();
    font.setPointSizeF(8.25);
    font.setUnderline(true);
    link->setFont(font);
    // Measured again because the font has changed since label() set the width.
    link->resize(std::max(link->width(), link->sizeHint().width()), link->height());
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(palette);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(tip);
}

// Draws a line one pixel high from left to 4080 twips, so lines with different starts end at the
// same place: 90 gives a width of 3990, 105 one of 3975.
void etchedLine(QWidget *parent, double left, double top, const QColor &colour)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    // Without a frame, the filled background is all there is to see of the line.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setGeometry(platform::toPixels(left), platform::toPixels(top), platform::toPixels(4080 - left), 1);
}

} // namespace

QString versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(QUILLBOX_VERSION_MAJOR)
        .arg(QUILLBOX_VERSION_MINOR)
        .arg(QUILLBOX_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Quillbox"));
    setFixedSize(platform::toPixels(kClientWidth), platform::toPixels(kClientHeight));

    // The author's addresses and the one-line notice live in a resource of their own.
    QSettings author(QStringLiteral(":/resources/author.ini"), QSettings::IniFormat);
    author.beginGroup(QStringLiteral("About"));

    picIcon = label(this, "picIcon", QString(), {240, 240, 540, 540});
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(QPixmap(QStringLiteral(":/resources/quillbox.png")));
    lblTitle = label(this, "lblTitle", QStringLiteral("Quillbox"), {1050, 240, 2685, 480});
    QFont title = lblTitle->font();
    title.setPointSize(12);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = label(this, "lblVersion", versionText(), {1050, 780, 2685, 225});
    // The white line lies 15 twips right of and below the grey one, and the pair looks like a
    // groove.
    etchedLine(this, 90, 1245, QColor(0x80, 0x80, 0x80));
    etchedLine(this, 105, 1260, Qt::white);
    lblDisclaimer = label(this, "lblDisclaimer", author.value(QStringLiteral("disclaimer")).toString(),
                          {240, 1425, 1710, 225});
    email = label(this, "email", author.value(QStringLiteral("email")).toString(), {240, 1680, 1335, 255});
    makeLink(email, QStringLiteral("Click here to send me an e-mail"));
    Label3 = label(this, "Label3", author.value(QStringLiteral("homepage")).toString(), {240, 2055, 2535, 330});
    makeLink(Label3, QStringLiteral("Click here to visit my Homepage"));
    // A QLabel has no clicked signal, so the dialog watches the mouse events of both links itself.
    email->installEventFilter(this);
    Label3->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    platform::placeTwips(cmdOK, {2925, 2385, 1260, 345});
    cmdOK->setDefault(true);
    cmdOK->setFocus();
    // OK ends in reject(), which keeps accept() for a chosen link.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::reject);

    platform::centreOnScreen(this);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == email)
            m_chosenLink = QStringLiteral("MAILTO:") + email->text();
        else if (watched == Label3)
            m_chosenLink = Label3->text();
        // Still empty when the event came from neither link or the homepage text is empty; the
        // event then goes on as usual.
        if (!m_chosenLink.isEmpty()) {
            accept();
            // The click has been used, so the label does not get it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
