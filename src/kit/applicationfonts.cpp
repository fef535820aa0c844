#include "kit/applicationfonts.h"

#include "kit/fittedfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {
QString gDinFamily;
QString gSansFamily;

QString registerFont(const QString &resource)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}
} // namespace

void loadApplicationFonts()
{
    if (!gDinFamily.isEmpty())
        return;
    gDinFamily = registerFont(QStringLiteral(":/DIN Regular.ttf"));
    gSansFamily = registerFont(QStringLiteral(":/font.ttf"));

    // The stored rack font names come from another platform's font set;
    // each resolves to the bundled face first, then to common look-alikes.
    QStringList din;
    if (!gDinFamily.isEmpty())
        din << gDinFamily;
    QStringList sans;
    if (!gSansFamily.isEmpty())
        sans << gSansFamily;
    sans << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    QFont::insertSubstitutions(QStringLiteral("DIN Alternate"), din + sans);
    QFont::insertSubstitutions(QStringLiteral("ARIAL"), sans);
    QFont::insertSubstitutions(QStringLiteral("TIMES"),
                               {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                                QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")});

    // Light hinting for every font the windows make from the application's:
    // at the DIN face's small sizes (6 to 9 pixels) its own full hinting
    // closes the counters of H, I, U and N into blocks and drops narrow
    // letters, and it changes the text widths the layouts were measured
    // with. Light hinting keeps the widths and draws each glyph as a letter.
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QGuiApplication::setFont(font);

    // The windows were drawn for the DIN face: a text too wide for its
    // place in another family is drawn smaller.
    fitTextsWhereShown();
}

QString dinFontFamily()
{
    return gDinFamily;
}

void usePointsAsPixels()
{
    qputenv("QT_FONT_DPI", "72");
}
