#pragma once

#include <QLabel>
#include <QString>

class QTimer;

// Label that elides its text on the right and, while hovered, scrolls the
// full text back and forth. The text is always shown as plain text: names
// come from users and files.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setText(const QString &text);
    // The whole text, however it is elided on screen.
    QString fullText() const { return m_content; }
    bool centerEnabled() const { return m_centerEnabled; }
    void setCenterEnabled(bool enabled);

signals:
    void elisionChanged(bool m_isElided);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void timerHit();

private:
    bool m_centerEnabled = false;
    bool m_isElided = false;
    QString m_content;
    QTimer *m_timer;
    int m_offset = 0;
    int m_direction = 1;
    int m_pauseTicks = 0;
};
