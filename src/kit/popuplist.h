#pragma once

#include <QListWidget>

// A list shown as a popup window of its own (Qt::Popup): like every popup it
// closes on a press outside it and on Escape, choosing nothing.
//
// A plain QListWidget made a popup does neither: a press outside a popup is
// delivered to the popup itself, not to its viewport, and the scroll area
// drops it, so the handling that closes a popup never runs; an item view
// ignores Escape, and a window does not pass it on.
class PopupList : public QListWidget
{
    Q_OBJECT
public:
    explicit PopupList(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
