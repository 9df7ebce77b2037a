/*
 * Shows one picture in a window of fixed size, with a text message beneath it that is seen only
 * when no picture could be loaded. The constructor does the whole layout; afterwards only the
 * buttons act. Quit rejects the dialog, while Help emits a signal for the owner to act on and then
 * asks for the front again.
 */
#include "windows/firstaid.h"

#include "desktop/twips.h"
#include "desktop/windowgeometry.h"
#include "platform/shippedfiles.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {
// In twips. The buttons end at 8310 + 1215 = 9525 across and 5895 + 375 = 6270 down, which leaves
// margins of 105 and 90.
constexpr double kClientWidth = 9630;
constexpr double kClientHeight = 6360;
} // namespace

frmFirstAid::frmFirstAid(bool offerHelp, QWidget *parent)
    : QDialog(parent)
    , Picture1(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("File FirstAid.Gif not found..."), this))
    , Command2(new QPushButton(QStringLiteral("&Help"), this))
    , Command1(new QPushButton(QStringLiteral("&Quit"), this))
{
    setObjectName(QStringLiteral("frmFirstAid"));
    setWindowTitle(QStringLiteral("First Aid!"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    setFixedSize(platform::toPixels(kClientWidth), platform::toPixels(kClientHeight));

    platform::placeTwips(Label1, {3885, 2850, 2010, 360});
    // The message keeps its place, with the width its text needs here.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
    platform::placeTwips(Command2, {6945, 5895, 1215, 375});
    platform::placeTwips(Command1, {8310, 5895, 1215, 375});
    // The picture takes its own size and lies over the message.
    Picture1->hide();
    const QString path = platform::findShippedFile(QStringLiteral("firstaid.gif"));
    // An empty path and a file that holds no readable image both end in a null pixmap, which
    // leaves Picture1 hidden and Label1 in view.
    const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    if (!picture.isNull()) {
        Picture1->setPixmap(picture);
        Picture1->setGeometry(QRect(QPoint(platform::toPixels(45), platform::toPixels(45)), picture.size()));
        // Over the message, under the buttons.
        Picture1->stackUnder(Command2);
        Picture1->show();
    }
    Command2->setVisible(offerHelp);
    Command1->setDefault(true);
    Command1->setFocus();

    platform::centreOnScreen(this);

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &frmFirstAid::Command2_Click);
}

// A directly connected slot finishes before the emit returns, so a modal window it runs is closed
// again by the time this one is raised.
void frmFirstAid::Command2_Click()
{
    Q_EMIT helpAsked();
    raise();
    activateWindow();
}
