#include <QtTest>

#include "link/appnapdisabler.h"

#include <memory>

// The guard's activity must run while any instance lives, so the count is
// shared by all instances and may cross threads (made in the GUI thread,
// deleted in the dispatcher thread).
class TestAppNapDisabler : public QObject
{
    Q_OBJECT
private slots:
    void countsLiveInstances()
    {
        QCOMPARE(AppNapDisabler::instanceCount(), 0);
        auto first = std::make_unique<AppNapDisabler>();
        {
            AppNapDisabler second;
            QCOMPARE(AppNapDisabler::instanceCount(), 2);
        }
        QCOMPARE(AppNapDisabler::instanceCount(), 1);

        std::unique_ptr<QThread> other(QThread::create([&first] { first.reset(); }));
        other->start();
        QVERIFY(other->wait(10000));
        QCOMPARE(AppNapDisabler::instanceCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAppNapDisabler)
#include "tst_appnapdisabler.moc"
