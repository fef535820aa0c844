#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "app/widgetwithenterhit.h"
#include "devicesfixture.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/quickstripsetupmenu.h"
#include "dialogs/signaldetectionmenu.h"
#include "expander/vnsetupmenu.h"
#include "givenfonts.h"
#include "kit/applicationfonts.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "kit/promptdialog.h"
#include "link/metatypes.h"
#include "link/unit.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"
#include "promptanswerer.h"
#include "refusedstep.h"
#include "testwait.h"
#include "textfit.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTranslator>
#include <QUndoStack>

#include <functional>
#include <memory>

// Counts the events of one type a widget gets.
class EventCounter : public QObject
{
public:
    EventCounter(QWidget *widget, QEvent::Type type, int *count)
        : QObject(widget), type(type), count(count)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++*count;
        return false;
    }

private:
    QEvent::Type type;
    int *count;
};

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

    void openWindow(const QString &family, const QString &language, bool withUnits = true)
    {
        QSettings store;
        store.clear();
        store.setValue("Preferences/language", language);
        store.setValue("Preferences/rackFontFamily", family);
        store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
        store.setValue("quick strip/1", "Strip");
        window.reset(new MainWindow);
        window->show();
        if (!withUnits) {
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            return;
        }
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
        GivenFonts::watchBeforeFit();
        loadApplicationFonts();
        GivenFonts::watchAfterFit();
        SHOW_ANIMATIONS = true; // 1 ms fades
        // The serif its font setup gives TIMES (CTest runs one per serif).
        const QString serif = qEnvironmentVariable("ORBIK_TEST_SERIF");
        const QString times = QFontInfo(QFont(QStringLiteral("TIMES"))).family();
        if (!serif.isEmpty() && times != serif)
            QSKIP(qPrintable(QStringLiteral("TIMES is %1 here, not %2: is it installed "
                                            "(tools/setup.sh)?")
                                 .arg(times, serif)));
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
        // The preferences are narrower with no unit connected.
        openWindow(family, language, false);
        {
            MainWindow *w = window.get();
            auto *dialog = new PreferencesDialog(w, w->getUnitList());
            std::unique_ptr<QWidget> owner(dialog);
            dialog->setInformation({QString(), language, QString(), QString()}, w->getSettings(),
                                   w);
            dialog->show();
            look("preferences, no unit", dialog);
        }
        openWindow(family, language);
        MainWindow *w = window.get();

        look("main window", w);
        // Gear names as users type them, 20 to 30 letters, beside one- and
        // two-digit numbers.
        {
            const QStringList names = {"NEVE 1073 PREAMP LEFT CHANNEL",
                                       "OVERHEAD ROOM AND LIVE ROOM", "DISTRESSOR COMPRESSOR ONE",
                                       "VOCAL BOOTH CONDENSER"};
            QMap<int, QVariantMap> devices;
            for (int id = 0; id < 16; ++id)
                devices.insert(id, {{"name", names.at(id % names.size())}});
            DevicesFixture::loadDescription(*w->getDeviceList(), devices);
            w->redrawDevices();
            QCoreApplication::processEvents();
            look("main window, long gear names", w->getUI()->_hardwareList);
        }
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
            {"signal detection",
             [w] { return new SignalDetectionMenu(w); },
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

    // A window in TIMES, French: its places were drawn for the DIN face.
    MainWindow *timesFrench()
    {
        openWindow("TIMES", "orbik_fr.qm");
        return window.get();
    }

    QStringList faultsOf(QWidget *root)
    {
        TextFit fit(QString(), nullptr, false);
        fit.check(root);
        return fit.faults;
    }

private slots:
    // Names users type, long and short, wherever they are shown: the
    // routing name typed while the window is up, a quick strip and a path
    // name as a recall sets them, a gear name in the routing table and the
    // hardware list. In every family their capitals keep to the DIN face's
    // (2 px shorter at most, 5 px at least), and a name the DIN face shows
    // whole elides in no other.
    void typedNamesRead_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        for (const char *language : {"orbik_us.qm", "orbik_fr.qm"}) {
            QTest::addRow("%s, long", language) << language << "OVERHEAD ROOM AND LIVE ROOM";
            QTest::addRow("%s, short", language) << language << "DISTRESSOR";
            QTest::addRow("%s, sixteen letters", language) << language << "NEVE 1073 PREAMP";
            // Wider than the routings list in a serif, not in the DIN face.
            QTest::addRow("%s, longer", language) << language << "OVERHEAD ROOM AND LIVE ROOM LEFT";
        }
    }
    void typedNamesRead()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        TextFit::Capitals din;
        QStringList faults;
        for (const char *family : {"DIN Alternate", "ARIAL", "TIMES"}) {
            openWindow(family, language);
            MainWindow *w = window.get();
            w->getUI()->dropDownListBtn->setText(name);
            // A stored routing of that name, the default one (its row
            // carries the mark), in the routings list.
            QFile routing(getStandardDirName(ROUTINGS.dir) + "/" + name + "." + ROUTINGS.extension);
            QVERIFY(routing.open(QIODevice::WriteOnly));
            routing.close();
            w->getSettings()->setValue("Globals/DefaultRouting", name);
            w->updateRoutingsList();
            w->getUI()->_topMenuPopup->show();
            w->getSettings()->setValue("quick strip/1", name);
            w->loadQuickStrip();
            w->showPathName(0, name);
            DevicesFixture::loadDescription(*w->getDeviceList(),
                                            {{0, {{"name", name}, {"row", 1}, {"col", 0}}}});
            w->redrawDevices();
            QTRY_VERIFY_WITH_TIMEOUT(
                w->getUI()->tableWidget->findChildren<ElidedLabel *>().size() > 1, waitMs(5000));
            // The fits that follow the changes are done once the events
            // they posted are.
            QCoreApplication::processEvents();
            const Ui_MainWindow *ui = w->getUI();
            const QList<QWidget *> places = {ui->dropDownListBtn,  ui->quickStripButton1,
                                             ui->pathLabels.at(0), ui->tableWidget,
                                             ui->_hardwareList,    ui->topMenuList};
            for (QWidget *place : places) {
                TextFit fit(QStringLiteral("names"), &din, QString(family) == "DIN Alternate");
                fit.check(place);
                faults << fit.faults.filter(name);
            }
            QVERIFY(routing.remove());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The caption that comes back when a recall shows no name in a path's
    // header is fitted as the caption of a header never named, not from
    // the name's font.
    void pathCaptionAfterAName()
    {
        MainWindow *w = timesFrench();
        QVERIFY(w->getUI()->pathLabels.size() > 2);
        ElidedLabel *named = w->getUI()->pathLabels.at(0);
        ElidedLabel *never = w->getUI()->pathLabels.at(1);
        QVERIFY(named && never);
        const QFont caption = never->font();
        w->showPathName(0, QStringLiteral("OVERHEAD LEFT AND RIGHT"));
        QVERIFY(!(named->font() == caption));
        w->showPathName(0, QString());
        QCOMPARE(named->font(), caption);
        const QStringList faults = faultsOf(named->parentWidget());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A text set while its button is shown is fitted before it is seen,
    // whole: a quick strip renamed long (its text and its style change),
    // the name of the routing in use (its text alone).
    void textChangedWhileShown_data()
    {
        QTest::addColumn<bool>("quickStrip");
        QTest::addRow("quick strip renamed") << true;
        QTest::addRow("routing name shown") << false;
    }
    void textChangedWhileShown()
    {
        QFETCH(bool, quickStrip);
        MainWindow *w = timesFrench();
        const QString name = "OVERHEAD ROOM AND LIVE ROOM";
        QPushButton *button =
            quickStrip ? w->getUI()->quickStripButton1 : w->getUI()->dropDownListBtn;
        if (quickStrip) {
            w->getSettings()->setValue("quick strip/1", name);
            w->loadQuickStrip();
        } else {
            button->setText(name);
        }
        QCOMPARE(button->text(), name);
        QTRY_VERIFY_WITH_TIMEOUT(!(button->font() == designFont(button)), waitMs(5000));
        const QStringList faults = faultsOf(button);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The oracle takes a text's given font from what the form set, not from
    // what the fit remembers: a fit that starts from its own last result
    // (a short text kept in the font a long one needed) is a fault.
    void oracleSeesAFitFromItsLastResult()
    {
        QWidget place;
        place.resize(200, 60);
        auto *button = new QPushButton(QStringLiteral("A CAPTION FAR TOO WIDE FOR IT"), &place);
        button->setStyleSheet("border: none; padding: 0px;");
        QFont font(QStringLiteral("TIMES"));
        font.setPixelSize(14);
        button->setFont(font);
        button->setGeometry(10, 10, 90, 30);
        place.show();
        QVERIFY(QTest::qWaitForWindowExposed(&place));
        QTRY_VERIFY_WITH_TIMEOUT(QFontInfo(button->font()).pixelSize() < 14, waitMs(5000));
        const QFont shrunk = button->font();
        button->setText(QStringLiteral("HOME"));
        QTRY_COMPARE_WITH_TIMEOUT(QFontInfo(button->font()).pixelSize(), 14, waitMs(5000));
        QVERIFY2(faultsOf(button).isEmpty(), qPrintable(faultsOf(button).join('\n')));
        // The fit gone wrong: the shrunk font taken as the design.
        setOwnerFittedFont(button, shrunk, shrunk);
        QVERIFY(faultsOf(button).filter(QStringLiteral("refit")).size() == 1);
    }

    // A prompt whose text wraps, and one whose second button's caption is
    // long: every text whole, both buttons inside the prompt, apart.
    void longPrompts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("noText");
        QTest::addRow("wrapping text")
            << "THE ROUTING CANNOT BE SAVED HERE BECAUSE THE FOLDER THAT HOLDS IT WAS REMOVED "
               "OR RENAMED WHILE THE PROGRAM WAS RUNNING; CHOOSE ANOTHER FOLDER TO KEEP IT"
            << "CANCEL";
        QTest::addRow("long second button") << "SAVE THE ROUTING?"
                                            << "LEAVE WITHOUT SAVING THE CHANGED ROUTING";
    }
    void longPrompts()
    {
        QFETCH(QString, text);
        QFETCH(QString, noText);
        // In the DIN face first: the other families are held to its capitals.
        TextFit::Capitals din;
        for (const char *family : {"DIN Alternate", "TIMES"}) {
            openWindow(family, "orbik_fr.qm");
            PromptDialog prompt("A PROMPT", text, "PROCEED", noText, window.get());
            QVERIFY(QTest::qWaitForWindowExposed(&prompt));
            TextFit fit("prompt", &din, QString(family) == "DIN Alternate");
            fit.check(&prompt);
            QVERIFY2(fit.whole(), qPrintable(fit.report()));
            auto *yes = prompt.findChild<QPushButton *>("yesButton");
            auto *no = prompt.findChild<QPushButton *>("noButton");
            for (QPushButton *button : {yes, no}) {
                const QRect at(button->mapTo(&prompt, QPoint()), button->size());
                QVERIFY2(prompt.rect().contains(at), qPrintable(button->objectName()));
            }
            QVERIFY(yes->geometry().right() < no->geometry().left());
        }
    }

    // A text that fits its place as Qt draws it keeps its font: a wrapping
    // label by its longest word, a button and a label with a buddy by their
    // text without the shortcut marks; one that does not fit is drawn
    // otherwise, whole.
    void fitsAsDrawn_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("measured");
        for (const char *family : {"DIN Alternate", "ARIAL", "TIMES"}) {
            QTest::addRow("%s wrapping label", family) << family << "wrap"
                                                       << "CHANNEL STRIP SETTINGS"
                                                       << "CHANNEL | STRIP | SETTINGS";
            QTest::addRow("%s button", family) << family << "button"
                                               << "&SAVE && LOAD"
                                               << "SAVE & LOAD";
            QTest::addRow("%s label with a buddy", family) << family << "buddy"
                                                           << "File &name:"
                                                           << "File name:";
        }
    }
    void fitsAsDrawn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, measured);
        QFETCH(QString, family);
        QWidget place;
        place.resize(300, 200);
        QWidget *widget = nullptr;
        if (kind == "button") {
            widget = new QPushButton(text, &place);
            widget->setStyleSheet("border: none; padding: 0px;");
        } else {
            auto *label = new QLabel(text, &place);
            label->setWordWrap(kind == "wrap");
            if (kind == "buddy")
                label->setBuddy(new QLineEdit(&place));
            widget = label;
        }
        QFont font(family);
        font.setPointSize(12);
        widget->setFont(font);
        // Room for the text as drawn, 2 px clear of each side: a wrapping
        // label's longest word, three lines high.
        const QFontMetrics metrics(designFont(widget));
        const int lines = kind == "wrap" ? 3 : 1;
        int needed = 0;
        for (const QString &word : measured.split(QStringLiteral(" | ")))
            needed = qMax(needed, metrics.horizontalAdvance(word));
        widget->setGeometry(10, 10, needed + 6, lines * metrics.height() + 4);
        place.show();
        QVERIFY(QTest::qWaitForWindowExposed(&place));
        QTRY_COMPARE_WITH_TIMEOUT(widget->font(), designFont(widget), waitMs(5000));
        widget->resize(widget->width() * 2 / 3, widget->height());
        QTRY_VERIFY_WITH_TIMEOUT(!(widget->font() == designFont(widget)), waitMs(5000));
        const QStringList faults = faultsOf(widget);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Qt's own file dialog is laid out by its layouts, in any family: its
    // "Nom de fichier :" is as wide as the layout makes it, in the dialog's
    // font.
    void fileDialogLeftAsLaidOut_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *family : {"DIN Alternate", "ARIAL", "TIMES"})
            QTest::addRow("%s", family) << family;
    }
    void fileDialogLeftAsLaidOut()
    {
        QFETCH(QString, family);
        QTranslator qt;
        QVERIFY2(StartupSettings::loadQtTranslation(
                     qt, "orbik_fr.qm", QLibraryInfo::location(QLibraryInfo::TranslationsPath)),
                 "Qt's French texts (qttranslations5-l10n)");
        QCoreApplication::installTranslator(&qt);
        FontContainer::Instance()->family = family;
        QFileDialog dialog(nullptr, "EXPORT");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFont(FontContainer::Instance()->fonts[15]);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *label = dialog.findChild<QLabel *>("fileNameLabel");
        QVERIFY(label);
        QTRY_VERIFY_WITH_TIMEOUT(label->text().contains("fichier"), waitMs(5000));
        // Each layout pass would narrow a label the fit shrank once more.
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(label->font(), dialog.font());
        QVERIFY2(label->width() >= label->sizeHint().width(),
                 qPrintable(QString("%1 < %2").arg(label->width()).arg(label->sizeHint().width())));
        QCoreApplication::removeTranslator(&qt);
        FontContainer::Instance()->family = QString();
    }

    // A label whose font a style sheet sets keeps it, even where its text
    // is too wide: it is painted as often as anything else while nothing
    // happens, not over and over.
    void styleSheetFontLeftAlone()
    {
        QWidget place;
        place.resize(200, 60);
        auto *label = new QLabel("A CAPTION FAR TOO WIDE FOR ITS PLACE", &place);
        // A family the fit narrows before it makes it smaller.
        label->setFont(QFont(QStringLiteral("ARIAL")));
        label->setStyleSheet("font-size: 20px;");
        label->setGeometry(5, 5, 60, 30);
        int paints = 0;
        EventCounter counter(label, QEvent::Paint, &paints);
        place.show();
        QVERIFY(QTest::qWaitForWindowExposed(&place));
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 20);
        // Two seconds of idle: a handful of paints at most, however slow
        // the machine (a fight with the style sheet paints thousands).
        paints = 0;
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QVERIFY2(paints <= 5, qPrintable(QString::number(paints)));
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 20);
        // The sheet's font stands as the sheet sets it, in the family's own
        // width, also when the label is resized to and fro: not a new design
        // to narrow again at every turn.
        QCOMPARE(label->font().stretch() % 100, 0);
        for (int i = 0; i < 6; ++i) {
            label->resize(61 + i % 2, 30);
            QCoreApplication::processEvents();
        }
        QCOMPARE(label->font().stretch() % 100, 0);
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 20);
    }

    void cleanupTestCase()
    {
        window.reset();
        QSettings().clear();
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
