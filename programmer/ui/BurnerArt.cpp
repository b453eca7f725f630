/*
 * Paints the programmer window's small pictures at run time from a short name. burnerPicture looks
 * the name up in the size table, and a name that is not there counts as unknown; otherwise a black
 * image of that size goes to draw, which picks a branch by name and calls the shared painters for
 * buttons, arrows, chips, boards and captions. A picture therefore needs both a size entry and a
 * branch, and with a size alone it comes out plain black. Each picture gets a new QPainter, so
 * pens, brushes and hints set for one do not reach another. Fuse icons bypass the table and use
 * their own lookup by file name.
 */
#include "BurnerArt.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kivoburner {
namespace {

// The header promises link pads in maroon at the seed points, so this shade is part of what the
// board pages are told to expect.
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBoard(0, 90, 40);
const QColor kSilver(192, 192, 192);
const QColor kGold(200, 160, 40);

// Built on the first call and shared afterwards. The table also decides which names exist, since
// burnerPicture draws nothing for a name missing here. A name added twice keeps the later size,
// because QHash::insert replaces the earlier value.
const QHash<QString, QSize>& sizes()
{
    static const QHash<QString, QSize> table = [] {
        QHash<QString, QSize> t;
        auto add = [&t](std::initializer_list<const char*> names, int w, int h) {
            for (const char* n : names) {
                t.insert(QString::fromLatin1(n), QSize(w, h));
            }
        };
        add({"binder"}, 55, 452);
        add({"title"}, 177, 27);
        add({"tab", "tabna"}, 49, 47);
        add({"programmer"}, 230, 36);
        add({"bus"}, 219, 208);
        add({"index"}, 81, 16);
        add({"buttup", "buttdn"}, 40, 40);
        // These five small titles have to stay at 16 pixels or lower. The branch that draws them
        // tests the height as well as the name ending, so a taller entry would match no branch and
        // stay black.
        add({"pgtitle"}, 84, 16);
        add({"sstitle"}, 81, 16);
        add({"bttitle"}, 31, 16); // 16 pixels tall as the other entries, so that all read at one size
        add({"sytitle"}, 51, 15);
        add({"nrtitle"}, 50, 16);
        add({"socket", "extsock"}, 101, 309);
        add({"sktup"}, 107, 35);
        add({"pic"}, 56, 24);
        add({"uarrup", "uarrdn", "darrup", "darrdn", "ufarup", "ufardn", "dfarup", "dfardn"}, 15, 27);
        add({"btpcbu", "btpcbd"}, 20, 20);
        add({"pcbhed"}, 22, 17);
        add({"funca"}, 233, 17);
        add({"funcb"}, 225, 17);
        add({"vmed", "vhi", "vlow"}, 21, 13);
        add({"erasa", "erasb"}, 55, 13);
        add({"multa", "multb"}, 58, 13);
        add({"fusea", "fuseb"}, 71, 13);
        add({"rdosca", "rdoscb"}, 49, 13);
        add({"bar"}, 55, 14);
        add({"help"}, 36, 37);
        add({"eepup", "eepdn"}, 15, 73);
        add({"btitle"}, 101, 27);
        add({"boot"}, 163, 100);
        add({"picff"}, 91, 91);
        add({"btprog"}, 46, 15);
        add({"btpcb", "sypcb", "nrpcb"}, 267, 200);
        add({"stitle"}, 138, 26);
        add({"pic74"}, 123, 177);
        add({"pic45"}, 135, 135);
        add({"pcbtit"}, 239, 25);
        add({"pcbexit"}, 21, 13);
        add({"multy"}, 32, 8);
        // The pin pictures are ten pixels per pin row plus two: 8 pins have 4 rows and 42 pixels,
        // 18 pins have 9 rows and 92, 28 pins have 14 and 142, 40 pins have 20 and 202.
        // chipPackage divides the height back into that pitch, so another height changes the
        // spacing of the pins.
        add({"pin8", "eep8"}, 32, 42);
        add({"pin18"}, 32, 92);
        add({"pic14", "pin28n"}, 32, 142);
        add({"pin28w"}, 63, 142);
        add({"pin40"}, 63, 202);
        add({"progon", "verfon", "erason"}, 50, 17);
        add({"readon"}, 30, 17);
        return t;
    }();
    return table;
}

QFont sans(int pixels, bool bold = false)
{
    return platform::fonts::arial(pixels, bold);
}

// The font of `pixels` or, where the text does not fit its room at that size, the largest smaller one that holds it:
// a text is drawn a step smaller, never cut.
QFont fitting(const QString& text, const QSize& room, int pixels, bool bold)
{
    constexpr int kSmallest = 6;
    // The loop ends at the smallest size without measuring it, so 6 is the floor whatever the
    // room, and a starting size of 6 or less comes back unchanged. The "multy" banner starts at 7
    // and so has a single step down.
    for (; pixels > kSmallest; --pixels) {
        const QRect needed =
            QFontMetrics(sans(pixels, bold)).boundingRect(QRect(QPoint(0, 0), room), Qt::AlignCenter, text);
        if (needed.width() <= room.width() && needed.height() <= room.height()) {
            break;
        }
    }
    return sans(pixels, bold);
}

// The rectangle is cut to the picture before the font is chosen and the text centred, so a caption
// hanging over an edge is centred in its visible part. strip passes x from -7 to 56 for the first
// text of "funca"; 0 to 56 remains, and the text centres near 28 instead of 25. The cut works in
// picture pixels, so the painter must not be moved or rotated here; the rotated labels call
// fitting and drawText themselves.
void caption(QPainter& p, const QRect& r, const QString& text, const QColor& colour, int pixels, bool bold = true)
{
    p.setPen(colour);
    p.setFont(
        fitting(text, r.intersected(QRect(0, 0, p.device()->width(), p.device()->height())).size(), pixels, bold));
    // What lies past the picture's edge is cut off when the picture is pasted.
    platform::drawText(p, r.intersected(QRect(0, 0, p.device()->width(), p.device()->height())), Qt::AlignCenter, text);
}

// The coordinates are fixed for the 40 x 40 entry. Pressing moves the face two pixels right and
// down inside an unmoved rim and darkens it. The bright spot also shifts, from above and left of
// the face's centre to about its middle, which makes the raised face look domed and the pressed
// one flat.
void roundButton(QPainter& p, bool down)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRect(1, 1, 37, 37));
    QRadialGradient face(QPointF(down ? 21 : 17, down ? 21 : 15), 18);
    face.setColorAt(0, down ? QColor(120, 0, 0) : QColor(255, 90, 90));
    face.setColorAt(1, down ? QColor(70, 0, 0) : QColor(170, 0, 0));
    p.setBrush(face);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(down ? 6 : 4, down ? 6 : 4, 30, 30));
}

