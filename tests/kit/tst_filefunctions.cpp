#include <QtTest>

#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "testwait.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStandardPaths>

namespace {
QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Tarsel Audio ORBIK";
}

// The opacity w is drawn with: 1 without an effect.
qreal opacityOf(QWidget *w)
{
    if (!w->graphicsEffect())
        return 1.0;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
    return effect ? effect->opacity() : -1.0;
}

// The animation a fade installed on w (it belongs to the widget's effect).
QPropertyAnimation *fadeOf(QWidget *w)
{
    return w->graphicsEffect() ? w->graphicsEffect()->findChild<QPropertyAnimation *>() : nullptr;
}
} // namespace

class TestFileFunctions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void fileTypes()
    {
        QCOMPARE(ROUTINGS.dir, QString("routings"));
        QCOMPARE(ROUTINGS.extension, QString("tarsel"));
        QCOMPARE(HARDWARES.dir, QString("hardwares"));
        QCOMPARE(HARDWARES.extension, QString("tarselhw"));
        QCOMPARE(MODULES.extension, QString("omu"));
        QCOMPARE(TOP_MENU_LIST_EMPTY, QString("EMPTY"));
        QCOMPARE(TOP_MENU_LIST_DEFAULT, QString("DEFAULT"));
    }

    void standardDirOfEmptyName()
    {
        QDir(dataDir()).removeRecursively();
        const QString path = getStandardDirName(QString());
        QCOMPARE(path, dataDir() + "/");
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QFileInfo(getStandardDirName("hardwares")).isDir());
    }

    void absoluteFilePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("routing");
        QTest::addColumn<QString>("expected"); // relative to the data dir unless absolute
        QTest::newRow("bare name") << "LIVE SET" << true << "routings/LIVE SET.tarsel";
        QTest::newRow("with the extension") << "mix.tarsel" << true << "routings/mix.tarsel";
        QTest::newRow("other extension") << "mix.tarselhw" << true << "routings/mix.tarselhw.tarsel";
        QTest::newRow("other case") << "mix.TARSEL" << true << "routings/mix.TARSEL.tarsel";
        QTest::newRow("dot inside") << "v1.2 final" << true << "routings/v1.2 final.tarsel";
        QTest::newRow("hardware list") << "rack" << false << "hardwares/rack.tarselhw";
        QTest::newRow("hardware with extension") << "rack.tarselhw" << false << "hardwares/rack.tarselhw";
        QTest::newRow("hardware given routing ext") << "rack.tarsel" << false << "hardwares/rack.tarsel.tarselhw";
        QTest::newRow("absolute keeps its folder") << "/tmp/exports/show" << true << "/tmp/exports/show.tarsel";
        QTest::newRow("absolute with extension") << "/tmp/exports/show.tarselhw" << false
                                                 << "/tmp/exports/show.tarselhw";
        // A typed name is a file name, never a way out of the folder.
        QTest::newRow("parent dir") << "../x" << true << "routings/.._x.tarsel";
        QTest::newRow("deep parent dir") << "../../../etc/passwd" << true << "routings/.._.._.._etc_passwd.tarsel";
        QTest::newRow("sub folder") << "live/set" << true << "routings/live_set.tarsel";
        QTest::newRow("backslash") << "..\\x" << false << "hardwares/.._x.tarselhw";
    }
    void absoluteFilePath()
    {
        QFETCH(QString, name);
        QFETCH(bool, routing);
        QFETCH(QString, expected);
        const FileTypes &type = routing ? ROUTINGS : HARDWARES;
        const QString path = getAbsoluteFilePath(name, type);
        if (QDir::isAbsolutePath(expected)) {
            QCOMPARE(path, expected);
        } else {
            QCOMPARE(path, dataDir() + "/" + expected);
            QVERIFY(QFileInfo(path).absolutePath() == dataDir() + "/" + type.dir);
        }
        QVERIFY(QFileInfo(getStandardDirName(type.dir)).isDir());
    }

    void deleteDataDir()
    {
        const QString file = getAbsoluteFilePath("set", ROUTINGS);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(deleteTarselDataDir());
        QVERIFY(!QFileInfo::exists(dataDir()));
    }

    // A data folder that is a link elsewhere is not ours to empty.
    void deleteRefusesASymlink()
    {
        QDir(dataDir()).removeRecursively();
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QFile keep(elsewhere.filePath("precious.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        QDir().mkpath(QFileInfo(dataDir()).absolutePath());
        QVERIFY(QFile::link(elsewhere.path(), dataDir()));

        QVERIFY(!deleteTarselDataDir());
        QVERIFY(QFileInfo::exists(elsewhere.filePath("precious.txt")));
        QVERIFY(QFileInfo(dataDir()).isSymLink());
        QFile::remove(dataDir());
    }

    void fadeDurations_data()
    {
        QTest::addColumn<bool>("animationsOff");
        QTest::addColumn<int>("expected");
        QTest::newRow("animations on") << false << 500;
        QTest::newRow("animations off") << true << 1;
    }
    void fadeDurations()
    {
        QFETCH(bool, animationsOff);
        QFETCH(int, expected);
        SHOW_ANIMATIONS = animationsOff;
        QWidget w;
        fadeInWidget(&w);
        QVERIFY(w.isVisible()); // visible as soon as the call returns
        QVERIFY(fadeOf(&w));
        QCOMPARE(fadeOf(&w)->duration(), expected);
        QCOMPARE(fadeOf(&w)->easingCurve().type(), QEasingCurve::InOutQuad);
        QPropertyAnimation *out = fadeOutWidget(&w);
        QCOMPARE(out->duration(), expected);
        QCOMPARE(out->targetObject(), w.graphicsEffect());
        QVERIFY(w.isVisible()); // the fade-out never hides by itself
        QCOMPARE(fadeOutWidget(&w, 200)->duration(), animationsOff ? 1 : 200);
        SHOW_ANIMATIONS = true;
    }

    void fadeInStartsFromTheCurrentState()
    {
        SHOW_ANIMATIONS = false;
        QWidget w;
        fadeInWidget(&w, 100);
        QCOMPARE(fadeOf(&w)->startValue().toReal(), 0.0);
        // Whole at the end, without the effect (Qt paints a widget under an
        // effect over the bounding box of every update).
        QTRY_VERIFY_WITH_TIMEOUT(!w.graphicsEffect(), waitMs(5000));
        fadeInWidget(&w, 100); // already visible: nothing to fade
        QVERIFY(!w.graphicsEffect());
        QCOMPARE(opacityOf(&w), 1.0);
        SHOW_ANIMATIONS = true;
    }

    void fadeOutFinishes()
    {
        SHOW_ANIMATIONS = true;
        QWidget w;
        w.show();
        QPropertyAnimation *out = fadeOutWidget(&w);
        connect(out, &QAbstractAnimation::finished, &w, &QWidget::hide);
        QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), waitMs(5000));
        QCOMPARE(opacityOf(&w), 0.0);
    }

    // A fade-in during a fade-out wins: the widget ends visible at full
    // opacity and what was hooked to the end of the fade-out never runs.
    void fadeOutCutShortByFadeIn()
    {
        SHOW_ANIMATIONS = false;
        QWidget w;
        w.show();
        QPointer<QPropertyAnimation> out = fadeOutWidget(&w, 2000);
        QSignalSpy finished(out.data(), &QAbstractAnimation::finished);
        connect(out, &QAbstractAnimation::finished, &w, &QWidget::hide);
        // Fading out: the first step may come late on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!out.isNull() && opacityOf(&w) < 1.0, waitMs(1500));
        fadeInWidget(&w, 100);
        QVERIFY(out.isNull()); // gone with its effect: it can never report its end
        QVERIFY(w.isVisible());
        QVERIFY(!w.graphicsEffect()); // was visible, so no fade from 0
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(&w), 1.0, waitMs(5000));
        QVERIFY(w.isVisible());
        QCOMPARE(finished.count(), 0);
        SHOW_ANIMATIONS = true;
    }
};

QTEST_MAIN(TestFileFunctions)
#include "tst_filefunctions.moc"
