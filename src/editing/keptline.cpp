/*
 * Turns a list of category names into one line of text, shortened to the width at hand. A new list
 * and a new width both lead to fit(), which settles the text, the tooltip and the accessible name.
 * Painting only draws what fit() left in m_text.
 */
#include "editing/keptline.h"

#include "store/keptlinks.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QTextDocument>

KeptLine::KeptLine(QWidget *parent)
    : QWidget(parent)
{
    // Ignored lets the layout give it any width whatever the hint says; Fixed holds the height to
    // sizeHint().
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void KeptLine::setCategoryNames(const QStringList &names)
{
    // Most keystrokes leave the answer as it was: nothing to paint again.
    if (names == m_names)
        return;
    m_names = names;
    fit();
}

QSize KeptLine::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize KeptLine::minimumSizeHint() const
{
    return sizeHint();
}

void KeptLine::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          m_text, QPalette::WindowText);
}

void KeptLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fit();
}

void KeptLine::fit()
{
    const QString whole = alreadyKeptText(m_names);
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    QString text = whole;
    // Names one category fewer per pass, never under one: of five names it tries all, then 4, 3, 2
    // and 1, until the text fits.
    for (qsizetype named = m_names.size() - 1; named >= 1 && metrics.horizontalAdvance(text) > room; --named)
        text = alreadyKeptText(m_names, named);
    // A single name longer than the line loses its middle; the tooltip has it.
    text = metrics.elidedText(text, Qt::ElideMiddle, room);
    if (text != m_text) {
        m_text = text;
        update();
    }
    // Set even when the shown text stays, since two lists can shorten to the same line.
    setToolTip(whole.isEmpty() ? QString() : Qt::convertFromPlainText(whole, Qt::WhiteSpaceNormal));
    setAccessibleName(whole);
}
