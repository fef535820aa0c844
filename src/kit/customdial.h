#pragma once

#include <QDial>
#include <QPixmap>

Q_DECLARE_METATYPE(QPixmap *)

// Gain dial that draws only its picture, turned with the value from -160°
// at 0 to +160° at the maximum, and that stops at an end instead of jumping
// across the gap to the other end while dragged.
class CustomDial : public QDial
{
    Q_OBJECT
    Q_PROPERTY(QPixmap *backgroundImage MEMBER backgroundImage)
public:
    explicit CustomDial(QWidget *parent = nullptr);

    // Set by the host before the dial is painted; not owned.
    QPixmap *backgroundImage = nullptr;

protected slots:
    void onAction(int action);

protected:
    void paintEvent(QPaintEvent *event) override;
};
