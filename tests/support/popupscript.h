#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>

#include <functional>

class QTimer;
class QWidget;

// Plays a user's part on popup windows (QMenu::exec and other Qt::Popup
// windows) so that no test waits on one. Queue the steps before the code that
// opens the first popup: each step runs once the active popup matches it, in
// order, outside the poll timer, so a step may open a nested popup. Past the
// time-out every open popup is closed and timedOut() turns true.
//
//   PopupScript script;
//   script.then(PopupScript::is(&cellMenu), [&](QWidget *) { hardware->click(); });
//   script.then(isPicker, [](QWidget *picker) { QTest::keyClick(picker, Qt::Key_Escape); });
//   cellMenu.exec(QPoint(40, 40));
class PopupScript : public QObject
{
    Q_OBJECT
public:
    using Match = std::function<bool(QWidget *popup)>;
    using Step = std::function<void(QWidget *popup)>;

    explicit PopupScript(int timeoutMs = 5000, QObject *parent = nullptr);
    ~PopupScript() override;

    void then(Match match, Step step);
    // Matches one given popup.
    static Match is(const QWidget *popup);

    int remaining() const { return steps.size(); }
    bool timedOut() const { return expired; }

private:
    void poll();

    QQueue<QPair<Match, Step>> steps;
    QTimer *timer;
    QElapsedTimer clock;
    int timeoutMs;
    bool expired = false;
};
