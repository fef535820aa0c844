#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/quickstripsetupmenu.h"
#include "dialogs/signaldetectionmenu.h"
#include "expander/vnsetupmenu.h"
#include "kit/applicationfonts.h"
#include "kit/elidedlabel.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "link/metatypes.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "refusedstep.h"
#include "testwait.h"
#include "textfit.h"
#include "translationfiles.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QUndoStack>

#include <functional>
#include <memory>

// The program in French: every text it shows a user has its French, and
// every French text fits the widget that shows it.
namespace {

QString sourceDir()
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../../src";
}

// Texts that read the same in every language.
const char *const KEPT_TEXTS[] = {
    // A device's default name: stored names stay as they were written.
    "UNASSIGNED",
    // The routing button while no routing is current.
    "DEFAULT",
    // The row of an empty routings list.
    "EMPTY",
    // Signal types of the expander channels, and their level unit.
    "DYNAMIC MIC|CONDENSER|INSTRUMENTS|RIBBON|LINE LEVEL|.* dBV",
    // The names a device takes from a front jack.
    "FRONT (I/O|IN|OUT) \\d+",
    // A unit's link state in the hardware details, shown as it stands.
    "ONLINE|OFFLINE",
    // Product, model and font names; each language by its own name.
    "ORBIK( KE| RA| ZO)?|VN|ARIAL|TIMES|ENGLISH|FRANÇAIS",
    // Stored data of the fixture: serial numbers and a routing name.
    "[A-Z]{2}\\d{4}|Strip",
};

bool kept(const QString &text)
{
    for (const char *pattern : KEPT_TEXTS) {
        if (QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(QString::fromUtf8(pattern)))
                .match(text)
                .hasMatch())
            return true;
    }
    return false;
}

// Every French text of the translation file, its arguments matching anything.
QList<QRegularExpression> frenchPatterns()
{
    QList<QRegularExpression> patterns;
    for (const Message &message : readTs(translationsDir() + "/orbik_fr.ts")) {
        QStringList pieces;
        for (const QString &piece : message.translation.split(QRegularExpression("%L?\\d")))
            pieces << QRegularExpression::escape(piece);
        // A translation of arguments alone ("%L1") would match any text.
        if (!pieces.join(QString()).contains(QRegularExpression("\\p{L}")))
            continue;
        patterns << QRegularExpression("\\A" + pieces.join(".*") + "\\z");
    }
    return patterns;
}

bool readsFrench(const QString &text, const QList<QRegularExpression> &french)
{
    bool letters = false;
    for (const QChar c : text)
        letters = letters || c.isLetter();
    if (!letters || kept(text))
        return true;
    for (const QRegularExpression &pattern : french) {
        if (pattern.match(text).hasMatch())
            return true;
    }
    return false;
}

// Checks every text shown in `root` and its children: French, and whole.
// Texts in lists are checked whether the list is open or not. Returns how
// many texts it saw.
int checkTexts(QWidget *root, QStringList &notFrench, QStringList &cut)
{
    int seen = 0;
    static const QList<QRegularExpression> french = frenchPatterns();
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : qAsConst(widgets)) {
        if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i, ++seen) {
                if (!readsFrench(list->item(i)->text(), french))
                    notFrench << widgetPath(w) + ": " + list->item(i)->text();
            }
            continue;
        }
        if (w != root && !w->isVisibleTo(root))
            continue;
        QString text;
        int room = w->width();
        bool wraps = false;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (auto *elided = qobject_cast<ElidedLabel *>(w))
                text = elided->fullText(); // elides on purpose: not a cut
            else
                text = label->text();
            wraps = label->wordWrap() || qobject_cast<ElidedLabel *>(w)
                    || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text);
            room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text().replace("&&", "&");
        } else {
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        ++seen;
        if (!readsFrench(text, french))
            notFrench << widgetPath(w) + ": " + text;
        if (wraps)
            continue;
        for (const QString &line : text.split('\n')) {
            // The ink of the last letter may reach past its advance.
            const QFontMetrics metrics = w->fontMetrics();
            const int needed =
                qMax(metrics.horizontalAdvance(line), metrics.boundingRect(line).right() + 1);
            if (needed > room)
                cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(widgetPath(w), line)
                           .arg(needed)
                           .arg(room);
        }
    }
    return seen;
}

} // namespace

class TestFrenchTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        registerIntListType();
        loadApplicationFonts();
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    // Every tr() text of the sources, as lupdate finds it now, has its
    // French in orbik_fr.ts, and the compiled French file gives it. A
    // translation that names a picture names one the program has. French
    // left in a pending list is not shown to anyone: no list may be left.
    void everyTranslatedTextHasFrench()
    {
        const QString lupdate = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lupdate";
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString ts = scratch.filePath("orbik_fr.ts");
        QVERIFY(QFile::copy(translationsDir() + "/orbik_fr.ts", ts));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(lupdate, {"-silent", "-locations", "none", "-extensions", "cpp,h,ui", sourceDir(),
                            "-ts", ts});
        QVERIFY2(run.waitForFinished(120000), qPrintable(lupdate));
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());

        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        const QList<Message> messages = readTs(ts);
        QVERIFY(messages.size() > 250);
        QStringList missing;
        for (const Message &message : messages) {
            const QString key = message.context + '\t' + message.source;
            if (!message.finished || message.translation.isEmpty()) {
                missing << key;
                continue;
            }
            const QByteArray comment = message.comment.toUtf8();
            const QString compiled = french.translate(
                message.context.toUtf8().constData(), message.source.toUtf8().constData(),
                comment.isEmpty() ? nullptr : comment.constData());
            if (compiled != message.translation)
                missing << key + " (compiled: " + compiled + ")";
            if (message.translation.startsWith(":/") && !QFile::exists(message.translation))
                missing << key + " (no picture " + message.translation + ")";
        }
        QVERIFY2(missing.isEmpty(), qPrintable("without French:\n" + missing.join('\n')));
        const QStringList pending =
            QDir(translationsDir() + "/pending").entryList({"*.tsv"}, QDir::Files);
        QVERIFY2(pending.isEmpty(),
                 qPrintable("not merged into orbik_fr.ts (tools/i18n/apply-pending.py): "
                            + pending.join(", ")));
    }

    // Each screen in French, as it opens: every text French, none cut.
    void screensReadFrench_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"main window", "hardware setup", "multi-unit setup",
                                   "audio detection", "hardware details", "about", "preferences",
                                   "quick strip", "VN setup", "undo refused", "redo refused"})
            QTest::newRow(screen) << screen;
    }
    void screensReadFrench()
    {
        QFETCH(QString, screen);
        if (!window) {
            QSettings store;
            store.clear();
            store.setValue("Preferences/language", "orbik_fr.qm");
            store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
            store.setValue("quick strip/1", "Strip");
            window.reset(new MainWindow);
            window->show();
            QVector<Unit *> &units = window->getUnitList()->list();
            units.at(0)->setConnectedUnit("ZO0001", 96);
            units.at(0)->setSendPassIndex(1);
            units.at(1)->setConnectedUnit("OR0002", 32);
            units.at(1)->setSendPassIndex(1);
            window->getUnitList()->updateAllReturnPasses();
            window->redrawDevices();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        MainWindow *w = window.get();
        QStringList notFrench;
        QStringList cut;
        int seen = 0;
        std::unique_ptr<QWidget> opened;
        if (screen == "main window") {
            seen += checkTexts(w, notFrench, cut);
            // The two popups of the window, as they open.
            for (QWidget *popup :
                 QList<QWidget *>{w->getUI()->_popupSettings, w->getUI()->_topMenuPopup}) {
                popup->show();
                seen += checkTexts(popup, notFrench, cut);
                popup->hide();
            }
        } else if (screen == "hardware setup") {
            auto *dialog = new HardwareSetupDialog(w->getDeviceList(), w);
            opened.reset(dialog);
            dialog->show();
            dialog->initializeHardwareSetupList();
            QListWidget *rows = dialog->form()->_hardwareListSetup;
            for (int i = 0; i < 4; ++i)
                rows->scrollToItem(rows->item(i));
            QTRY_VERIFY_WITH_TIMEOUT(dialog->rowWidgetsBuilt() > 0, waitMs(5000));
            seen += checkTexts(dialog, notFrench, cut);
        } else if (screen == "multi-unit setup") {
            opened.reset(new MultiunitDialog(w->getUnitList(), nullptr, nullptr, w));
        } else if (screen == "audio detection") {
            opened.reset(new SignalDetectionMenu(w));
        } else if (screen == "hardware details") {
            opened.reset(new HardwareDetailsMenu(w));
        } else if (screen == "about") {
            w->aboutDialog();
            seen += checkTexts(w->findChild<AboutDialog *>(), notFrench, cut);
            w->findChild<AboutDialog *>()->hide();
        } else if (screen == "preferences") {
            auto *dialog = new PreferencesDialog(w, w->getUnitList());
            opened.reset(dialog);
            dialog->setInformation({QString(), "orbik_fr.qm", QString(), QString()},
                                   w->getSettings(), w);
        } else if (screen == "quick strip") {
            opened.reset(new quickStripSetupMenu(w));
        } else if (screen == "VN setup") {
            w->vnDialog();
            VNSetupMenu *menu = w->findChild<VNSetupMenu *>();
            QVERIFY(menu);
            seen += checkTexts(menu, notFrench, cut);
        } else if (screen.endsWith("refused")) {
            const bool undo = screen == "undo refused";
            QUndoStack *stack = w->undoStack();
            stack->push(new RefusedStep);
            if (!undo)
                stack->undo();
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            answerer.setBeforeAnswer(
                [&] { seen += checkTexts(PromptAnswerer::activePrompt(), notFrench, cut); });
            (undo ? w->getUI()->undoButton : w->getUI()->redoButton)->click();
            stack->clear();
            QCOMPARE(answerer.answered(), 1);
        }
        if (opened && screen != "hardware setup") {
            opened->show();
            seen += checkTexts(opened.get(), notFrench, cut);
        }
        QVERIFY2(seen >= 3, qPrintable(QString::number(seen)));
        QVERIFY2(notFrench.isEmpty(), qPrintable("not in French:\n" + notFrench.join('\n')));
        QVERIFY2(cut.isEmpty(), qPrintable("cut:\n" + cut.join('\n')));
    }

    void cleanupTestCase()
    {
        window.reset();
        QSettings().clear();
    }
};

QTEST_MAIN(TestFrenchTexts)
#include "tst_frenchtexts.moc"
