#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Frameless popup with one button, or a column of buttons, each running an
// action given by the caller. A click runs the action and then hides the
// popup; the caller positions and shows it, and keeps it. As a popup window
// it also closes on a click outside it and on Escape.
class EditMenu : public QWidget
{
    Q_OBJECT
public:
    EditMenu(QString text, std::function<void()> action, QWidget *parent);
    // One button per text, top to bottom; button i runs action i. Both lists
    // have the same length and at least one entry.
    EditMenu(QStringList texts, QList<std::function<void()>> actions, QWidget *parent);
};
