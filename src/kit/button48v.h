#pragma once

#include <QPushButton>
#include <QString>

// Picture button showing a 48 V state. A click does not switch it: the owner
// decides and calls setOn().
class Button48v : public QPushButton
{
    Q_OBJECT
public:
    explicit Button48v(QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return onState; }
    void setImageUrls(const QString &on, const QString &off);
    void changePicture();

signals:
    void stateChanged(bool on);

private:
    bool onState = false;
    QString onImageUrl = QStringLiteral(":/images/48V_on.png");
    QString offImageUrl = QStringLiteral(":/images/48.png");
};
