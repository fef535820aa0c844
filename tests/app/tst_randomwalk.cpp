#include <QtTest>

#include "randomwalk.h"
#include "testwait.h"

#include "kit/globals.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMap>

namespace {
// A seed whose walk reaches the hardware setup's locks, the mute buttons
// and the front I/O flags where a slip in any of them shows.
constexpr quint32 kDefaultSeed = 7;
constexpr int kDefaultLength = 200;

// The number of steps: ORBIK_WALK_LENGTH, else the default.
int walkLength()
{
    bool given = false;
    const int length = qEnvironmentVariable("ORBIK_WALK_LENGTH").toInt(&given);
    return given && length > 0 ? length : kDefaultLength;
}

// The kinds ORBIK_WALK_STEPS names (a comma list of kind names); unset or
// "all", every kind. `names` lists the kinds taken.
QVector<RandomWalk::Kind> kindsFromEnvironment(QString *names)
{
    const QString wanted = qEnvironmentVariable("ORBIK_WALK_STEPS");
    const QStringList list = wanted.split(',', Qt::SkipEmptyParts);
    QVector<RandomWalk::Kind> kinds;
    QStringList taken;
    for (const RandomWalk::KindInfo &info : RandomWalk::kindInfos()) {
        if (wanted.isEmpty() || wanted == QLatin1String("all") || list.contains(info.name)) {
            kinds << info.kind;
            taken << info.name;
        }
    }
    *names = taken.join(',');
    return kinds;
}
} // namespace

// The promise to a studio: the units do exactly what the table shows. A
// seeded random walk of a few hundred steps through the table, the switches,
// the routings, the multi-unit setup and the units' plugs (randomwalk.h)
// with two simulated units; after every step each unit that is plugged in
// must hold the routes, 48 V inputs and front I/O the table shows.
//
// ORBIK_WALK_SEED (a fixed seed by default), ORBIK_WALK_LENGTH (200 by
// default) and ORBIK_WALK_STEPS choose the walk; a failure prints the seed,
// the kinds and every step done, and so does every walk with
// ORBIK_WALK_VERBOSE set. Qt Test ends a test function after
// QTEST_FUNCTION_TIMEOUT milliseconds: unless it is set, the walk gets two
// minutes and a second a step, times the build's slowdown (main below).
class TestRandomWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
        // The program's debug lines over a few hundred steps would pass the
        // cap on messages, and the step list of a failure comes last
        // (QT_LOGGING_RULES brings them back).
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }

    void unitsHoldWhatTheTableShows()
    {
        bool seeded = false;
        const quint32 seed = qEnvironmentVariable("ORBIK_WALK_SEED").toUInt(&seeded);
        const quint32 usedSeed = seeded ? seed : kDefaultSeed;
        const int steps = walkLength();
        QString kindNames;
        const QVector<RandomWalk::Kind> kinds = kindsFromEnvironment(&kindNames);
        QVERIFY2(!kinds.isEmpty(), "ORBIK_WALK_STEPS names no step kind");

        RandomWalk walk(usedSeed, kinds);
        // The steps go out line by line: a failure message is cut short.
        const auto report = [&](const QString &problem) {
            qInfo().noquote() << "The walk, ORBIK_WALK_SEED=" + QString::number(usedSeed)
                                     + " ORBIK_WALK_STEPS=" + kindNames + ":";
            qInfo().noquote() << "0. units before the start: " + walk.unitsBefore();
            for (const QString &line : walk.steps())
                qInfo().noquote() << line;
            return QStringLiteral("after step %1 of the walk with seed %2: %3")
                .arg(walk.steps().size())
                .arg(usedSeed)
                .arg(problem);
        };
        QString problem = walk.start();
        if (problem.isEmpty())
            problem = walk.settle();
        if (problem.isEmpty())
            problem = walk.mismatch();
        // Milliseconds per kind of step, for whoever tunes the walk's length.
        QMap<QString, qint64> spent;
        QElapsedTimer clock;
        for (int i = 0; i < steps && problem.isEmpty(); ++i) {
            clock.start();
            problem = walk.step();
            if (problem.isEmpty())
                problem = walk.settle();
            if (problem.isEmpty())
                problem = walk.mismatch();
            spent[walk.lastKind()] += clock.elapsed();
        }
        if (!problem.isEmpty())
            QFAIL(qPrintable(report(problem)));
        if (qEnvironmentVariableIsSet("ORBIK_WALK_VERBOSE")) {
            report(QString());
            for (auto it = spent.cbegin(); it != spent.cend(); ++it)
                qInfo().noquote() << it.key() << it.value() << "ms";
        }
    }
};

int main(int argc, char *argv[])
{
    // Qt Test reads its limit once, as the first test function starts; its
    // default (300 s) would stop a walk of a thousand steps half way.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(waitMs(120000 + 1000 * walkLength())));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRandomWalk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randomwalk.moc"
