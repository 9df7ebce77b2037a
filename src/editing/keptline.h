#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// The line under the Link & Note dialog's link box that says where the
// link is already kept. One line that always shows whole: it names as many
// categories as its width holds and counts the rest ("Already in Work,
// Home and 3 more"), with the whole list as its tooltip. It paints its text
// itself and keeps one size, empty or not: a new answer repaints the line
// alone, where a label would lay the whole dialog out again at each
// keystroke that changes it, and the dialog never changes size while the
// user types.
class KeptLine final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptLine)

public:
    explicit KeptLine(QWidget *parent);

    // The categories that keep the link, in index order; none empties the
    // line.
    void setCategoryNames(const QStringList &names);

    // What the line shows.
    QString text() const { return m_text; }

    // One line high; as narrow as the layout likes, since the text fits
    // itself to the width it gets.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QStringList m_names;
    QString m_text;
};
