// Draws every picture the application names under ":/images/" in one dark
// studio style. Each picture is drawn at twice its design size so that it
// stays sharp when the window is scaled up (style sheets scale it down).
//
// usage: orbik-genimages OUTPUT_DIR DIN_FONT_FILE

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>
#include <functional>

namespace {

// Pixels per design unit; make scales the painter by this factor, so all drawing code below works
// in design units. The background and the app icon pass 1 instead and are drawn at their design
// size in pixels.
constexpr int K = 2; // pixels per design unit

// Shared palette. kBlue marks the "on", selected and accent states; kDim is used for idle and
// disabled drawings such as the idle undo arrows and disabled rack text.
const QColor kText(0xc5, 0xc5, 0xc5);
const QColor kDim(0x4a, 0x4a, 0x4a);
const QColor kMid(0x6e, 0x6e, 0x6e);
const QColor kPanel(0x26, 0x28, 0x2a);
const QColor kPanelLight(0x31, 0x34, 0x36);
const QColor kDeep(0x13, 0x13, 0x15);
const QColor kBlue(0x1a, 0x7f, 0xca);
const QColor kRed(0xf0, 0x35, 0x35);
const QColor kGreen(0x3c, 0xd0, 0x5a);

// Family name of the font loaded from the command line in main. din builds every font from it, so
// it must be set before drawAll runs.
QString gFamily;
// Output directory. make joins it with the language folder and the picture name.
QString gOut;
// Counts every picture written successfully across both passes; main prints the total at the end.
int gCount = 0;

// The words some pictures carry. Each language the program offers has its
// own drawing of those pictures in a folder of its own (none for English);
// the translation names the picture. Only the pictures with words are drawn
// again for another language.
struct Words
{
    // Folder prefix with its own trailing slash (for example "fr/"), so make can concatenate it
    // directly. Empty means the default pass, in which make writes every picture.
    QString folder;
    // Labels read at draw time by lockPill, hostPill and rackFace. Reassigning gWords between
    // drawAll calls therefore switches the language of those pictures.
    QString locked;
    QString unlocked;
    QString hostSignal;
    QString noModel;
};
// Default words with an empty folder: the first pass writes all pictures straight into the output
// directory.
Words gWords{QString(), "LOCKED", "UNLOCKED", "HOST SIGNAL", "NO MODEL"};
// The only names make redraws when a language folder is set. A picture that draws gWords text but
// is missing here keeps just its default-language drawing. The three NoModelSelected names match
// the files the models loop builds for the zero-jack entry.
const QStringList kWordPictures = {"lock.png",
                                   "unlock.png",
                                   "host_signal_on.png",
                                   "host_signal_off.png",
                                   "NoModelSelected.png",
                                   "NoModelSelected Disabled.png",
                                   "NoModelSelected no padding.png"};

using Draw = std::function<void(QPainter &, qreal w, qreal h)>;

// Renders one picture. It allocates w*k by h*k pixels and scales the painter by k, so draw
// receives and uses design sizes. Example: close.png at 14x14 with k=2 becomes a 28x28 pixel PNG.
// A failed save ends the whole process with status 1, and gCount rises only after a successful
// save.
void make(const QString &name, int w, int h, const Draw &draw, int k = K)
{
    // In a language pass, pictures without words are skipped, so the language folder holds only
    // the pictures listed in kWordPictures.
    if (!gWords.folder.isEmpty() && !kWordPictures.contains(name))
        return;
    QImage img(w * k, h * k, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not initialised. Filling with transparent keeps the corners
    // outside rounded and round shapes clear.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scale applies to pen widths as well, so a 1.0 pen comes out 2 pixels wide at k=2.
    p.scale(k, k);
    draw(p, w, h);
    // The painter must end before the image is saved so that all painting has reached the pixels.
    p.end();
    // No slash is added between folder and name because the folder already ends with one.
    const QString path = gOut + "/" + gWords.folder + name;
    if (!img.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        std::exit(1);
    }
    ++gCount;
}

// Font helper. The pixel size is rounded and kept at least 1: 7.5 becomes 8 and 0.4 becomes 1. The
// size is in design units and the painter scale enlarges it. No hinting lets glyph outlines scale
// smoothly with the painter rather than snap to a grid at design size.
QFont din(qreal px, int weight = QFont::Normal)
{
    QFont f(gFamily);
    f.setPixelSize(qMax(1, qRound(px)));
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Draws text centred in r. Spacing is a percentage, where 100 is normal and 110 widens the spacing
// by a tenth. The font and pen stay set on the painter afterwards, so callers set a new pen before
// drawing lines.
void centredText(QPainter &p, const QRectF &r, const QString &text, qreal px, const QColor &c,
                 int weight = QFont::Normal, qreal spacing = 100)
{
    QFont f = din(px, weight);
    f.setLetterSpacing(QFont::PercentageSpacing, spacing);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Round caps and joins keep the ends of short strokes and the corners of chevrons soft in tiny
// glyphs.
QPen pen(const QColor &c, qreal width)
{
    QPen pn(c, width);
    pn.setCapStyle(Qt::RoundCap);
    pn.setJoinStyle(Qt::RoundJoin);
    return pn;
}

// A round window or popup button: dark disc with a glyph.
void roundButton(QPainter &p, qreal w, qreal h, const QColor &disc, const QColor &ring,
                 const std::function<void(QPainter &, QRectF)> &glyph)
{
    // Insets by 0.75 so the 1.0-wide ring, half of which lies outside the ellipse path, stays
    // inside the picture with some room for antialiasing.
    const QRectF r(0.75, 0.75, w - 1.5, h - 1.5);
    p.setPen(pen(ring, 1.0));
    p.setBrush(disc);
    p.drawEllipse(r);
    // The glyph receives the disc's rectangle, so glyph insets are measured from the ring rather
    // than from the picture edge.
    glyph(p, r);
}

// Draws an X along the diagonals of r shrunk by inset on every side. For close.png, r is 12.5 wide
// and an inset of 3.6 leaves a 5.3 square.
void cross(QPainter &p, QRectF r, const QColor &c, qreal inset, qreal width)
{
    p.setPen(pen(c, width));
    const QRectF g = r.adjusted(inset, inset, -inset, -inset);
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

// Draws an open two-segment line from a through tip to b. NoBrush keeps the path from being filled
// as a triangle.
void chevron(QPainter &p, QPointF a, QPointF tip, QPointF b, const QColor &c, qreal width)
{
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(a);
    path.lineTo(tip);
    path.lineTo(b);
    p.drawPath(path);
}

// Draws a filled triangle with no outline.
void triangle(QPainter &p, QPointF a, QPointF b, QPointF c, const QColor &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.drawPath(path);
}

// When lit, a halo of 2.2 times the radius, fading to transparent, is drawn first so the body sits
// on top of it. The halo may be clipped at the picture edge: menu_badge has radius 4.5, so the
// halo reaches 9.9 from the centre of a 12-wide picture.
void led(QPainter &p, QPointF centre, qreal radius, const QColor &on, bool lit)
{
    if (lit) {
        QRadialGradient glow(centre, radius * 2.2);
        QColor halo = on;
        halo.setAlpha(110);
        glow.setColorAt(0, halo);
        glow.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    }
    // The highlight centre is moved up and to the left by 0.3 radius. A lit LED takes lighter and
    // darker tones of its colour; an unlit one uses fixed greys.
    QRadialGradient g(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    g.setColorAt(0, lit ? on.lighter(150) : QColor(0x3a, 0x3c, 0x3e));
    g.setColorAt(1, lit ? on.darker(120) : QColor(0x1c, 0x1d, 0x1f));
    p.setPen(pen(QColor(0, 0, 0, 160), 0.6));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A two-position slide switch in a pill.
void slideSwitch(QPainter &p, qreal w, qreal h, bool on)
{
    // The track is a pill whose corner radius is half its height. The knob has diameter h-3,
    // leaving 1.5 above and below. It sits at 1.5 when off or at w-1.5-d when on. Example: 30x15
    // on gives d=12 and x=16.5, so the knob spans 16.5 to 28.5.
    const QRectF track(0.5, 0.5, w - 1, h - 1);
    p.setPen(pen(on ? kBlue.darker(130) : QColor(0x3c, 0x3e, 0x40), 1.0));
    p.setBrush(on ? kBlue : QColor(0x1e, 0x1f, 0x21));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = h - 3;
    const qreal x = on ? w - 1.5 - d : 1.5;
    // The gradient spans only the knob's own height, so the knob gets the full light-to-dark
    // range.
    QLinearGradient knob(0, 1.5, 0, 1.5 + d);
    knob.setColorAt(0, QColor(0xe6, 0xe6, 0xe6));
    knob.setColorAt(1, QColor(0x9c, 0x9c, 0x9c));
    p.setPen(pen(QColor(0, 0, 0, 120), 0.5));
    p.setBrush(knob);
    p.drawEllipse(QRectF(x, 1.5, d, d));
}

void pill(QPainter &p, qreal w, qreal h, const QColor &fill, const QColor &border)
{
    p.setPen(pen(border, 1.0));
    p.setBrush(fill);
    // A radius of (h-1)/2 makes the ends fully round for the 0.5-inset rectangle.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), (h - 1) / 2, (h - 1) / 2);
}

// Redo mirrors the painter horizontally (translate by w, then scale by -1), so the undo path
// points the other way. save and restore undo both the mirror and the pen.
void curvedArrow(QPainter &p, qreal w, qreal h, const QColor &c, bool redo)
{
    p.save();
    if (redo) {
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    // The curve starts at the lower right and ends at the left, where the triangle forms the head.
    QPainterPath path(QPointF(w * 0.78, h * 0.78));
    path.cubicTo(QPointF(w * 0.86, h * 0.40), QPointF(w * 0.55, h * 0.28), QPointF(w * 0.26, h * 0.36));
    p.drawPath(path);
    triangle(p, QPointF(w * 0.12, h * 0.38), QPointF(w * 0.36, h * 0.18), QPointF(w * 0.36, h * 0.56), c);
    p.restore();
}

// Draws a shaded screw head whose slot is rotated by angle degrees. r = w/2-1 leaves room for the
// 0.8 outline.
void screw(QPainter &p, qreal w, qreal h, qreal angle)
{
    const QPointF c(w / 2, h / 2);
    const qreal r = w / 2 - 1;
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
    g.setColorAt(0, QColor(0x8a, 0x8c, 0x8e));
    g.setColorAt(0.6, QColor(0x4a, 0x4c, 0x4e));
    g.setColorAt(1, QColor(0x26, 0x27, 0x28));
    p.setPen(pen(QColor(0, 0, 0, 170), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(pen(QColor(0x18, 0x18, 0x19), 1.6));
    p.drawLine(QPointF(-r * 0.62, 0), QPointF(r * 0.62, 0));
    p.setPen(pen(QColor(255, 255, 255, 40), 0.5));
    // A faint light line one unit below the slot, in the rotated frame, gives the slot an edge.
    p.drawLine(QPointF(-r * 0.62, 1.0), QPointF(r * 0.62, 1.0));
    p.restore();
}

// The front of a rack unit as the multi-unit dialog shows it.
void rackFace(QPainter &p, qreal w, qreal h, const QString &model, int jacks, bool enabled,
              bool padded)
{
    // Padded faces keep a 1-unit margin. Unpadded faces fill the whole picture; those are the
    // 96x18 variants.
    const QRectF face = padded ? QRectF(1, 1, w - 2, h - 2) : QRectF(0, 0, w, h);
    QLinearGradient g(0, face.top(), 0, face.bottom());
    g.setColorAt(0, enabled ? QColor(0x3a, 0x3d, 0x40) : QColor(0x2a, 0x2b, 0x2c));
    g.setColorAt(1, enabled ? QColor(0x1c, 0x1d, 0x1f) : QColor(0x1a, 0x1a, 0x1b));
    p.setPen(pen(enabled ? QColor(0x55, 0x58, 0x5b) : QColor(0x33, 0x34, 0x35), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(face, 2, 2);
    // rack ears with their holes
    const qreal ear = face.height() * 0.55;
    for (qreal x : {face.left() + ear * 0.5, face.right() - ear * 0.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x10, 0x10, 0x11));
        p.drawEllipse(QPointF(x, face.center().y()), ear * 0.18, ear * 0.18);
    }
    const QColor text = enabled ? kText : kDim;
    // Zero jacks means no model. The translated noModel words fill the whole face, and the
    // function returns before the label and the LEDs.
    if (jacks == 0) {
        centredText(p, face, gWords.noModel, face.height() * 0.45, text, QFont::Normal, 110);
        return;
    }
    // The label starts after the left ear and takes 36% of the face width.
    const QRectF label(face.left() + ear, face.top(), face.width() * 0.36, face.height());
    centredText(p, label, model, face.height() * 0.42, text, QFont::Normal, 105);
    // a row of jack LEDs whose count hints at the model's size
    const int dots = jacks / 8;
    const qreal left = label.right() + 2;
    const qreal right = face.right() - ear;
    const qreal step = (right - left) / dots;
    for (int i = 0; i < dots; ++i) {
        const QPointF c(left + step * (i + 0.5), face.center().y());
        p.setPen(Qt::NoPen);
        // When enabled, every fourth LED (indices 0, 4 and 8) is blue.
        p.setBrush(enabled ? (i % 4 == 0 ? kBlue : QColor(0x58, 0x5b, 0x5e)) : QColor(0x30, 0x31, 0x32));
        // Radius is 30% of the step, capped at 1.4. With 96 jacks on the padded face the step is
        // about 3.46, giving radius 1.04. With 16 jacks the step is about 20.8, so the cap
        // applies.
        p.drawEllipse(c, qMin(step * 0.3, 1.4), qMin(step * 0.3, 1.4));
    }
}

// Draws a preference tile with a 1-unit margin and corner radius 7. The glyph gets a rectangle
// inset by 8 more: for 36x36 that is an 18x18 square from 9 to 27.
void prefsIcon(QPainter &p, qreal w, qreal h, const std::function<void(QPainter &, QRectF)> &glyph)
{
    const QRectF r(1, 1, w - 2, h - 2);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(0x34, 0x37, 0x3a));
    g.setColorAt(1, QColor(0x1f, 0x20, 0x22));
    p.setPen(pen(QColor(0x48, 0x4b, 0x4e), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
    glyph(p, r.adjusted(8, 8, -8, -8));
}

// Every make call writes one PNG named by its first argument. main runs this twice, once per
// language, and make decides which pictures each pass writes.
void drawAll()
{
    // Window chrome -------------------------------------------------------
    make("background.png", 905, 610, [](QPainter &p, qreal w, qreal h) {
        // Drawn at k=1, so 905x610 pixels. The gradient darkens quickly through the top 12% and
        // then slowly to the bottom.
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(0x24, 0x26, 0x28));
        g.setColorAt(0.12, QColor(0x1b, 0x1c, 0x1e));
        g.setColorAt(1, QColor(0x11, 0x12, 0x13));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0, 0, w, h), 20, 20);
        // faint brushed-metal lines
        for (int y = 2; y < h; y += 3) {
            p.setPen(QPen(QColor(255, 255, 255, (y % 9 == 2) ? 5 : 3), 1));
            p.drawLine(QPointF(14, y), QPointF(w - 14, y));
        }
        // The rim is drawn last at a 0.5 inset, so at k=1 the 1-pixel line covers exactly one
        // pixel row inside the edge.
        p.setPen(pen(QColor(255, 255, 255, 22), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 20, 20);
    }, 1);

    // Also k=1: a 256-pixel tile with a blue ring crossed by a light bar and a word below.
    make("icon.png", 256, 256, [](QPainter &p, qreal w, qreal h) {
        const QRectF r(12, 12, w - 24, h - 24);
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, QColor(0x34, 0x37, 0x3a));
        g.setColorAt(1, QColor(0x14, 0x15, 0x16));
        p.setPen(pen(QColor(0x50, 0x53, 0x56), 3));
        p.setBrush(g);
        p.drawRoundedRect(r, 48, 48);
        p.setPen(pen(kBlue, 18));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(w / 2, h / 2 - 10), 62, 62);
        p.setPen(pen(kText, 10));
        p.drawLine(QPointF(w / 2 - 40, h / 2 - 10), QPointF(w / 2 + 40, h / 2 - 10));
        centredText(p, QRectF(0, h - 70, w, 40), QStringLiteral("ORBIK"), 30, kText, QFont::Normal, 130);
    }, 1);

    // The three window buttons share disc and ring colours and differ only in their glyph.
    make("close.png", 14, 14, [](QPainter &p, qreal w, qreal h) {
        roundButton(p, w, h, QColor(0x2c, 0x2e, 0x30), QColor(0x44, 0x47, 0x4a),
                    [](QPainter &q, QRectF r) { cross(q, r, kText, 3.6, 1.3); });
    });
    make("minimize.png", 14, 14, [](QPainter &p, qreal w, qreal h) {
        roundButton(p, w, h, QColor(0x2c, 0x2e, 0x30), QColor(0x44, 0x47, 0x4a), [](QPainter &q, QRectF r) {
            q.setPen(pen(kText, 1.3));
            q.drawLine(QPointF(r.left() + 3.4, r.center().y()), QPointF(r.right() - 3.4, r.center().y()));
        });
    });
    make("maximize.png", 14, 14, [](QPainter &p, qreal w, qreal h) {
        roundButton(p, w, h, QColor(0x2c, 0x2e, 0x30), QColor(0x44, 0x47, 0x4a), [](QPainter &q, QRectF r) {
            q.setPen(pen(kText, 1.3));
            const QPointF c = r.center();
            q.drawLine(QPointF(r.left() + 3.4, c.y()), QPointF(r.right() - 3.4, c.y()));
            q.drawLine(QPointF(c.x(), r.top() + 3.4), QPointF(c.x(), r.bottom() - 3.4));
        });
    });
    make("close_popup.png", 18, 18, [](QPainter &p, qreal w, qreal h) {
        roundButton(p, w, h, QColor(0x1a, 0x1b, 0x1d), QColor(0x5a, 0x5d, 0x60),
                    [](QPainter &q, QRectF r) { cross(q, r, kText, 5.0, 1.4); });
    });
    // Disc and ring are the same colour here, so no ring shows; the cross is drawn dark on the
    // light disc.
    make("Close_MENU.png", 11, 11, [](QPainter &p, qreal w, qreal h) {
        roundButton(p, w, h, QColor(0x6e, 0x6e, 0x6e), QColor(0x6e, 0x6e, 0x6e),
                    [](QPainter &q, QRectF r) { cross(q, r, QColor(0x1e, 0x1f, 0x21), 3.0, 1.2); });
    });

    // Gives each corner screw a different slot angle in degrees. The angle is copied into the
    // lambda capture.
    const struct { const char *name; qreal angle; } screws[] = {
        {"top-left-screwhead.png", 35}, {"top-right-screwhead.png", -20},
        {"bottom-right-screwhead.png", 70}, {"bottom-left-screwhead.png", 10}};
    for (const auto &s : screws) {
        const qreal angle = s.angle;
        make(s.name, 14, 14, [angle](QPainter &p, qreal w, qreal h) { screw(p, w, h, angle); });
    }

    // Two lines of text split by a blue rule at 66% of the height. The lower line is smaller,
    // dimmer and more widely spaced.
    make("Tarsel Audio Logo.png", 72, 37, [](QPainter &p, qreal w, qreal h) {
        centredText(p, QRectF(0, 2, w, h * 0.58), QStringLiteral("TARSEL"), 15, kText, QFont::Normal, 118);
        p.setPen(pen(kBlue, 1.0));
        p.drawLine(QPointF(w * 0.18, h * 0.66), QPointF(w * 0.82, h * 0.66));
        centredText(p, QRectF(0, h * 0.68, w, h * 0.3), QStringLiteral("AUDIO"), 7.5, kMid, QFont::Normal, 160);
    });
    // A ring holding a blue bar, with a vertical stroke dropping from the bar's middle.
    make("Tarsel Logo.png", 37, 37, [](QPainter &p, qreal w, qreal h) {
        const QPointF c(w / 2, h / 2);
        p.setPen(pen(kText, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, w / 2 - 2, h / 2 - 2);
        p.setPen(pen(kBlue, 2.2));
        p.drawLine(QPointF(c.x() - 8, c.y() - 6), QPointF(c.x() + 8, c.y() - 6));
        p.setPen(pen(kText, 2.2));
        p.drawLine(QPointF(c.x(), c.y() - 6), QPointF(c.x(), c.y() + 10));
    });

    // Badges and marks -------------------------------------------------------
    make("menu_badge.png", 12, 12, [](QPainter &p, qreal w, qreal h) { led(p, QPointF(w / 2, h / 2), w / 2 - 1.5, kRed, true); });
    // Draws an exclamation mark: a stroke from 3.0 to 6.6 and a point at 8.8, which the
    // round-capped 1.3 pen renders as a round dot.
    make("update_badge.png", 12, 12, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(QColor(0, 0, 0, 140), 0.6));
        p.setBrush(kRed);
        p.drawEllipse(QRectF(0.8, 0.8, w - 1.6, h - 1.6));
        p.setPen(pen(Qt::white, 1.3));
        p.drawLine(QPointF(w / 2, 3.0), QPointF(w / 2, 6.6));
        p.drawPoint(QPointF(w / 2, 8.8));
    });
    // Uses fixed coordinates within the 14x14 design, so w and h are unused.
    make("check_mark.png", 14, 14, [](QPainter &p, qreal, qreal) {
        chevron(p, QPointF(2.5, 7.5), QPointF(5.6, 10.6), QPointF(11.5, 3.5), kBlue, 2.0);
    });

    // Search field ---------------------------------------------------------
    const auto magnifier = [](QPainter &p, QPointF c, qreal r, const QColor &col) {
        p.setPen(pen(col, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r, r);
        p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.75, r * 1.75));
    };
    // With c=5.8 and r=3.8, the handle ends near 12.45, inside the 14-unit picture.
    make("SearchIcon.png", 14, 14, [magnifier](QPainter &p, qreal, qreal) { magnifier(p, QPointF(5.8, 5.8), 3.8, QColor(0x91, 0x91, 0x91)); });
    // The field's fill is slightly translucent (alpha 230), and the lens sits 7 units in from the
    // left.
    make("search_field.png", 145, 22, [magnifier](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(QColor(0x3a, 0x3c, 0x3e), 1.0));
        p.setBrush(QColor(0x12, 0x12, 0x13, 230));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
        magnifier(p, QPointF(7.0, h / 2 - 1.2), 3.2, QColor(0x6e, 0x6e, 0x6e));
    });

    // Undo and redo ----------------------------------------------------------
    make("Undo.png", 20, 20, [](QPainter &p, qreal w, qreal h) { curvedArrow(p, w, h, kText, false); });
    // The idle variants are the same arrows drawn in kDim.
    make("Undo_idle.png", 20, 20, [](QPainter &p, qreal w, qreal h) { curvedArrow(p, w, h, kDim, false); });
    make("Redo.png", 20, 20, [](QPainter &p, qreal w, qreal h) { curvedArrow(p, w, h, kText, true); });
    make("Redo_idle.png", 20, 20, [](QPainter &p, qreal w, qreal h) { curvedArrow(p, w, h, kDim, true); });

    // Arrows -------------------------------------------------------------------
    make("bank-previous.png", 12, 12, [](QPainter &p, qreal w, qreal h) {
        // Points left with its tip at 2.5; bank-next mirrors it to point right.
        triangle(p, QPointF(2.5, h / 2), QPointF(w - 3, 2.5), QPointF(w - 3, h - 2.5), QColor(0x6e, 0x6e, 0x6e));
    });
    make("bank-next.png", 12, 12, [](QPainter &p, qreal w, qreal h) {
        triangle(p, QPointF(w - 2.5, h / 2), QPointF(3, 2.5), QPointF(3, h - 2.5), QColor(0x6e, 0x6e, 0x6e));
    });
    make("Arrow.png", 19, 19, [](QPainter &p, qreal w, qreal h) {
        // The tip sits at 45% of the width and the base lies on the right edge.
        triangle(p, QPointF(w * 0.45, h / 2), QPointF(w, h * 0.18), QPointF(w, h * 0.82), QColor(65, 65, 66, 229));
    });
    // A chevron pointing right.
    make("HARDWARE Arrow.png", 8, 12, [](QPainter &p, qreal w, qreal h) {
        chevron(p, QPointF(2, 2), QPointF(w - 2, h / 2), QPointF(2, h - 2), QColor(220, 220, 220), 1.5);
    });
    make("drop-down-arrow-dark.png", 25, 25, [](QPainter &p, qreal w, qreal h) {
        // A chevron pointing down.
        chevron(p, QPointF(w * 0.3, h * 0.42), QPointF(w / 2, h * 0.6), QPointF(w * 0.7, h * 0.42), QColor(0x6e, 0x6e, 0x6e), 2.0);
    });
    make("Drop down ARROW.png", 16, 9, [](QPainter &p, qreal w, qreal h) {
        chevron(p, QPointF(2, 2), QPointF(w / 2, h - 2), QPointF(w - 2, 2), kText, 1.6);
    });
    // The stem stops at h-6, just past the triangle's base at h-7, so stem and head join without a
    // gap.
    make("table_bottom_arrow.png", 22, 16, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(QColor(0x3a, 0x3c, 0x3e), 1.6));
        p.drawLine(QPointF(w / 2, 1), QPointF(w / 2, h - 6));
        triangle(p, QPointF(w / 2, h - 1), QPointF(w / 2 - 5, h - 7), QPointF(w / 2 + 5, h - 7), QColor(0x3a, 0x3c, 0x3e));
    });
    make("table_bottom_arrow_on.png", 22, 16, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(kBlue, 1.6));
        p.drawLine(QPointF(w / 2, 1), QPointF(w / 2, h - 6));
        triangle(p, QPointF(w / 2, h - 1), QPointF(w / 2 - 5, h - 7), QPointF(w / 2 + 5, h - 7), kBlue);
    });
    // The same join as the vertical arrow, turned horizontal: the stem stops at w-5 and the base
    // lies at w-6.
    make("table_line_arrow.png", 16, 20, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(QColor(0x3a, 0x3c, 0x3e), 1.4));
        p.drawLine(QPointF(1, h / 2), QPointF(w - 5, h / 2));
        triangle(p, QPointF(w - 1, h / 2), QPointF(w - 6, h / 2 - 3.5), QPointF(w - 6, h / 2 + 3.5), QColor(0x3a, 0x3c, 0x3e));
    });
    make("table_line_arrow_on.png", 16, 20, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(kBlue, 1.4));
        p.drawLine(QPointF(1, h / 2), QPointF(w - 5, h / 2));
        triangle(p, QPointF(w - 1, h / 2), QPointF(w - 6, h / 2 - 3.5), QPointF(w - 6, h / 2 + 3.5), kBlue);
    });
    // Two parallel bars at 42% and 58% of the height, with triangles pointing up and down outside
    // them.
    make("RiRediv_Icons_Single.png", 20, 20, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(kText, 1.5));
        for (qreal y : {h * 0.42, h * 0.58})
            p.drawLine(QPointF(w * 0.22, y), QPointF(w * 0.78, y));
        triangle(p, QPointF(w / 2, h * 0.1), QPointF(w * 0.32, h * 0.3), QPointF(w * 0.68, h * 0.3), kText);
        triangle(p, QPointF(w / 2, h * 0.9), QPointF(w * 0.32, h * 0.7), QPointF(w * 0.68, h * 0.7), kText);
    });

    // Check boxes and switches ------------------------------------------------
    make("ICON1.png", 10, 10, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(QColor(0x91, 0x91, 0x91), 1.0));
        p.setBrush(QColor(0x13, 0x13, 0x15));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2, 2);
    });
    make("ICON2 (ON).png", 10, 10, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(kBlue, 1.0));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2, 2);
        chevron(p, QPointF(2.4, 5.2), QPointF(4.3, 7.1), QPointF(7.8, 3.0), Qt::white, 1.3);
    });
    // One switch drawing serves two sizes. For the 21x10 trigger, the knob diameter is 7.
    make("SWITCH_OFF 2.png", 30, 15, [](QPainter &p, qreal w, qreal h) { slideSwitch(p, w, h, false); });
    make("SWITCH_ON 2.png", 30, 15, [](QPainter &p, qreal w, qreal h) { slideSwitch(p, w, h, true); });
    make("trigger_off.png", 21, 10, [](QPainter &p, qreal w, qreal h) { slideSwitch(p, w, h, false); });
    make("trigger_on.png", 21, 10, [](QPainter &p, qreal w, qreal h) { slideSwitch(p, w, h, true); });
    // The pair button: an outlined dark dot when off, and a blue disc with a white centre when on.
    make("PAIR_BTN_OFF.png", 10, 10, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(QColor(0x6e, 0x6e, 0x6e), 1.0));
        p.setBrush(QColor(0x1b, 0x1c, 0x1e));
        p.drawEllipse(QRectF(0.7, 0.7, w - 1.4, h - 1.4));
    });
    make("PAIR_BTN_ON.png", 10, 10, [](QPainter &p, qreal w, qreal h) {
        p.setPen(pen(kBlue.lighter(120), 1.0));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(0.7, 0.7, w - 1.4, h - 1.4));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(w / 2, h / 2), 1.6, 1.6);
    });
    // A pill with a padlock and a word. The lock and its text turn red when locked.
    const auto lockPill = [](QPainter &p, qreal w, qreal h, bool locked) {
        pill(p, w, h, locked ? QColor(0x3a, 0x1c, 0x1c) : QColor(0x1e, 0x1f, 0x21),
             locked ? kRed.darker(140) : QColor(0x3c, 0x3e, 0x40));
        const QColor c = locked ? kRed : QColor(0x86, 0x86, 0x86);
        // padlock
        const QRectF body(6, h / 2 - 1, 8, 6);
        p.setPen(pen(c, 1.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle(QPointF(body.left() + 1.6, body.top()));
        shackle.lineTo(body.left() + 1.6, body.top() - 2.2);
        // The shackle leg ends at body.top()-2.2, which is exactly the left point of the arc's
        // rectangle (top-5.6 plus half of 6.8), so the 180-degree sweep over the top starts with
        // no joining segment.
        shackle.arcTo(QRectF(body.left() + 1.6, body.top() - 5.6, body.width() - 3.2, 6.8), 180, -180);
        // Only the locked padlock brings the right leg back down to the body; the unlocked one
        // stays open.
        if (locked)
            shackle.lineTo(body.right() - 1.6, body.top());
        p.drawPath(shackle);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(body, 1, 1);
        // The text sits right of the padlock, from 16 to 3 short of the right edge. It uses the
        // translated words, which is why both lock pictures are in kWordPictures.
        centredText(p, QRectF(16, 0, w - 19, h), locked ? gWords.locked : gWords.unlocked, 8, c,
                    QFont::Normal, 105);
    };
    make("lock.png", 59, 18, [lockPill](QPainter &p, qreal w, qreal h) { lockPill(p, w, h, true); });
    make("unlock.png", 59, 18, [lockPill](QPainter &p, qreal w, qreal h) { lockPill(p, w, h, false); });
    const auto hostPill = [](QPainter &p, qreal w, qreal h, bool on) {
        pill(p, w, h, QColor(0x16, 0x17, 0x18), on ? kGreen.darker(170) : QColor(0x34, 0x36, 0x38));
        // The LED is centred at h/2+1; for the 13-high pill that is (7.5, 6.5) with radius 3.5.
        led(p, QPointF(h / 2 + 1, h / 2), h / 2 - 3, kGreen, on);
        // Text this small is drawn on the picture's own pixel grid, each
        // pixel doubled, every letter on a whole pixel with one pixel more
        // between letters, its stems snapped to whole pixels (full hinting,
        // at 8 px: at 7 px it closes the counters): at its design size a
        // blur of a larger text, or stems straddling two pixels, turn H, N
        // and S into grey blocks.
        const QRectF box(h, 0, w - h - 3, h);
        // The image is sized in design units, not multiplied by K: for 57x13 the box is 41x13, so
        // the image is 41x13 pixels.
        QImage text(qCeil(box.width()), qCeil(box.height()), QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        {
            QPainter tp(&text);
            QFont f = din(8);
            // Overrides the no-hinting setting from din for this text only.
            f.setHintingPreference(QFont::PreferFullHinting);
            tp.setFont(f);
            tp.setPen(on ? kText : QColor(0x5a, 0x5c, 0x5e));
            const QString label = gWords.hostSignal;
            const QFontMetricsF fm(f);
            QVector<int> advances;
            int width = 0;
            for (const QChar c : label) {
                // Each letter's advance is rounded to whole pixels plus one pixel of gap; an
                // advance of 5.4 becomes 6. The sum, including the last letter's gap, is used for
                // centring.
                advances.append(qRound(fm.horizontalAdvance(c)) + 1);
                width += advances.last();
            }
            // The leftover width is split, with the larger half on the left: a leftover of 3 gives
            // x=2.
            int x = (text.width() - width + 1) / 2;
            // Centres the cap height vertically. With height 13 and a cap height of 6, the
            // baseline is qRound(9.5) = 10.
            const int baseline = qRound((text.height() + fm.capHeight()) / 2);
            for (int i = 0; i < label.size(); ++i) {
                // Drawing one letter at a time at integer x keeps every letter on a whole pixel,
                // whereas a whole string would place letters at fractional advances.
                tp.drawText(QPoint(x, baseline), QString(label.at(i)));
                x += advances.at(i);
            }
        }
        p.save();
        // Turning off smooth transforms makes the painter's scale of 2 duplicate pixels rather
        // than blend them.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The target rectangle is text.size() in design units, so each text pixel covers K output
        // pixels in each direction.
        p.drawImage(QRectF(box.topLeft(), text.size()), text);
        p.restore();
    };
    make("host_signal_on.png", 57, 13, [hostPill](QPainter &p, qreal w, qreal h) { hostPill(p, w, h, true); });
    make("host_signal_off.png", 57, 13, [hostPill](QPainter &p, qreal w, qreal h) { hostPill(p, w, h, false); });
    make("48.png", 24, 14, [](QPainter &p, qreal w, qreal h) {
        pill(p, w, h, QColor(0x1b, 0x1c, 0x1e), QColor(0x4a, 0x4a, 0x4a));
        // Text is moved 0.5 down within the pill; the on state uses a red fill with white text.
        centredText(p, QRectF(0, 0.5, w, h), QStringLiteral("48V"), 8, QColor(0x86, 0x86, 0x86));
    });
    make("48V_on.png", 24, 14, [](QPainter &p, qreal w, qreal h) {
        pill(p, w, h, kRed.darker(150), kRed);
        centredText(p, QRectF(0, 0.5, w, h), QStringLiteral("48V"), 8, Qt::white);
    });
    make("DETECT_Icon_Off.png", 20, 20, [](QPainter &p, qreal w, qreal h) { led(p, QPointF(w / 2, h / 2), w / 2 - 4, kGreen, false); });
    // The same LED off and lit; its radius is 6 in the 20-unit picture.
    make("DETECT_Icon_On.png", 20, 20, [](QPainter &p, qreal w, qreal h) { led(p, QPointF(w / 2, h / 2), w / 2 - 4, kGreen, true); });

    make("FineAdjustIndicator.png", 60, 60, [](QPainter &p, qreal w, qreal h) {
        const QPointF c(w / 2, h / 2);
        // r is 27. A faint inner ring sits 4 inside the rim, and the blue pointer runs from 4
        // inside the rim to 45% of r above the centre.
        const qreal r = w / 2 - 3;
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.45), r * 1.5);
        g.setColorAt(0, QColor(0x56, 0x59, 0x5c));
        g.setColorAt(0.7, QColor(0x2a, 0x2c, 0x2e));
        g.setColorAt(1, QColor(0x17, 0x18, 0x19));
        p.setPen(pen(QColor(0, 0, 0, 180), 1.2));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.setPen(pen(QColor(255, 255, 255, 30), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r - 4, r - 4);
        p.setPen(pen(kBlue, 3.0));
        p.drawLine(QPointF(c.x(), c.y() - r + 4), QPointF(c.x(), c.y() - r * 0.45));
    });

    // Preference icons -------------------------------------------------------
    make("fan.png", 36, 36, [](QPainter &p, qreal w, qreal h) {
        prefsIcon(p, w, h, [](QPainter &q, QRectF r) {
            const QPointF c = r.center();
            q.setPen(Qt::NoPen);
            q.setBrush(kText);
            // Four blades 90 degrees apart, all turned a further 20 degrees. Each ellipse runs
            // from the centre outward, from -h/2 to -1 along the rotated axis: for an 18-high
            // glyph that is -9 to -1, 5 wide.
            for (int i = 0; i < 4; ++i) {
                q.save();
                q.translate(c);
                q.rotate(i * 90 + 20);
                q.drawEllipse(QRectF(-2.5, -r.height() / 2, 5, r.height() / 2 - 1));
                q.restore();
            }
            q.setBrush(kBlue);
            q.drawEllipse(c, 2.4, 2.4);
        });
    });
    make("lang.png", 36, 36, [](QPainter &p, qreal w, qreal h) {
        prefsIcon(p, w, h, [](QPainter &q, QRectF r) {
            const QPointF c = r.center();
            const qreal rad = r.width() / 2;
            q.setPen(pen(kText, 1.3));
            q.setBrush(Qt::NoBrush);
            q.drawEllipse(c, rad, rad);
            // A narrower ellipse at 45% width acts as a meridian; the two lines are the equator
            // and the axis.
            q.drawEllipse(c, rad * 0.45, rad);
            q.drawLine(QPointF(c.x() - rad, c.y()), QPointF(c.x() + rad, c.y()));
            q.drawLine(QPointF(c.x(), c.y() - rad), QPointF(c.x(), c.y() + rad));
        });
    });
    make("rack_font.png", 36, 36, [](QPainter &p, qreal w, qreal h) {
        prefsIcon(p, w, h, [](QPainter &q, QRectF r) { centredText(q, r, QStringLiteral("Aa"), 13, kText); });
    });
    make("size.png", 36, 36, [](QPainter &p, qreal w, qreal h) {
        prefsIcon(p, w, h, [](QPainter &q, QRectF r) {
            q.setPen(pen(kText, 1.4));
            q.setBrush(Qt::NoBrush);
            // A box with a diagonal and an arrowhead chevron at each end of it, both inset 4 from
            // the glyph corners.
            q.drawRect(r.adjusted(1, 1, -1, -1));
            q.setPen(pen(kBlue, 1.6));
            q.drawLine(r.topLeft() + QPointF(4, 4), r.bottomRight() - QPointF(4, 4));
            chevron(q, r.bottomRight() - QPointF(9, 4), r.bottomRight() - QPointF(4, 4), r.bottomRight() - QPointF(4, 9), kBlue, 1.6);
            chevron(q, r.topLeft() + QPointF(9, 4), r.topLeft() + QPointF(4, 4), r.topLeft() + QPointF(4, 9), kBlue, 1.6);
        });
    });
    make("FrontIO_Icon.png", 36, 36, [](QPainter &p, qreal w, qreal h) {
        prefsIcon(p, w, h, [](QPainter &q, QRectF r) {
            // A socket: a dark outer circle, a darker core at radius width/4.5, and a blue dot
            // near the top.
            const QPointF c = r.center();
            q.setPen(pen(kText, 1.4));
            q.setBrush(QColor(0x10, 0x10, 0x11));
            q.drawEllipse(c, r.width() / 2, r.width() / 2);
            q.setBrush(QColor(0x05, 0x05, 0x05));
            q.drawEllipse(c, r.width() / 4.5, r.width() / 4.5);
            q.setPen(Qt::NoPen);
            q.setBrush(kBlue);
            q.drawEllipse(QPointF(c.x(), r.top() + 2.6), 1.6, 1.6);
        });
    });
    make("ZO_Icon.png", 36, 36, [](QPainter &p, qreal w, qreal h) {
        prefsIcon(p, w, h, [](QPainter &q, QRectF r) {
            QPainterPath moon;
            // The crescent is the circle minus an offset ellipse. For the 18x18 glyph at (9,9),
            // the bite spans from (15,7) with size 16x14, so it reaches past the glyph on the
            // right.
            moon.addEllipse(r.adjusted(1, 1, -1, -1));
            QPainterPath bite;
            bite.addEllipse(r.adjusted(6, -2, 4, -6));
            q.setPen(Qt::NoPen);
            q.setBrush(kText);
            q.drawPath(moon.subtracted(bite));
            // A small z sits in a 10x8 box that overhangs the glyph's top-right corner.
            centredText(q, QRectF(r.right() - 8, r.top() - 2, 10, 8), QStringLiteral("z"), 7, kBlue);
        });
    });

    // The trial offer's product icon: a small app tile with its initials.
    make("trial_icon.png", 25, 25, [](QPainter &p, qreal w, qreal h) {
        // A rounded blue tile with a faint light outline and two bold letters.
        const QRectF r(1, 1, w - 2, h - 2);
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, QColor(0x2f, 0x8f, 0xdc));
        g.setColorAt(1, QColor(0x14, 0x5e, 0x99));
        p.setPen(pen(QColor(255, 255, 255, 40), 0.8));
        p.setBrush(g);
        p.drawRoundedRect(r, 5, 5);
        centredText(p, r, QStringLiteral("YL"), 10, QColor(255, 255, 255, 230), QFont::Bold, 105);
    });

    // Unit models ----------------------------------------------------------
    const struct { const char *file; const char *list; const char *model; int jacks; } models[] = {
        {"NoModelSelected", "NoModelSelected", "", 0},
        {"OrbikKE", "ORBIK KE", "ORBIK KE", 16},
        {"Orbik", "ORBIK", "ORBIK", 32},
        {"OrbikRA", "ORBIK RA", "ORBIK RA", 64},
        {"OrbikZO", "ORBIK ZO", "ORBIK ZO", 96}};
    // Three variants per model: padded enabled 101x20, padded disabled 101x20 and unpadded enabled
    // 96x18.
    for (const auto &m : models) {
        // Values are copied into locals so that each lambda captures its own model and jack count
        // by value.
        const QString model = QString::fromLatin1(m.model);
        const int jacks = m.jacks;
        make(QString::fromLatin1(m.file) + ".png", 101, 20, [model, jacks](QPainter &p, qreal w, qreal h) {
            rackFace(p, w, h, model, jacks, true, true);
        });
        make(QString::fromLatin1(m.file) + " Disabled.png", 101, 20, [model, jacks](QPainter &p, qreal w, qreal h) {
            rackFace(p, w, h, model, jacks, false, true);
        });
        make(QString::fromLatin1(m.list) + " no padding.png", 96, 18, [model, jacks](QPainter &p, qreal w, qreal h) {
            rackFace(p, w, h, model, jacks, true, false);
        });
    }
}

} // namespace

