/*
 * Shows one device record as a form and carries edits between its widgets and the device editor's
 * fields, which hold the real data. refresh() copies fields to widgets and fromBoxes() copies
 * widgets to fields; m_refreshing keeps the first from setting off the second. Each button stores
 * the boxes, runs its editor or screen command, then reloads the form. Clicks on fuse boxes and
 * icon markers arrive through eventFilter(), and refresh() also decides whether the panel is
 * visible.
 */
#include "SpecSheetView.h"

#include "platform/qt/Fonts.h"

#include "BurnerArt.h"
#include "BurnerDialogs.h"

#include "programmer/core/ProgrammerScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kivoburner {
namespace {

// A y position below the 452 pixel high panel, where check boxes and markers without a fuse bit
// are kept.
constexpr int kParked = 500;

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A page strip: a picture drawn in code, its mouse releases handed on.
class Strip final : public QWidget {
public:
    Strip(QWidget* parent, const QString& name, QRect geometry) : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(geometry);
    }
    std::function<void(QPoint)> onRelease;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // The object name picks the artwork: "Bind" gets the binder, any other name gets the tab
        // with the help picture near its foot.
        if (objectName() == "Bind") {
            p.drawImage(0, 0, burnerPicture("binder"));
        } else {
            p.drawImage(0, 0, burnerPicture("tab"));
            p.drawImage(13, 415, burnerPicture("help"));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Left unset for the binder strip, whose releases then do nothing.
        if (onRelease) {
            onRelease(event->position().toPoint());
        }
    }
};

QLabel* label(QWidget* parent, const QString& text, QPoint at, const char* colour = "#00FF00", int points = 8)
{
    auto* l = new QLabel(text, parent);
    l->move(at);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt;").arg(colour).arg(points));
    // Measured after the style sheet, which sets the font size.
    l->adjustSize();
    return l;
}

// Both patterns also match empty text, so a box can be cleared and its field then becomes an empty
// string.
QLineEdit* edit(QWidget* parent, const QString& name, QRect geometry, int length, bool digits)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    e->setMaxLength(length);
    // Number boxes refuse anything but digits in place; name boxes show capitals.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(digits ? QStringLiteral("[0-9]*") : QStringLiteral("[^a-z]*")), e));
    if (!digits) {
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            const int cursor = e->cursorPosition();
            // setText() moves the cursor to the end, hence the saved position. It emits
            // textChanged but not textEdited, so this handler does not call itself.
            e->setText(text.toUpper());
            e->setCursorPosition(cursor);
        });
    }
    return e;
}

QComboBox* list(QWidget* parent, const QString& name, QRect geometry, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->addItems(items);
    // Adding items selects the first one; -1 leaves the list blank until refresh() sets the real
    // choice.
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

SpecSheetView::SpecSheetView(QWidget* parent, ProgrammerScreen& screen, IconDialog& iconDialog)
    : QWidget(parent), m_screen(screen), m_iconDialog(iconDialog)
{
    setObjectName(QStringLiteral("SpecPanel"));
    setGeometry(0, 0, 634, 452);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::green);
    setPalette(black);
    build();
    // Without this the panel would appear together with its parent; from here on refresh()
    // controls it.
    hide();
}

// Gives the spot just under a fuse box, where its "1 On" check goes. Bits 15 to 8 form the upper
// row and 7 to 0 the lower, highest bit on the left: bit 15 is at (66, 192), bit 8 at (528, 192)
// and bit 5 at (198, 254). build() works back from the same point to place the fuse boxes, so a
// change here moves all of them together.
QPoint SpecSheetView::bitPlace(int bit) const
{
    return bit >= 8 ? QPoint(66 + 66 * (15 - bit), 192) : QPoint(66 + 66 * (7 - bit), 254);
}

