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
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "link/metatypes.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "refusedstep.h"
#include "testwait.h"
#include "textfit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QUndoStack>

#include <functional>
#include <memory>

// Every rack font the preferences offer, in each language: the screens were
// drawn for the DIN face, and the other families must still show every
// caption, button and prompt whole, none over another.
class TestTextsFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    QStringList failures;
    int seen = 0;
    // The DIN face's capitals, by screen, place and text, for the other
    // families of the same language.
    TextFit::Capitals dinCapitals;
    bool dinFace = true;

    void look(const QString &screen, QWidget *root)
    {
        if (!root) {
            failures << screen + ": not open";
            return;
        }
        TextFit fit(screen, &dinCapitals, dinFace);
        fit.check(root);
        seen += fit.seen;
        if (!fit.whole())
            failures << screen + ":\n" + fit.report();
    }

    void openWindow(const QString &family, const QString &language)
    {
        QSettings store;
        store.clear();
        store.setValue("Preferences/language", language);
        store.setValue("Preferences/rackFontFamily", family);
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

    // A prompt the window asks at `ask`, looked at while it is up and then
    // answered with its second button (or Escape where it has none).
    void lookAtPrompt(const QString &screen, const std::function<void()> &ask)
    {
        PromptAnswerer answerer({PromptAnswerer::PressEscape});
        answerer.setBeforeAnswer([&] { look(screen, PromptAnswerer::activePrompt()); });
        ask();
        if (answerer.answered() != 1)
            failures << screen + ": no prompt";
    }

    // The preferences, both pages, every drop-down list and the three
    // choices that ask for a relaunch.
    void lookAtPreferences(const QString &language)
    {
        MainWindow *w = window.get();
        auto *dialog = new PreferencesDialog(w, w->getUnitList());
        std::unique_ptr<QWidget> owner(dialog);
        dialog->setInformation({QString(), language, QString(), QString()}, w->getSettings(), w);
        dialog->show();
        look("preferences", dialog);
        dialog->findChild<QRadioButton *>("customizeTab")->click();
        look("preferences, customize", dialog);
        dialog->findChild<QRadioButton *>("preferencesTab")->click();
        for (const char *name : {"languageButton", "rackFontFamilyButton", "scaleButton"}) {
            auto *list = dialog->findChild<QListWidget *>(QString::fromLatin1(name) + "List");
            auto *drop = dialog->findChild<QPushButton *>(name);
            if (!list || !drop) {
                failures << QStringLiteral("preferences: no %1 list").arg(name);
                continue;
            }
            lookAtPrompt(QStringLiteral("relaunch prompt of %1").arg(name), [&] {
                drop->findChild<QPushButton *>()->click();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(1)).center());
            });
        }
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        registerIntListType();
        loadApplicationFonts();
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void everyScreenWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addRow("English") << "orbik_us.qm";
        QTest::addRow("French") << "orbik_fr.qm";
    }
    // Each screen as it opens, and its popups and prompts, in the DIN face
    // first and then in the other families, held to what it drew.
    void everyScreenWhole()
    {
        QFETCH(QString, language);
        dinCapitals.clear();
        QStringList faults;
        for (const char *family : {"DIN Alternate", "ARIAL", "TIMES"}) {
            dinFace = QString::fromLatin1(family) == QLatin1String("DIN Alternate");
            failures.clear();
            seen = 0;
            lookAtEveryScreen(QString::fromLatin1(family), language);
            if (!failures.isEmpty())
                faults << QStringLiteral("%1: %2 screens with texts not whole")
                              .arg(family)
                              .arg(failures.size());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

private:
    void lookAtEveryScreen(const QString &family, const QString &language)
    {
        openWindow(family, language);
        MainWindow *w = window.get();

        look("main window", w);
        for (QWidget *popup : QList<QWidget *>{static_cast<QWidget *>(w->getUI()->_popupSettings),
                                               static_cast<QWidget *>(w->getUI()->_topMenuPopup)}) {
            popup->show();
            look(popup->objectName(), popup);
            popup->hide();
        }

        {
            auto *dialog = new HardwareSetupDialog(w->getDeviceList(), w);
            std::unique_ptr<QWidget> owner(dialog);
            dialog->show();
            dialog->initializeHardwareSetupList();
            QListWidget *rows = dialog->form()->_hardwareListSetup;
            for (int i = 0; i < 4; ++i)
                rows->scrollToItem(rows->item(i));
            QTRY_VERIFY_WITH_TIMEOUT(dialog->rowWidgetsBuilt() > 0, waitMs(5000));
            look("hardware setup", dialog);
        }
        // Each dialog as it opens, then with each of its drop-down lists open.
        struct Dialog
        {
            QString screen;
            std::function<QWidget *()> open;
            QStringList dropDowns;
        };
        const QList<Dialog> dialogs = {
            {"multi-unit setup",
             [w] { return new MultiunitDialog(w->getUnitList(), nullptr, nullptr, w); },
             {"passButton1", "passButton2", "modelButton3"}},
            {"signal detection", [w] { return new SignalDetectionMenu(w); },
             {"deviceButton", "channelButton"}},
            {"hardware details", [w] { return new HardwareDetailsMenu(w); }, {}},
            {"quick strip", [w] { return new quickStripSetupMenu(w); }, {"slotButton1"}},
        };
        for (const Dialog &dialog : dialogs) {
            std::unique_ptr<QWidget> opened(dialog.open());
            opened->show();
            look(dialog.screen, opened.get());
            for (const QString &name : dialog.dropDowns) {
                auto *button = opened->findChild<QPushButton *>(name);
                if (!button) {
                    failures << dialog.screen + ": no " + name;
                    continue;
                }
                button->click();
                QWidget *list = QApplication::activePopupWidget();
                if (!list) {
                    failures << dialog.screen + ": " + name + " opens no list";
                    continue;
                }
                look(dialog.screen + ", " + name + " open", opened.get());
                list->hide();
            }
        }
        w->aboutDialog();
        look("about", w->findChild<AboutDialog *>());
        if (auto *about = w->findChild<AboutDialog *>())
            about->hide();
        w->vnDialog();
        look("VN setup", w->findChild<VNSetupMenu *>());
        if (auto *menu = w->findChild<VNSetupMenu *>())
            menu->hide();

        lookAtPreferences(language);
        lookAtPrompt("restore prompts", [w] {
            auto *dialog = new PreferencesDialog(w, w->getUnitList());
            std::unique_ptr<QWidget> owner(dialog);
            dialog->setInformation({}, w->getSettings(), w);
            dialog->findChild<QRadioButton *>("customizeTab")->click();
            dialog->findChild<QCheckBox *>("restorePrompts")->click();
        });
        lookAtPrompt("clear all paths", [w] { w->getUI()->clearPathsBtn->click(); });
        lookAtPrompt("undo refused", [w] {
            w->undoStack()->push(new RefusedStep);
            w->getUI()->undoButton->click();
            w->undoStack()->clear();
        });

        window.reset();
        if (seen < 200)
            failures << QStringLiteral("only %1 texts seen").arg(seen);
        // Qt Test cuts a long message short: every text not whole goes to the log.
        for (const QString &failure : qAsConst(failures))
            qWarning().noquote() << family << failure;
    }

private slots:
    void cleanupTestCase()
    {
        window.reset();
        QSettings().clear();
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