int main(int argc, char **argv)
{
    // A QGuiApplication must exist before fonts are registered or text is painted.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: orbik-genimages OUTPUT_DIR DIN_FONT_FILE\n";
        // Exit codes: 2 for bad usage, 1 for a font that fails to load or a failed write (in
        // make), 0 for success.
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    // The result is not checked; if the directory is missing, the first save fails and make exits.
    QDir().mkpath(gOut);
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
    if (id < 0) {
        QTextStream(stderr) << "cannot load font " << argv[2] << "\n";
        return 1;
    }
    // Takes the first family the font file registers; value(0) yields an empty string if the list
    // is empty.
    gFamily = QFontDatabase::applicationFontFamilies(id).value(0);
    // The first pass, with default words and no folder, writes every picture.
    drawAll();
    // Words are read when drawing, so this assignment switches the second pass to the French
    // folder and labels; make then redraws only the pictures in kWordPictures.
    gWords = {"fr/", QString::fromUtf8("BLOQUÉ"), QString::fromUtf8("DÉBLOQUÉ"),
              QString::fromUtf8("SIGNAL HÔTE"), QString::fromUtf8("AUCUN MODÈLE")};
    // The subfolder is created first because saving an image does not create missing directories.
    QDir().mkpath(gOut + "/" + gWords.folder);
    drawAll();
    // The count covers both passes, so it includes the language redraws.
    QTextStream(stdout) << "wrote " << gCount << " pictures to " << gOut << "\n";
    return 0;
}