void SpecSheetView::build()
{
    auto* bind = new Strip(this, QStringLiteral("Bind"), QRect(0, 0, 55, 452));
    Q_UNUSED(bind);
    auto* pages = new Strip(this, QStringLiteral("Pages"), QRect(585, 0, 49, 452));
    pages->onRelease = [this](QPoint at) {
        // The point is relative to the strip, not the window: a release at window x 600 arrives as
        // x 15.
        m_screen.editorCorner(at.x(), at.y());
        afterCommand();
    };
    m_pages = pages;
    for (const auto& [text, at] : std::initializer_list<std::pair<const char*, QPoint>>{{"CHIP", {66, 8}},
                                                                                        {"PROGRAM", {66, 72}},
                                                                                        {"FUSES", {66, 136}},
                                                                                        {"OSCILLATOR", {66, 282}},
                                                                                        {"CODE PROTECT", {66, 370}}}) {
        label(this, text, at, "#00FFFF", 10);
    }
    for (const auto& [text, at] :
         std::initializer_list<std::pair<const char*, QPoint>>{{"Name", {66, 24}},
                                                               {"Programming Mode", {174, 24}},
                                                               {"ROM Size", {308, 24}},
                                                               {"EEPROM Size", {370, 24}},
                                                               {"Pins", {448, 24}},
                                                               {"Package", {502, 24}},
                                                               {"Program Cycles", {66, 88}},
                                                               {"Additional Cycles", {156, 88}},
                                                               {"Vpp", {296, 88}},
                                                               {"Cal Word", {402, 88}},
                                                               {"CP Warn", {466, 88}},
                                                               {"Ext Adpt", {532, 88}}}) {
        label(this, text, at);
    }
    label(this, "CP  0  1 = Code Protect        P0  PE = Parity Bits        FOSC  0 1 2  = Oscillator", {130, 138},
          "#00FFFF");
    label(this, "<Fosc2:Fosc1:Fosc0>", {66, 300}, "#FFFF00");
    label(this, "<CP1:CP0>", {66, 388}, "#FFFF00");

    // Gets no items here, because refresh() refills it from the device table.
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("ChipCB"));
    m_name->setGeometry(64, 40, 97, 22);
    // For these fixed lists the position, not the text, is what goes into the editor's fields, so
    // reordering or inserting an item changes what a stored number means.
    m_mode =
        list(this, "ProgCB", {174, 40, 121, 22}, {"PIC PROM", "PIC EEPROM", "SERIAL EEPROM", "SERIAL 12 bit", "16C5X"});
    m_rom = edit(this, "RomEd", {308, 40, 49, 22}, 4, true);
    m_eeprom = edit(this, "EepEd", {370, 40, 65, 22}, 3, true);
    m_pins = list(this, "PinsCB", {448, 40, 41, 22}, {"8", "18", "28", "40"});
    m_package = list(this, "PackCB", {502, 40, 80, 22}, {"NARROW", "WIDE"});
    m_cycles = edit(this, "PrCycEd", {66, 104, 41, 22}, 2, true);
    m_extra = edit(this, "AddCycEd", {156, 104, 41, 22}, 2, true);
    m_factor = list(this, "ExtraCB", {204, 104, 73, 22}, {"EXTRA", "TIMES"});
    m_vpp = list(this, "VppCB", {296, 104, 65, 22}, {"None", "1", "2", "3"});
    m_calibration = new QCheckBox(this);
    m_calibration->setObjectName(QStringLiteral("CalWdCB"));
    m_calibration->move(418, 104);
    m_cpWarning = new QCheckBox(this);
    m_cpWarning->setObjectName(QStringLiteral("CPWarnCB"));
    m_cpWarning->move(484, 106);
    m_adapter = new QCheckBox(this);
    m_adapter->setObjectName(QStringLiteral("ExtAdCB"));
    m_adapter->move(548, 106);
    // Counting down creates the boxes from left to right, top row first, which is also Qt's
    // default tab order. The array is still indexed by bit number.
    for (int bit = 15; bit >= 0; --bit) {
        // For bit 5 the check goes at y 254, the box at 230 and the caption at 214, so each column
        // stacks without overlap.
        const QPoint place = bitPlace(bit) - QPoint(0, 24);
        label(this, QStringLiteral("bit %1").arg(bit), place - QPoint(0, 16));
        QLineEdit* box = edit(this, QStringLiteral("F%1Ed").arg(bit), QRect(place, QSize(60, 22)), 6, false);
        // Lets eventFilter() tell which fuse was clicked without searching the array.
        box->setProperty("bit", bit);
        box->installEventFilter(this);
        m_fuses[static_cast<std::size_t>(bit)] = box;
    }
    const char* settings[] = {"000", "001", "010", "011", "100", "101", "110", "111"};
    // The index is the value of the three bits in the caption: v = 5 is "101", stored in m_osc[5]
    // and placed at x 396.
    for (int v = 0; v < 8; ++v) {
        label(this, settings[v], {66 + 66 * v, 320}, "#FFFF00");
        m_osc[static_cast<std::size_t>(v)] =
            edit(this, QStringLiteral("Osc%1").arg(settings[v]), {66 + 66 * v, 336, 50, 24}, 5, false);
    }
    const char* cpSettings[] = {"00", "01", "10", "11"};
    const int cpX[] = {66, 122, 178, 234};
    for (int v = 0; v < 4; ++v) {
        label(this, cpSettings[v], {cpX[v], 408}, "#FFFF00");
        m_cp[static_cast<std::size_t>(v)] =
            edit(this, QStringLiteral("CP%1").arg(cpSettings[v]), {cpX[v], 424, 33, 24}, 3, false);
    }
    // A slot is not tied to a bit. The eight checks and eight markers are made once, and refresh()
    // moves each to the bit its slot names at that time.
    for (int slot = 0; slot < 8; ++slot) {
        auto* on = new QCheckBox(QStringLiteral("1 On"), this);
        on->setObjectName(QStringLiteral("Enable%1CB").arg(slot + 1));
        on->setGeometry(0, kParked, 46, 21);
        on->setStyleSheet(QStringLiteral("color: #00FF00;"));
        on->setFont(platform::fonts::msSansSerif(platform::fonts::pixelsForPoints(8)));
        m_onBoxes[static_cast<std::size_t>(slot)] = on;
        // clicked fires for the user only, so setChecked() in refresh() does not mark the record
        // as changed.
        connect(on, &QCheckBox::clicked, this, [this, slot](bool checked) {
            m_screen.editor().fields.bitTests[static_cast<std::size_t>(slot)].onWhenOne = checked;
            m_screen.editor().markChanged();
        });
        auto* marker = new QLabel(this);
        marker->setObjectName(QStringLiteral("IconImage%1").arg(slot + 1));
        marker->setGeometry(0, kParked, 10, 10);
        marker->setStyleSheet(QStringLiteral("background: #FF00FF;"));
        marker->installEventFilter(this);
        m_markers[static_cast<std::size_t>(slot)] = marker;
    }
    // Typed text is stored before the command runs, so the command sees what is on screen; the
    // reload afterwards shows whatever the command altered.
    auto button = [this](const char* name, const QString& text, QPoint at, auto action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(QRect(at, QSize(70, 25)));
        connect(b, &QPushButton::clicked, this, [this, action] {
            fromBoxes();
            action();
            afterCommand();
        });
        return b;
    };
    DeviceEditor& editor = m_screen.editor();
    m_new = button("NewButt", "&New", {344, 392}, [&editor] { editor.NewButtProc(); });
    button("EnterButt", "&Enter", {429, 392}, [&editor] { editor.EnterButtClick(); });
    button("DelButt", "&Delete", {511, 392}, [&editor] { editor.DelButtClick(); });
    button("IconButt", "&ICON", {344, 424}, [&editor] { editor.IconButtClick(); });
    button("BitButt", "&On = 1", {429, 424}, [&editor] { editor.BitButtClick(); });
    // Leaving goes through the screen, which owns the current page; the refresh that follows hides
    // the panel if the page has changed.
    button("ExitButt", "E&xit", {512, 424}, [this] { m_screen.editorExit(); });

    // activated is sent for user choices only, so refresh() can set these lists freely. Mode, pins
    // and package go through editor methods, while factor and Vpp are plain fields and so need
    // markChanged() here.
    for (QComboBox* box : {m_mode, m_pins, m_package, m_factor, m_vpp}) {
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            DeviceEditor& e = m_screen.editor();
            if (box == m_mode) {
                e.chooseMode(index);
            } else if (box == m_pins) {
                e.choosePins(index);
            } else if (box == m_package) {
                e.choosePackage(index);
            } else {
                (box == m_factor ? e.fields.factor : e.fields.vpp) = index;
                e.markChanged();
            }
            refresh();
        });
    }
    connect(m_name, &QComboBox::activated, this, [this](int index) {
        m_screen.editor().chooseName(index);
        refresh();
    });
    connect(m_name, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // refresh() also changes the edit text, so its own writes are filtered out. A typed name
        // is stored in capitals and cut to 8 characters: "ab12cd34e" becomes "AB12CD34".
        if (!m_refreshing && m_screen.editor().newNameMode()) {
            m_screen.editor().fields.name = text.toUpper().left(8).toStdString();
        }
    });
    // The guard matters for markChanged() too: without it, just loading a record into the boxes
    // would flag it as edited. The form is not refreshed here, since rewriting a box would throw
    // the cursor to its end while the user types.
    auto marks = [this] {
        if (!m_refreshing) {
            fromBoxes();
            m_screen.editor().markChanged();
        }
    };
    for (QLineEdit* box : {m_rom, m_eeprom, m_cycles, m_extra}) {
        connect(box, &QLineEdit::textChanged, this, marks);
    }
    for (QLineEdit* box : m_fuses) {
        connect(box, &QLineEdit::textChanged, this, marks);
    }
    connect(m_calibration, &QCheckBox::clicked, this, marks);
    connect(m_cpWarning, &QCheckBox::clicked, this, marks);
    // Oscillator, code protect and adapter edits are stored without a markChanged() call, unlike
    // the boxes above.
    for (QLineEdit* box : m_osc) {
        connect(box, &QLineEdit::textChanged, this, [this] { fromBoxes(); });
    }
    for (QLineEdit* box : m_cp) {
        connect(box, &QLineEdit::textChanged, this, [this] { fromBoxes(); });
    }
    connect(m_adapter, &QCheckBox::clicked, this, [this] { fromBoxes(); });
}

