#include "editing/keptline.h"

#include "store/keptlinks.h"

#include <QResizeEvent>
#include <QTextDocument>

KeptLine::KeptLine(QWidget *parent)
    : QLabel(parent)
{
    // A category name is shown as typed, never taken for markup.
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void KeptLine::setCategoryNames(const QStringList &names)
{
    // Most keystrokes leave the answer as it was: nothing to lay out again.
    if (names == m_names)
        return;
    m_names = names;
    fit();
}

QSize KeptLine::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin()};
}

QSize KeptLine::minimumSizeHint() const
{
    return sizeHint();
}

void KeptLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fit();
}

void KeptLine::fit()
{
    const QString whole = alreadyKeptText(m_names);
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width() - 2 * margin();
    QString text = whole;
    for (qsizetype named = m_names.size() - 1; named >= 1 && metrics.horizontalAdvance(text) > room; --named)
        text = alreadyKeptText(m_names, named);
    // A single name longer than the line loses its middle; the tooltip has it.
    setText(metrics.elidedText(text, Qt::ElideMiddle, room));
    setToolTip(whole.isEmpty() ? QString() : Qt::convertFromPlainText(whole, Qt::WhiteSpaceNormal));
    setVisible(!whole.isEmpty());
}