// Draws one or two triangles, each 8 pixels from base to tip, for the 15 x 27 pictures.
void arrow(QPainter& p, const QSize& s, bool upward, bool twice, bool down)
{
    p.fillRect(QRect(QPoint(0, 0), s), down ? QColor(0, 0, 120) : QColor(0, 0, 200));
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(down ? QColor(150, 150, 150) : Qt::white);
    const int tips = twice ? 2 : 1;
    for (int i = 0; i < tips; ++i) {
        // The 4 pixel shift keeps a pair centred on the picture's height. Upward, a single arrow
        // has its base at 17 and its tip at 9; a pair has bases at 21 and 13 and tips at 13 and 5.
        // Downward the same rows are mirrored: bases at 5 and 13, tips at 13 and 21. Both forms
        // therefore centre on row 13, the middle of 27.
        const int base = upward ? 17 - 8 * i + (twice ? 4 : 0) : 9 + 8 * i - (twice ? 4 : 0);
        const int tip = upward ? base - 8 : base + 8;
        const QPoint points[] = {QPoint(2, base), QPoint(12, base), QPoint(7, tip)};
        p.drawPolygon(points, 3);
    }
}

void switchPicture(QPainter& p, const QSize& s, const QString& text, bool ticked)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    p.setPen(QPen(kSilver, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 9, 9);
    if (ticked) {
        p.setPen(QPen(kRed, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 9, 3);
    }
    p.setPen(Qt::white);
    // The text starts right of the box, whose outline ends at column 10, and stops one pixel
    // before the edge. The 55 pixel "erasa" leaves it 41 pixels, the 49 pixel "rdosca" only 35,
    // and fitting shrinks the font where that is too narrow.
    const QRect room(13, 0, s.width() - 14, s.height());
    p.setFont(fitting(text, room.size(), 9, true));
    platform::drawText(p, room, Qt::AlignVCenter | Qt::AlignLeft, text);
}

// Draws a dual-row chip from the top left corner, filling just the size it is given, which may be
// smaller than the picture. `pins` must be at least 2, because the pitch is a division by half of
// it.
void chipPackage(QPainter& p, const QSize& s, int pins, const QString& label)
{
    const int perSide = pins / 2;
    const bool wide = s.width() > 40;
    const int bodyLeft = wide ? 10 : 5;
    const int bodyRight = s.width() - (wide ? 10 : 5);
    // Whole-pixel division, so what is left over stays as a gap below the last pin. A 40 pin chip
    // 202 tall gives 200 / 20 = 10 with nothing over; "pic74", 177 tall, gives 175 / 20 = 8 and
    // leaves 15 rows.
    const int pitch = (s.height() - 2) / perSide;
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(kSilver);
    for (int i = 0; i < perSide; ++i) {
        const int y = 1 + i * pitch + pitch / 2 - 2;
        p.drawRect(0, y, bodyLeft, 4);
        p.drawRect(bodyRight, y, s.width() - bodyRight, 4);
    }
    p.setBrush(QColor(30, 30, 30));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawRect(bodyLeft, 0, bodyRight - bodyLeft - 1, s.height() - 1);
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QPoint((bodyLeft + bodyRight) / 2, 4), 3, 3);
    // After the move to the body's centre and the quarter turn, x runs down the chip, so the
    // room's width is the chip's height and the label reads from top to bottom. caption cannot be
    // used here: it would cut away the negative half of this room. The restore puts the painter
    // back for callers that draw more, as "bus" does.
    p.save();
    p.translate((bodyLeft + bodyRight) / 2, s.height() / 2);
    p.rotate(90);
    p.setPen(Qt::white);
    const QRect room(-s.height() / 2, -8, s.height(), 16);
    p.setFont(fitting(label, room.size(), wide ? 11 : 8, true));
    platform::drawText(p, room, Qt::AlignCenter, label);
    p.restore();
}