// The boxes into the editor's fields (lists and checks are written as they change).
void SpecSheetView::fromBoxes()
{
    // During refresh() the widgets are a mix of old and new values. Setting the first oscillator
    // box fires its handler while the other seven still show the previous record, and copying them
    // back would overwrite fields not yet displayed.
    if (m_refreshing) {
        return;
    }
    EditorFields& f = m_screen.editor().fields;
    // Outside new-name mode the list only selects a record, so its text must not replace the name
    // field.
    if (m_screen.editor().newNameMode()) {
        f.name = m_name->currentText().toUpper().left(8).toStdString();
    }
    // Numbers stay as text here, with no conversion or range check.
    f.rom = m_rom->text().toStdString();
    f.eeprom = m_eeprom->text().toStdString();
    f.cycles = m_cycles->text().toStdString();
    f.extraCycles = m_extra->text().toStdString();
    f.calibration = m_calibration->isChecked();
    f.cpWarning = m_cpWarning->isChecked();
    f.adapter = m_adapter->isChecked();
    for (int bit = 0; bit < 16; ++bit) {
        f.fuses[static_cast<std::size_t>(bit)] = m_fuses[static_cast<std::size_t>(bit)]->text().toStdString();
    }
    for (std::size_t v = 0; v < 8; ++v) {
        f.osc[v] = m_osc[v]->text().toStdString();
    }
    for (std::size_t v = 0; v < 4; ++v) {
        f.cp[v] = m_cp[v]->text().toStdString();
    }
}

