#pragma once

#include <QLabel>
#include <QMetaObject>

class QAbstractButton;
class Button48v;

// Caption beside a switch: a left click puts its buddy into the fixed state
// the caption stands for, however often it is clicked.
class FlipSwitchLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FlipSwitchLabel(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    explicit FlipSwitchLabel(const QString &text, QWidget *parent = nullptr,
                             Qt::WindowFlags f = Qt::WindowFlags());

    void setBuddyCheckBox(QAbstractButton *button, Qt::CheckState state);
    void setBuddyButton48v(Button48v *button, Qt::CheckState state);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QMetaObject::Connection buddyConnection;
};