void socketPicture(QPainter& p, const QSize& s, bool adapter)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(adapter ? QColor(0, 70, 120) : QColor(0, 60, 0));
    p.drawRoundedRect(QRect(2, 40, s.width() - 5, s.height() - 43), 6, 6);
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(30, 70, 41, 220);
    p.setPen(QPen(kSilver, 1));
    // Twenty rows at a pitch of 11 put the first contact at 75 and the last at 284, inside the
    // body that spans 70 to 290. A change to the count or pitch has to change the body's height
    // too.
    for (int i = 0; i < 20; ++i) {
        p.drawRect(33, 75 + 11 * i, 4, 4);
        p.drawRect(64, 75 + 11 * i, 4, 4);
    }
    p.setBrush(kSilver);
    p.drawRect(44, 4, 13, 38); // the lever, standing up
    caption(p, QRect(0, s.height() - 16, s.width(), 14), adapter ? "ADAPTER" : "ZIF", Qt::white, 10);
}

// Where a board's name goes: under the traces, or along the top edge where the page writes link names over the
// bottom edge.
enum class LabelAt { Bottom, Top };

// A board picture: green board, traces, and maroon link pads at the points the pages flood-fill.
void boardPicture(QPainter& p, const QSize& s, const QList<QPoint>& pads, const QString& label,
                  LabelAt at = LabelAt::Bottom)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    p.setBrush(kBoard);
    p.setPen(QPen(QColor(0, 140, 60), 2));
    p.drawRect(1, 1, s.width() - 3, s.height() - 3);
    p.setPen(QPen(kGold, 2));
    for (int i = 0; i < 6; ++i) {
        p.drawLine(20, 40 + 25 * i, s.width() - 20, 40 + 25 * i);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(30, 60, 60, 110);
    p.drawRect(150, 110, 80, 60);
    // Pads come after traces and chips so that they lie whole on top. The pad at (81, 61) covers
    // columns 75 to 87 and rows 56 to 66, where it crosses both the first chip's corner and the
    // trace at row 65. Antialiasing is off here, so the maroon is one flat colour right up to the
    // ring.
    for (const QPoint& pad : pads) {
        // A black ring keeps each pad a surface of its own.
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(kMaroon);
        p.drawRect(pad.x() - 6, pad.y() - 5, 12, 10);
    }
    // The bottom label starts at row 182 of 200, clear of the last trace at 165 and the chips
    // ending at 170. The top label takes rows 4 to 19, the same rows as pads placed at y = 9, so
    // it suits a board without such pads.
    caption(p, QRect(0, at == LabelAt::Top ? 4 : s.height() - 18, s.width(), 16), label, Qt::white, 11);
}

