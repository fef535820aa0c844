#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <cstdio>

// Start-up measuring hook (bench/bench_startup): installed as an event
// filter on a window, it prints "ORBIK_SHOWN <ms>" on stdout when the window
// first paints, ms counted from the reporter's creation, then stops
// watching. Header-only so that the bare comparison program can use it
// without linking the application's library. The program installs it only
// when the environment variable ORBIK_REPORT_SHOWN is set.
class FirstPaintReporter : public QObject
{
public:
    explicit FirstPaintReporter(QObject *parent = nullptr) : QObject(parent) { clock.start(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("ORBIK_SHOWN %lld\n", static_cast<long long>(clock.elapsed()));
            std::fflush(stdout);
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QElapsedTimer clock;
};
