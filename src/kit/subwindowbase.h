#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// Frame of an in-window sub-window: a transparent backdrop over the whole
// main window and, centred on it, a panel with a title bar (close button and
// title) above a content area that hosts the host's widget. The members are
// public: hosts add their own title-bar buttons and read the close button's
// place.
class subWindowBase : public QWidget
{
    Q_OBJECT
public:
    explicit subWindowBase(QWidget *parent = nullptr);

    // Re-parents content into the content area, keeps the two layout hooks
    // (resizeCallback runs from resizeEvent, rescaleCallback from reScale)
    // and lays the frame out.
    void setContent(QWidget *content, std::function<void()> resizeCallback,
                    std::function<void()> rescaleCallback);
    // Lays the frame out for the current scale factor and main-window size.
    void reScale();
    // The largest content that still fits on the primary screen.
    QSize maxContentSize() const;

    QWidget *backdrop;
    QWidget *panel;
    QWidget *titleBar;
    QWidget *contentArea;
    QPushButton *closeButton;
    QLabel *titleLabel;
    std::function<void()> resizeCallback;
    std::function<void()> rescaleCallback;
    QWidget *content;

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTitleBarControls();
    QRect referenceRect() const;
};
