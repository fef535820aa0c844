#pragma once

#include <QPoint>
#include <QWidget>

// Drag handle: dragging it moves the frameless window that holds it (its
// parent's parent).
class TopWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TopWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint pressPos;
};
