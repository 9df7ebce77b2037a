#pragma once

#include <QLabel>
#include <QStringList>

// The line under the Link & Note dialog's link box that says where the
// link is already kept. One line that always shows whole: it names as many
// categories as its width holds and counts the rest ("Already in Work,
// Home and 3 more"), with the whole list as its tooltip. Hidden, it keeps
// its room, so the dialog never changes size while the user types.
class KeptLine final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptLine)

public:
    explicit KeptLine(QWidget *parent);

    // The categories that keep the link, in index order; none hides the line.
    void setCategoryNames(const QStringList &names);

    // One line high; as narrow as the layout likes, since the text fits
    // itself to the width it gets.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QStringList m_names;
};
