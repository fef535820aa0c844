#pragma once

#include <QWidget>

// The routings popup of the main window. Return and Enter leave the list's
// reorder mode (through enterHit()) instead of reaching the widgets inside;
// closing the popup as a window lifts the main window's backmask.
class widgetWithEnterHit : public QWidget
{
    Q_OBJECT
public:
    explicit widgetWithEnterHit(QWidget *parent = nullptr);

signals:
    void enterHit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