void textBanner(QPainter& p, const QSize& s, const QString& text, const QColor& colour, int pixels)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    caption(p, QRect(QPoint(0, 0), s), text, colour, pixels);
}

// Texts and centres pair up by index, so `centres` needs at least as many entries as `texts`. Each
// text gets a slot 64 pixels wide; the callers' centres lie 65 apart, so neighbouring slots do not
// overlap.
void strip(QPainter& p, const QSize& s, const QStringList& texts, const QList<int>& centres)
{
    p.fillRect(QRect(QPoint(0, 0), s), Qt::black);
    for (int i = 0; i < texts.size(); ++i) {
        caption(p, QRect(centres[i] - 32, 0, 64, s.height()), texts[i], Qt::white, 9);
    }
}

// The branches are tried from top to bottom and some match on part of a name, so their order
// matters when a name is added. The exact name "title", for example, is taken before the test for
// names that end in it.
void draw(QPainter& p, const QString& name, const QSize& s)
{
    const QRect all(QPoint(0, 0), s);
    if (name == "binder") {
        p.fillRect(all, QColor(0, 0, 110));
        p.setBrush(kSilver);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        // The rings run from row 20 in steps of 36 and stop below the height: at 452 the last one
        // is at 416, as the next would fall on 452 itself.
        for (int y = 20; y < s.height(); y += 36) {
            p.drawEllipse(QPoint(27, y), 9, 9);
        }
    } else if (name == "title") {
        textBanner(p, s, "KIVO PIC TOOLS", QColor(255, 200, 0), 18);
    } else if (name == "tab" || name == "tabna") {
        p.fillRect(all, Qt::black);
        // The turned-up corner: the lower-left half turns back, the rest forward.
        const QPoint fold[] = {QPoint(9, 0), QPoint(48, 0), QPoint(48, 39)};
        p.setBrush(QColor(230, 230, 210));
        p.setPen(QPen(QColor(150, 150, 130), 1));
        p.drawPolygon(fold, 3);
        const QPoint under[] = {QPoint(9, 0), QPoint(48, 39), QPoint(9, 39)};
        p.setBrush(QColor(160, 160, 140));
        p.drawPolygon(under, 3);
        // Both names share the turned corner; just "tab" gets the red arrow pointing left.
        if (name == "tab") {
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(5, 39, 13, 39);
            p.drawLine(5, 39, 8, 36);
            p.drawLine(5, 39, 8, 42);
        }
    } else if (name == "programmer") {
        textBanner(p, s, "PIC PROGRAMMER", QColor(0, 200, 255), 20);
    } else if (name == "bus") {
        p.fillRect(all, Qt::black);
        chipPackage(p, QSize(63, 202), 40, QString());
        p.setPen(QPen(kGold, 3));
        for (int i = 0; i < 8; ++i) {
            p.drawLine(63, 20 + 22 * i, s.width() - 4, 20 + 22 * i);
        }
        caption(p, QRect(70, s.height() - 20, s.width() - 70, 18), "BUS", Qt::white, 12);
    } else if (name == "index") {
        textBanner(p, s, "INDEX", Qt::yellow, 14);
    } else if (name == "buttup" || name == "buttdn") {
        p.fillRect(all, Qt::black);
        roundButton(p, name == "buttdn");
    } else if (name.endsWith("title") && s.height() <= 16) {
        // "btitle" and "stitle" end the same way, but at 27 and 26 pixels they fail the height
        // test and go on to their own banners further down.
        static const QHash<QString, QString> texts{{"pgtitle", "Programmer"},
                                                   {"sstitle", "Spec Sheet"},
                                                   {"bttitle", "Boot"},
                                                   {"sytitle", "System"},
                                                   {"nrtitle", "Normal"}};
        p.fillRect(all, Qt::black);
        p.setPen(Qt::white);
        p.setFont(fitting(texts.value(name), s, 12, true));
        platform::drawText(p, all, Qt::AlignVCenter | Qt::AlignLeft, texts.value(name));
    } else if (name == "socket" || name == "extsock") {
        socketPicture(p, s, name == "extsock");
    } else if (name == "sktup") {
        p.fillRect(all, Qt::black);
        p.setBrush(kSilver);
        // With no outline the two overlapping bars merge into one L-shaped lever.
        p.setPen(Qt::NoPen);
        p.drawRect(8, 0, 13, 30);
        p.drawRect(8, 24, 90, 8);
    } else if (name == "pic") {
        textBanner(p, s, "PIC", QColor(255, 80, 80), 20);
    } else if (name.contains("arr") || name.contains("far")) {
        // The name carries the options: a leading u points up, "far" draws the pair, and a
        // trailing "dn" is the pressed look. So "ufardn" is a pressed double arrow upward. "far"
        // needs its own test above because "ufarup" does not contain "arr".
        arrow(p, s, name.startsWith('u'), name.contains("far"), name.endsWith("dn"));
    } else if (name == "btpcbu" || name == "btpcbd") {
        p.fillRect(all, Qt::black);
        p.setBrush(name == "btpcbd" ? QColor(0, 60, 20) : kBoard);
        p.setPen(QPen(QColor(0, 200, 80), 1));
        p.drawRect(1, 1, 17, 17);
        p.setPen(QPen(kGold, 1));
        p.drawLine(4, 7, 15, 7);
        p.drawLine(4, 12, 15, 12);
    } else if (name == "pcbhed") {
        textBanner(p, s, "PCB", QColor(0, 220, 90), 10);
    } else if (name == "funca") {
        strip(p, s, {"PROGRAM", "VERIFY", "ERASE", "SAVE"}, {25, 90, 155, 220});
    } else if (name == "funcb") {
        strip(p, s, {"READ", "LOAD", "CHIP", "CANCEL"}, {14, 79, 144, 209});
    } else if (name == "progon" || name == "verfon" || name == "erason" || name == "readon") {
        // A lit lamp over its caption: yellow on red.
        static const QHash<QString, QString> texts{
            {"progon", "PROGRAM"}, {"verfon", "VERIFY"}, {"erason", "ERASE"}, {"readon", "READ"}};
        p.fillRect(all, kRed);
        caption(p, all, texts.value(name), Qt::yellow, 9);
    } else if (name == "vmed" || name == "vhi" || name == "vlow") {
        p.fillRect(all, Qt::black);
        const QColor lit = name == "vmed" ? QColor(0, 255, 0) : name == "vhi" ? kRed : QColor(255, 200, 0);
        p.setPen(QPen(lit, 1));
        p.setBrush(lit.darker(200));
        p.drawRect(0, 0, s.width() - 1, s.height() - 1);
        caption(p, all, name == "vmed" ? "V" : name == "vhi" ? "HI" : "LO", Qt::white, 9);
    } else if (name == "erasa" || name == "erasb") {
        switchPicture(p, s, "ERASED", name == "erasb");
    } else if (name == "multa" || name == "multb") {
        switchPicture(p, s, "MULTYV", name == "multb");
    } else if (name == "fusea" || name == "fuseb") {
        switchPicture(p, s, "FUSE ONLY", name == "fuseb");
    } else if (name == "rdosca" || name == "rdoscb") {
        switchPicture(p, s, "OSCAL", name == "rdoscb");
    } else if (name == "bar") {
        p.fillRect(all, Qt::black);
        // No brush is set, and a new painter has none, so just the frame is drawn and the inside
        // stays black.
        p.setPen(QPen(kSilver, 1));
        p.drawRect(1, 1, s.width() - 3, s.height() - 3);
    } else if (name == "help") {
        p.fillRect(all, Qt::black);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 0, 200));
        p.setPen(QPen(Qt::white, 2));
        p.drawEllipse(QRect(3, 3, 30, 30));
        caption(p, QRect(3, 3, 30, 30), "?", Qt::white, 20);
    } else if (name == "eepup" || name == "eepdn") {
        p.fillRect(all, QColor(0, 0, 120));
        p.setBrush(kSilver);
        p.setPen(Qt::NoPen);
        const bool up = name == "eepup";
        p.drawRect(QRect(3, up ? 4 : 40, 9, 29));
        // The caption stands on the dark track beside the slider, where white reads.
        const QRect free(0, up ? 34 : 0, 15, up ? s.height() - 34 : 40);
        const QString text = up ? "ROM" : "EEPROM";
        // The painter is moved to (7, 36) and turned a quarter left, so a point x of this room
        // lands on picture row 36 - x. For "eepup" the free rows are 34 to 72, giving a start of
        // 36 - 72 = -36 and a length of 39; for "eepdn" they are 0 to 39, giving -3 and 40. The
        // text reads from bottom to top.
        const QRect room(36 - free.bottom(), -6, free.height(), 12);
        p.setFont(fitting(text, room.size(), 8, true));
        p.save();
        p.translate(7, 36);
        p.rotate(-90);
        p.setPen(Qt::white);
        platform::drawText(p, room, Qt::AlignCenter, text);
        p.restore();
    } else if (name == "btitle") {
        textBanner(p, s, "BOOT CHIP", QColor(255, 200, 0), 18);
    } else if (name == "stitle") {
        textBanner(p, s, "SYSTEM LOAD", QColor(255, 200, 0), 18);
    } else if (name == "pcbtit") {
        textBanner(p, s, "BOARD LAYOUT", QColor(255, 200, 0), 18);
    } else if (name == "boot") {
        p.fillRect(all, Qt::black);
        p.setPen(QPen(kSilver, 1));
        p.setBrush(QColor(40, 40, 40));
        p.drawRoundedRect(QRect(4, 20, 60, 60), 5, 5);
        p.setPen(QPen(kGold, 2));
        p.drawLine(64, 40, 158, 40);
        p.drawLine(64, 60, 158, 60);
        caption(p, QRect(4, 20, 60, 60), "PC", Qt::white, 14);
        caption(p, QRect(70, 64, 90, 16), "RTS  DTR", Qt::white, 10);
    } else if (name == "picff") {
        p.fillRect(all, Qt::black);
        // The chip covers a 32 pixel strip at the left; the rest of the 91 x 91 picture stays
        // black.
        chipPackage(p, QSize(32, 92), 18, "16F84");
    } else if (name == "btprog") {
        textBanner(p, s, "PROGRAM", Qt::white, 11);
    } else if (name == "btpcb") {
        boardPicture(p, s, {QPoint(117, 9), QPoint(165, 9), QPoint(81, 61)}, "BOOT LINKS");
    } else if (name == "sypcb") {
        boardPicture(p, s, {QPoint(140, 9)}, "SYSTEM LINKS");
    } else if (name == "nrpcb") {
        boardPicture(p, s, {}, "NORMAL LINKS", LabelAt::Top);
    } else if (name == "pic74") {
        p.fillRect(all, Qt::black);
        chipPackage(p, QSize(63, 177), 40, "16C74");
    } else if (name == "pic45") {
        p.fillRect(all, Qt::black);
        p.setPen(QPen(kSilver, 1));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(20, 20, 95, 95);
        caption(p, QRect(20, 20, 95, 95), "PLCC 44", Qt::white, 12);
    } else if (name == "pcbexit") {
        textBanner(p, s, "EXIT", Qt::white, 10);
    } else if (name == "multy") {
        textBanner(p, s, "MULTI", Qt::yellow, 7);
    } else if (name == "pin8") {
        chipPackage(p, s, 8, "PIC");
    } else if (name == "eep8") {
        chipPackage(p, s, 8, "EEP");
    } else if (name == "pin18") {
        chipPackage(p, s, 18, "PIC 18");
    } else if (name == "pic14") {
        chipPackage(p, s, 28, "14000");
    } else if (name == "pin28n" || name == "pin28w") {
        chipPackage(p, s, 28, "PIC 28");
    } else if (name == "pin40") {
        chipPackage(p, s, 40, "PIC 40");
    }
}

} // namespace