void SpecSheetView::afterCommand()
{
    refresh();
    // The panel may just have been hidden, so the window it covered is asked to repaint as well.
    if (auto* top = window()) {
        top->update();
    }
}

// Rebuilds the whole form from the editor's fields and modes. It changes no field, so it can be
// called after any command, but box text not yet stored by fromBoxes() is lost.
void SpecSheetView::refresh()
{
    const DeviceEditor& e = m_screen.editor();
    const EditorFields& f = e.fields;
    // Set before the first widget changes, because clear() and setText() below send change signals
    // at once.
    m_refreshing = true;
    m_name->clear();
    for (const std::string& name : m_screen.table().names()) {
        m_name->addItem(q(name));
    }
    m_name->setEditable(e.newNameMode());
    m_name->setCurrentIndex(e.shownRecord());
    // A fixed name is made editable only so that text outside the list can be shown; the enable
    // rule below then locks it. The text is written after the index is set, since choosing an
    // index replaces it.
    if (e.newNameMode() || e.nameFixed()) {
        m_name->setEditable(true);
        m_name->setEditText(q(f.name));
    }
    m_name->setEnabled(e.newNameMode() || (!e.picking() && !e.nameFixed()));
    m_mode->setCurrentIndex(f.mode);
    m_pins->setCurrentIndex(f.pins);
    m_package->setCurrentIndex(f.package);
    m_factor->setCurrentIndex(f.factor);
    m_vpp->setCurrentIndex(f.vpp);
    m_rom->setText(q(f.rom));
    m_eeprom->setText(q(f.eeprom));
    m_cycles->setText(q(f.cycles));
    m_extra->setText(q(f.extraCycles));
    m_calibration->setChecked(f.calibration);
    m_cpWarning->setChecked(f.cpWarning);
    m_adapter->setChecked(f.adapter);
    for (int bit = 0; bit < 16; ++bit) {
        m_fuses[static_cast<std::size_t>(bit)]->setText(q(f.fuses[static_cast<std::size_t>(bit)]));
        // Fuse boxes stay enabled while picking, unlike the other fields, because clicking one is
        // how a bit is picked.
        m_fuses[static_cast<std::size_t>(bit)]->setEnabled(!e.newNameMode());
    }
    for (std::size_t v = 0; v < 8; ++v) {
        m_osc[v]->setText(q(f.osc[v]));
    }
    for (std::size_t v = 0; v < 4; ++v) {
        m_cp[v]->setText(q(f.cp[v]));
    }
    // The other fields are locked while a new name is typed or a fuse is being picked.
    const bool fieldsUsable = !e.newNameMode() && !e.picking();
    for (QWidget* w : std::initializer_list<QWidget*>{m_mode, m_rom, m_eeprom, m_pins, m_package, m_cycles, m_extra,
                                                      m_factor, m_vpp, m_calibration}) {
        w->setEnabled(fieldsUsable);
    }
    for (std::size_t slot = 0; slot < 8; ++slot) {
        // A negative bit means the slot is unused.
        const auto& test = f.bitTests[slot];
        // A parked box is out of sight and out of the way of the others.
        m_onBoxes[slot]->move(test.bit >= 0 ? bitPlace(test.bit) : QPoint(0, kParked));
        m_onBoxes[slot]->setVisible(test.bit >= 0);
        m_onBoxes[slot]->setChecked(test.onWhenOne);
        m_onBoxes[slot]->setEnabled(fieldsUsable);
        const auto& icon = f.icons[slot];
        // The marker stands 49 pixels to the right, clear of the 46 pixel wide check, so one bit
        // can carry both. For bit 3 the check is at (330, 254) and the marker at (379, 258).
        m_markers[slot]->move(icon.bit >= 0 ? bitPlace(icon.bit) + QPoint(49, 4) : QPoint(0, kParked));
        m_markers[slot]->setVisible(icon.bit >= 0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_osc[0], m_osc[1], m_osc[2], m_osc[3], m_osc[4], m_osc[5],
                                                      m_osc[6], m_osc[7], m_cp[0], m_cp[1], m_cp[2], m_cp[3]}) {
        w->setEnabled(fieldsUsable);
    }
    m_new->setStyleSheet(e.newNameMode() ? QStringLiteral("color: red;") : QString());
    // The cursor shows which kind of pick is awaited; icon picking wins if both modes are on.
    setCursor(e.iconPickMode() ? Qt::PointingHandCursor : e.bitPickMode() ? Qt::CrossCursor : Qt::ArrowCursor);
    setVisible(m_screen.currentPage() == ProgrammerScreen::EditorPage);
    // Every path must reach this line: if the flag stayed set, fromBoxes() would ignore all later
    // edits.
    m_refreshing = false;
}

bool SpecSheetView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Only the fuse boxes carry this property, so for a marker the value is invalid and the
        // slot search below takes over.
        const QVariant bit = watched->property("bit");
        if (bit.isValid() && m_screen.editor().picking()) {
            // Text typed so far is saved first, because the refresh() after the pick rewrites
            // every box.
            fromBoxes();
            m_screen.editor().fuseClicked(bit.toInt(), m_screen.startFolder());
            refresh();
            // Consuming the press keeps it from also placing the text cursor in the box.
            return true;
        }
        for (std::size_t slot = 0; slot < 8; ++slot) {
            // Outside picking, a marker opens the icon file of its own slot; during a pick the
            // press gets default handling.
            if (watched == m_markers[slot] && !m_screen.editor().picking()) {
                m_iconDialog.showIcon(m_screen.editor().fields.icons[slot].file);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kivoburner
