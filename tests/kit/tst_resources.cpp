#include <QtTest>

#include "kit/applicationfonts.h"
#include "translationfiles.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTranslator>

// A picture missing from the resources fails silently in Qt (an empty style
// sheet image, a null pixmap), so every resource path the code names is
// checked against the compiled resources here.
class TestResources : public QObject
{
    Q_OBJECT
private:
    static QString sourceDir()
    {
        return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../../src";
    }

    // The French of orbik_fr.ts (but picture paths) and of the pending
    // lists.
    static QStringList frenchTexts()
    {
        QStringList texts;
        for (const Message &message : readTs(translationsDir() + "/orbik_fr.ts")) {
            if (!message.translation.startsWith(":/"))
                texts << message.translation;
        }
        for (const Message &line : readPendingTranslations())
            texts << line.translation;
        return texts;
    }

private slots:
    void everyNamedResourceExists()
    {
        // From ":/" to the first file extension, spaces and brackets included
        // (":/images/ICON2 (ON).png").
        const QRegularExpression named(QStringLiteral(":/[^\"\\n]*?\\.(?:png|jpg|svg|ttf|TTF|otf|qm)"));
        QStringList missing;
        int found = 0;
        QDirIterator it(sourceDir(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = named.globalMatch(text);
            while (matches.hasNext()) {
                const QString path = matches.next().captured(0);
                ++found;
                if (!QFile::exists(path))
                    missing << path + " (" + QFileInfo(file).fileName() + ")";
            }
        }
        QVERIFY2(found > 0, "no resource path found in the sources");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void picturesLoad()
    {
        QDirIterator it(":/images", QDir::Files);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            ++count;
        }
        QVERIFY(count >= 71);
    }

    void fontsResolve()
    {
        loadApplicationFonts();
        QVERIFY(QFile::exists(":/DIN Regular.ttf"));
        QVERIFY(QFile::exists(":/font.ttf"));
        const QString din = dinFontFamily();
        QVERIFY(!din.isEmpty());
        QCOMPARE(QFontInfo(QFont("DIN Alternate")).family(), din);
        QCOMPARE(QFontInfo(QFont("DIN Alternate", 12, 0)).family(), din);
        const QString arial = QFontInfo(QFont("ARIAL")).family();
        QVERIFY2(arial.contains("Arial", Qt::CaseInsensitive) || arial == "Liberation Sans", qPrintable(arial));
        QVERIFY(QFontInfo(QFont("TIMES")).family() != din);
        loadApplicationFonts(); // again: nothing registered twice (ids 0 and 1 only)
        QVERIFY(QFontDatabase::applicationFontFamilies(2).isEmpty());
    }

    // The DIN face draws the characters added to it itself (the factory
    // restore prompt has two "&", FRANÇAIS and CONÇU a "Ç"), each about the
    // size of the letter or sign it is made from or beside, not a blank or
    // a small fallback.
    void dinDrawsTheCharactersAddedToIt_data()
    {
        QTest::addColumn<QChar>("added");
        QTest::addColumn<QChar>("beside");
        QTest::addColumn<double>("lowest"); // height against the other's
        QTest::addColumn<double>("highest");
        QTest::newRow("ampersand") << QChar('&') << QChar('H') << 0.95 << 1.2;
        QTest::newRow("C cedilla") << QChar(0xC7) << QChar('C') << 1.05 << 1.3;
        QTest::newRow("Y dieresis") << QChar(0x178) << QChar('Y') << 1.1 << 1.35;
        QTest::newRow("apostrophe") << QChar(0x2019) << QChar('\'') << 1.0 << 1.5;
    }
    void dinDrawsTheCharactersAddedToIt()
    {
        QFETCH(QChar, added);
        QFETCH(QChar, beside);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFile file(":/DIN Regular.ttf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont din(file.readAll(), 100);
        QVERIFY(din.isValid());
        QVERIFY(din.supportsCharacter(added));
        const QVector<quint32> glyphs = din.glyphIndexesForString(QString(added) + beside);
        QCOMPARE(glyphs.size(), 2);
        const QRectF drawn = din.boundingRect(glyphs.at(0));
        const QRectF other = din.boundingRect(glyphs.at(1));
        QVERIFY2(drawn.height() >= lowest * other.height()
                     && drawn.height() <= highest * other.height(),
                 qPrintable(QString("%1 against %2").arg(drawn.height()).arg(other.height())));
        // Made from the other, it reaches as high (an accent higher).
        QVERIFY2(drawn.top() <= other.top() + 1,
                 qPrintable(QString("top %1 against %2").arg(drawn.top()).arg(other.top())));
    }

    // Every character of the French texts is drawn by the DIN face the
    // windows ask for, or, for the few it lacks, by the bundled Liberation
    // Sans; a capital from another face stands out in a word at its own
    // size. The face that draws a character is the one the text layout
    // picks, as on screen.
    void frenchCharactersComeFromTheBundledFaces()
    {
        loadApplicationFonts();
        // Drawn from Liberation Sans: the DIN face has no glyph for them.
        const QString fromSans = QString::fromUtf8("#$_*°“”") + QChar(0x2126); // 600 Ω
        QStringList texts = frenchTexts();
        QVERIFY(texts.size() > 250);
        // The language list names each language in its own words.
        texts << QString::fromUtf8("FRANÇAIS");
        QSet<QChar> characters;
        for (const QString &text : qAsConst(texts)) {
            for (const QChar c : text) {
                if (c.isPrint() && !c.isSpace())
                    characters.insert(c);
            }
        }
        QVERIFY(characters.contains(QChar(0xC7))); // CONÇU, FRANÇAIS
        QStringList wrong;
        // The weights of the font table: thin, extra light, normal, bold.
        for (int weight : {0, 12, 50, 75}) {
            QFont font(QStringLiteral("DIN Alternate"));
            font.setPixelSize(12);
            font.setWeight(weight);
            for (const QChar c : qAsConst(characters)) {
                QTextLayout layout(QString(c), font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                const QList<QGlyphRun> runs = layout.glyphRuns();
                const QString family =
                    runs.size() == 1 ? runs.at(0).rawFont().familyName() : QString();
                const bool drawn = runs.size() == 1 && runs.at(0).glyphIndexes().value(0) != 0;
                const QString expected =
                    fromSans.contains(c) ? QStringLiteral("Liberation Sans") : dinFontFamily();
                if (!drawn || family.compare(expected, Qt::CaseInsensitive) != 0)
                    wrong << QStringLiteral("%1 (U+%2, weight %3): %4")
                                 .arg(QString(c), QString::number(c.unicode(), 16).toUpper(),
                                      QString::number(weight), drawn ? family : "no glyph");
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // The DIN face is modified (its ampersand comes from Liberation Sans):
    // its own name table carries both faces' copyright notices, and its
    // names are none that Liberation Sans reserves.
    void dinCarriesTheNoticesOfWhatItIsMadeFrom()
    {
        QFile file(":/DIN Regular.ttf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont din(file.readAll(), 12);
        QVERIFY(din.isValid());
        const QByteArray table = din.fontTable("name");
        QVERIFY(table.size() >= 6);
        const auto word = [&table](int at) {
            return at + 2 <= table.size() ? int(quint8(table[at])) << 8 | quint8(table[at + 1])
                                          : -1;
        };
        QMap<int, QString> names; // the Windows Unicode records
        const int storage = word(4);
        for (int i = 0, at = 6; i < word(2); ++i, at += 12) {
            const int length = word(at + 8);
            const int offset = storage + word(at + 10);
            QVERIFY(word(at + 10) >= 0 && offset + length <= table.size());
            if (word(at) != 3 || word(at + 2) != 1)
                continue;
            QString text;
            for (int c = 0; c < length; c += 2)
                text += QChar(word(offset + c));
            names[word(at + 6)] = text;
        }
        const QString copyright = names.value(0);
        for (const char *holder : {"2011 OSP", "2010 Google Corporation", "2012 Red Hat, Inc."})
            QVERIFY2(copyright.contains(QLatin1String(holder)), qPrintable(copyright));
        QVERIFY2(names.value(5).startsWith("Version ") && names.value(5) != "Version 001.000 ",
                 qPrintable(names.value(5)));
        for (int id : {1, 4, 6, 16, 17})
            for (const char *reserved : {"Liberation", "Arimo", "Tinos", "Cousine"})
                QVERIFY2(!names.value(id).contains(QLatin1String(reserved), Qt::CaseInsensitive),
                         qPrintable(names.value(id)));
        loadApplicationFonts();
        QCOMPARE(dinFontFamily(), names.value(1));
    }

    void translations()
    {
        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        QCOMPARE(french.translate("DebugDialog", "Dialog"), QString("Dialogue"));
        QCOMPARE(french.translate("PromptDialog", "DO NOT SHOW AGAIN"), QString("NE PLUS AFFICHER"));
        QCOMPARE(french.translate("MainWindow", "CANCEL"), QString("ANNULER"));
        QCOMPARE(french.translate("MainWindow", "YOU ARE ABOUT TO CLEAR THIS PATH.\nARE YOU SURE YOU WANT TO PROCEED?"),
                 QString::fromUtf8("VOUS ÊTES SUR LE POINT D'EFFACER CE CHEMIN.\nVOULEZ-VOUS VRAIMENT CONTINUER ?"));

        // The English file loads and leaves the source texts.
        QTranslator english;
        QVERIFY(english.load(":/orbik_us.qm"));
        QVERIFY(english.translate("DebugDialog", "Dialog").isEmpty());
        // The loader is given ":/" + the stored language, with or without ".qm".
        QTranslator byName;
        QVERIFY(byName.load(":/orbik_fr"));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