QSize burnerPictureSize(const QString& name)
{
    // An unknown name yields a default QSize, which is -1 x -1 and not valid; burnerPicture relies
    // on that to tell it apart.
    return sizes().value(name);
}

QImage burnerPicture(const QString& name)
{
    const QSize size = burnerPictureSize(name);
    if (!size.isValid()) {
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill is what makes the parts no branch paints
    // black.
    image.fill(Qt::black);
    QPainter painter(&image);
    draw(painter, name, size);
    return image;
}

QImage fuseIconPicture(const QString& fileName)
{
    static const QHash<QString, QPair<QString, QColor>> icons{
        {"code.bmp", {"CP", QColor(200, 0, 0)}},      {"osc.bmp", {"OSC", QColor(0, 120, 200)}},
        {"wdte.bmp", {"WDT", QColor(0, 150, 0)}},     {"pwrte.bmp", {"PWR", QColor(180, 120, 0)}},
        {"boden.bmp", {"BOD", QColor(120, 0, 160)}},  {"mpeen.bmp", {"MPE", QColor(0, 130, 130)}},
        {"mclre.bmp", {"MCLR", QColor(160, 60, 60)}}, {"lvp.bmp", {"LVP", QColor(60, 60, 180)}},
        {"cpd.bmp", {"CPD", QColor(200, 80, 0)}},
    };
    // The match is on the exact file name, including case and without a folder. Anything else gets
    // the grey icon with a question mark, so the result is a drawn picture for unknown names too.
    const auto found = icons.value(fileName, {"?", QColor(90, 90, 90)});
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(found.second);
    p.drawRoundedRect(QRect(1, 1, 29, 29), 5, 5);
    // Texts of four letters start at 8 pixels, shorter ones at 10: "MCLR" gets 8, "WDT" gets 10.
    caption(p, QRect(0, 0, 32, 32), found.first, Qt::white, found.first.size() > 3 ? 8 : 10);
    return image;
}

} // namespace kivoburner
