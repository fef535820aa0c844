// Helpers shared by the routing table grid's two files (building and path
// controls). Private to src/app.
#pragma once

#include "kit/elidedlabel.h"
#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"

#include <QColor>
#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTableWidgetItem>
namespace gridcells {

inline int S(int design)
{
    return scaledSize(design);
}

// A path's caption ("PATH") stands left of its number, which is centred
// over the header, or a name the user gave the path stands in their place
// (mainwindowpaths.cpp).
void fitPathCaption(ElidedLabel *label, QLabel *number);

// Every grid widget takes its look from one style sheet on the table's
// viewport, matched by object name: a sheet set per widget would be parsed
// once per widget, and a full table has thousands of them. The rules are
// the styles each kind of cell is specified with. The devices' own drawings
// (QDevice) set sheets of their own on the cells they draw, as do the blank
// cells' widgets, which the table makes only when asked (TableWidget).
inline QString gridStyleSheet()
{
    const QString w = QString::number(16 * scaleFactor, 'g', 6);
    const QString h = QString::number(20 * scaleFactor, 'g', 6);
    return QStringLiteral(
               "QWidget#arrowCell, QWidget#diversionSwitch, QWidget#pathButtons, "
               "QPushButton#shiftLeft, QPushButton#shiftRight, QPushButton#soloButton, "
               "QPushButton#muteButton, QPushButton#clearButton "
               "{ border-image: none; padding: 0; margin: 0; background: none; }\n"
               // Without a border of its own a push button gets the platform's
               // bevel drawn under its transparent background; the path buttons
               // are meant to show only their caption on the rounded box.
               "QPushButton#shiftLeft, QPushButton#shiftRight, QPushButton#soloButton, "
               "QPushButton#muteButton, QPushButton#clearButton { border: none; }\n"
               "QWidget#cellArrow { border-image: url(:/images/table_bottom_arrow.png) 0 0 0 0 "
               "stretch stretch; padding: 0; margin: 0; background: none; }\n"
               "QCheckBox#diversionCheckBox::indicator { width: %1px; height: %2px; }\n"
               "QCheckBox#diversionCheckBox::indicator:unchecked "
               "{ image: url(:/images/table_line_arrow.png); }\n"
               "QCheckBox#diversionCheckBox::indicator:checked "
               "{ image: url(:/images/table_line_arrow_on.png); }\n"
               "QWidget#background { border-image: none; padding: 0; padding-bottom: 5px; "
               "background: none; }\n"
               "QLabel#path, QLabel#path_num { border-image: none; padding: 0; margin: 0; "
               "color: #787878; }\n"
               "QLineEdit#textEntry { background-color: rgba(0,0,0,0); color: #787878; "
               "border: none; }\n"
               "QWidget#shiftArrows, QWidget#pathButtonBox { border-image: none; padding: 0; "
               "margin: 0; background: rgba(51,51,51,255); border-radius: 5px; "
               "color: rgba(0,0,0,255); }\n")
        .arg(w, h);
}

inline const char kPathButtonStyle[] =
    "border-image: none; padding: 0; margin: 0; background: none;";
inline const char kMutedStyle[] =
    "border-image: none; padding: 0; margin: 0; background: none; color: rgb(255,27,27);";
inline const char kSoloedStyle[] =
    "border-image: none; padding: 0; margin: 0; background: none; color: rgb(38,164,255);";

// Lights a muted or soloed path's button; a null colour puts it back.
inline void markPathButton(QPushButton *button, const char *style, const QColor &colour)
{
    if (!button)
        return;
    if (!colour.isValid()) {
        button->setStyleSheet(QString::fromLatin1(kPathButtonStyle));
        button->setGraphicsEffect(nullptr);
        return;
    }
    button->setStyleSheet(QString::fromLatin1(style));
    auto *glow = new QGraphicsDropShadowEffect;
    glow->setOffset(0, 0);
    glow->setBlurRadius(10.0);
    glow->setColor(colour);
    button->setGraphicsEffect(glow);
}

const QColor kMuteColour(255, 27, 27);
const QColor kSoloColour(38, 164, 255);

inline QTableWidgetItem *flaglessItem()
{
    auto *item = new QTableWidgetItem(QString());
    item->setFlags(Qt::NoItemFlags);
    return item;
}

// A pointing-hand push button of a path's controls, styled by the grid's
// sheet through its object name.
inline QPushButton *cellButton(const QString &text, QWidget *parent, const char *name,
                               const QString &whatsThis, const QFont &font, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setWhatsThis(whatsThis);
    button->setFont(font);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The column a path button was built for: its what's-this text without the
// word. Text that does not end in a number gives column 0.
inline int columnFromWhatsThis(const QObject *sender, const QString &word)
{
    const auto *widget = qobject_cast<const QWidget *>(sender);
    if (!widget)
        return 0;
    return widget->whatsThis().remove(word).toInt();
}

} // namespace gridcells
