/*
 * Finds texts that do not fit where a window shows them. For standard widgets the caption's box
 * and the place of its lines are worked out again from the style and the font metrics; texts drawn
 * through the platform's drawText reach one shared log through an observer. textFitFaults drops
 * the window's own entries from that log, paints the window to fill it afresh, checks the widgets
 * and their siblings, then empties the log and checks what it held. The log fills only once
 * DrawnTextLog::start has installed the observer, and a drawing is reported by one check at most,
 * since checking takes it out.
 */
#include "TextFit.h"

#include "platform/qt/StringGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace platform::testing {

namespace {

// A widget's caption: the box the widget gives it and the place its lines take, both in the widget's pixels.
struct Caption {
    QString text;
    QRect box;
    // May reach outside the box; the part that does is what checkFits reports.
    QRect extent;
};

QString nameOf(const QWidget& widget)
{
    const QString name = widget.objectName();
    return name.isEmpty() ? QString("a %1").arg(widget.metaObject()->className()) : name;
}

QString sizeText(QSize size)
{
    return QString("%1 x %2").arg(size.width()).arg(size.height());
}

// The lines of a text drawn with these flags, placed in the box as they would be drawn.
Caption placed(const QWidget& widget, const QString& text, const QRect& box, int flags)
{
    const QFontMetrics metrics(widget.font());
    // The text is laid out in the box with its alignment, and the result is not cut to the box.
    // Centred text 120 wide in a box 100 wide sticks out by about 10 on either side.
    const QRect needed = metrics.boundingRect(box, flags, text);
    return Caption{text, box, needed};
}

std::optional<Caption> labelCaption(const QLabel& label)
{
    // Rich text is laid out as a document, which plain font metrics cannot measure, so such labels
    // are left out. With AutoText the same guess decides that Qt makes itself.
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()))) {
        return std::nullopt;
    }
    QRect box = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.indent() > 0) {
        box.adjust(label.indent(), 0, 0, 0);
    }
    int flags = static_cast<int>(label.alignment());
    if (label.wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    // A label treats "&" as a mnemonic mark only when it has a buddy. With one, "&Name" is
    // measured as "Name"; without one, the ampersand is drawn and takes room.
    flags |= label.buddy() ? Qt::TextShowMnemonic : 0;
    return placed(label, label.text(), box, flags);
}

// Asks the style for the contents rectangle with an option filled from the button's state. The
// caption shares that rectangle with the icon, so the icon's width and a gap of 4 come off the
// left: with a 16 pixel icon the box starts 20 further right.
QRect pushButtonBox(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    option.features = button.isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    QRect box = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    if (!button.icon().isNull()) {
        box.adjust(button.iconSize().width() + 4, 0, 0, 0);
    }
    return box;
}

// Serves radio and check buttons alike: the sub-element passed in makes the style leave out the
// right indicator.
QRect indicatorButtonBox(const QAbstractButton& button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect box = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull()) {
        box.adjust(button.iconSize().width() + 4, 0, 0, 0);
    }
    return box;
}

std::optional<QRect> toolButtonBox(const QToolButton& button)
{
    const bool withIcon = !button.icon().isNull();
    // The text is not shown in this case, so there is nothing to measure. Without an icon the
    // button shows its text even in the icon-only style, and is checked.
    if (withIcon && button.toolButtonStyle() == Qt::ToolButtonIconOnly) {
        return std::nullopt;
    }
    QStyleOptionToolButton option;
    option.initFrom(&button);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    QRect box = button.rect().adjusted(frame, frame, -frame, -frame);
    if (withIcon && button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        box.adjust(button.iconSize().width() + 4, 0, 0, 0);
    }
    if (withIcon && button.toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        box.adjust(0, button.iconSize().height() + 3, 0, 0);
    }
    return box;
}

std::optional<Caption> buttonCaption(const QAbstractButton& button)
{
    if (button.text().isEmpty()) {
        return std::nullopt;
    }
    std::optional<QRect> box;
    // The alignment decides on which side an overlong caption sticks out: push and tool buttons
    // centre theirs, while radio and check buttons below start at the left.
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        box = pushButtonBox(*push);
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        box = toolButtonBox(*tool);
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        box = indicatorButtonBox(button, QStyle::SE_RadioButtonContents);
        flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    } else if (qobject_cast<const QCheckBox*>(&button)) {
        box = indicatorButtonBox(button, QStyle::SE_CheckBoxContents);
        flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    }
    // A button that paints itself draws its caption through the platform's drawText.
    if (!box) {
        return std::nullopt;
    }
    return placed(button, button.text(), *box, flags);
}

std::optional<Caption> lineEditCaption(const QLineEdit& edit)
{
    // displayText is what the edit shows, so a password is measured by its mask characters. The
    // placeholder counts only while the edit is empty.
    const QString shown = edit.displayText().isEmpty() ? edit.placeholderText() : edit.displayText();
    if (shown.isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    QRect box = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    // The edit keeps two pixels either side of its text and one above and below.
    box = box.marginsRemoved(margins).adjusted(2, 1, -2, -1);
    // An edit would scroll a text longer than itself; measured on a single line, such a text
    // counts as too wide here.
    const int flags = static_cast<int>(edit.alignment()) | Qt::TextSingleLine;
    return placed(edit, shown, box, flags);
}

// A widget for which this returns nothing is left out of both the fit check and the list of
// captions that checkSiblings compares.
std::optional<Caption> captionOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelCaption(*label);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return buttonCaption(*button);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return lineEditCaption(*edit);
    }
    return std::nullopt;
}

// Compares edges, not sizes, so a text that is small enough but shifted is found too: a room from
// x 0 to 99 and lines from 10 to 109 are both 100 wide, yet the text is reported. Edges that
// coincide fit. One text can give two faults, one for each direction.
void checkFits(std::vector<TextFault>& faults, const QString& where, const QString& text, const QRect& room,
               const QRect& extent)
{
    if (extent.left() < room.left() || extent.right() > room.right()) {
        faults.push_back({TextFault::Kind::TooWide, where, text,
                          QString("needs %1, has %2").arg(sizeText(extent.size()), sizeText(room.size()))});
    }
    if (extent.top() < room.top() || extent.bottom() > room.bottom()) {
        faults.push_back({TextFault::Kind::TooTall, where, text,
                          QString("needs %1, has %2").arg(sizeText(extent.size()), sizeText(room.size()))});
    }
}

void checkGroupBox(std::vector<TextFault>& faults, const QGroupBox& group)
{
    if (group.title().isEmpty()) {
        return;
    }
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group.isCheckable()) {
        // The style makes room for the indicator beside the title only when the check box is among
        // the sub-controls.
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    }
    const QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    const QRect needed =
        QFontMetrics(group.font()).boundingRect(label, Qt::AlignCenter | Qt::TextShowMnemonic, group.title());
    // The room is the whole group box, while the label's rectangle and the measured title together
    // are what must lie inside it.
    checkFits(faults, nameOf(group), group.title(), group.rect(), label.united(needed));
}

void checkTabBar(std::vector<TextFault>& faults, const QTabBar& bar)
{
    const QFontMetrics metrics(bar.font());
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i)) {
            continue;
        }
        QString text = bar.tabText(i);
        // The mnemonic mark takes no room on the tab.
        text.remove(QLatin1Char('&'));
        // The style's space covers both sides of the caption. A text 40 wide with a space of 24
        // and a 16 pixel icon needs 40 + 24 + 16 + 4 = 84, so a tab of 80 is a fault.
        int needed = metrics.horizontalAdvance(text) + space;
        if (!bar.tabIcon(i).isNull()) {
            needed += bar.iconSize().width() + 4;
        }
        const QRect tab = bar.tabRect(i);
        if (tab.width() < needed) {
            // A bar that elides shortens the caption with dots instead of cutting it off, which is
            // told apart in the kind of fault.
            faults.push_back({bar.elideMode() == Qt::ElideNone ? TextFault::Kind::TooWide : TextFault::Kind::Elided,
                              nameOf(bar), text, QString("needs %1 wide, has %2").arg(needed).arg(tab.width())});
        } else if (tab.right() > bar.width() - 1) {
            // The tab is wide enough for its text but lies partly outside the bar. Its right edge
            // is inclusive, so the last column of pixels inside is width() - 1.
            faults.push_back({TextFault::Kind::TooWide, nameOf(bar), text, "runs past the tab bar"});
        }
    }
}

// A table's cells and its column heads: each text within its column, the delegate's margins kept, and within its
// row's height. A long table reports its first few faults and how many more there are.
void checkTable(std::vector<TextFault>& faults, const QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model) {
        return;
    }
    // The item delegate keeps this margin on either side of a cell's text.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const bool grid = qobject_cast<const StringGrid*>(&table) != nullptr;
    constexpr int kShown = 10;
    int found = 0;
    const auto report = [&](TextFault fault) {
        // Counting goes on past the limit so that the closing entry can tell the rest: 13 faults
        // give ten entries and "and 3 more".
        if (++found <= kShown) {
            faults.push_back(std::move(fault));
        }
    };
    const auto check = [&](const QString& where, const QVariant& display, const QVariant& font, int width, int height,
                           int margins) {
        const QString text = display.toString();
        if (text.isEmpty()) {
            return;
        }
        // A font the model gives for the cell wins over the table's own.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table.font());
        // The margins are the sum of both sides: a text 95 wide with margins of 6 does not fit a
        // column of 100.
        if (metrics.horizontalAdvance(text) + margins > width) {
            report({table.textElideMode() == Qt::ElideNone ? TextFault::Kind::TooWide : TextFault::Kind::Elided, where,
                    text, QString("needs %1 wide, column is %2").arg(metrics.horizontalAdvance(text)).arg(width)});
        }
        if (metrics.height() > height) {
            report({TextFault::Kind::TooTall, where, text,
                    QString("needs %1 high, row is %2").arg(metrics.height()).arg(height)});
        }
    };
    const QHeaderView* header = table.horizontalHeader();
    // A string grid counts its header as row 0, as its windows do.
    const int firstRow = grid ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = table.columnWidth(column);
        // A column of width 0 shows nothing, so it is treated like a hidden one.
        if (table.isColumnHidden(column) || width == 0) {
            continue;
        }
        if (header->isVisibleTo(&table)) {
            // A column head keeps the style's header margins instead.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, width, header->height());
            // What the style leaves around the label is handed on as the margins: a column of 100
            // with a label of 92 gives 8.
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            check(QString("%1 cell %2,0").arg(nameOf(table)).arg(column),
                  model->headerData(column, Qt::Horizontal, Qt::DisplayRole),
                  model->headerData(column, Qt::Horizontal, Qt::FontRole), width, header->height(),
                  width - label.width());
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            if (table.isRowHidden(row)) {
                continue;
            }
            const QModelIndex index = model->index(row, column);
            // The model's rows do not include the header, hence the offset in the name: column 2
            // of the model's first row is "cell 2,1" in a string grid and "cell 2,0" in another
            // table.
            check(QString("%1 cell %2,%3").arg(nameOf(table)).arg(column).arg(row + firstRow),
                  index.data(Qt::DisplayRole), index.data(Qt::FontRole), width, table.rowHeight(row), 2 * margin);
        }
    }
    if (found > kShown) {
        faults.push_back({TextFault::Kind::TooWide, nameOf(table), QString(),
                          QString("and %1 more cells that do not fit").arg(found - kShown)});
    }
}

// A sibling that hides what lies under it where it stands; bare containers and labels let their parent show.
bool covers(const QWidget& widget)
{
    if (qobject_cast<const QLabel*>(&widget)) {
        return false;
    }
    // The meta object is compared exactly, so a plain QWidget counts as a bare container unless it
    // fills its background, while a class with a Q_OBJECT of its own counts as covering.
    return widget.metaObject() != &QWidget::staticMetaObject || widget.autoFillBackground();
}

// A caption that fitted or not, kept with its widget for the comparison with its siblings.
struct Shown {
    const QWidget* widget;
    Caption caption;
    QRect inParent; // where the caption's lines lie in the parent's pixels
};

// Looks for two kinds of clash: captions whose lines run into each other, and captions under a
// widget stacked above them. Both use the place of the lines rather than the widgets' rectangles,
// so widgets that overlap only in their empty parts give no fault.
void checkSiblings(std::vector<TextFault>& faults, const std::vector<Shown>& shown)
{
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& a = shown[i];
        // Starting after i meets each pair once, so a clash of two captions is reported once,
        // under the earlier one.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& b = shown[j];
            // inParent rectangles can be compared only when both are in the same parent's pixels.
            if (a.widget->parentWidget() == b.widget->parentWidget() && a.inParent.intersects(b.inParent)) {
                faults.push_back({TextFault::Kind::Overlaps, nameOf(*a.widget), a.caption.text,
                                  QString("runs into %1 \"%2\"").arg(nameOf(*b.widget), b.caption.text)});
            }
        }
        // Not null, because the widgets listed are descendants of the checked window.
        const QWidget* parent = a.widget->parentWidget();
        const QObjectList& siblings = parent->children();
        const qsizetype own = siblings.indexOf(const_cast<QWidget*>(a.widget));
        // Children are stacked in list order, so only those after the widget can hide it.
        for (qsizetype k = own + 1; k < siblings.size(); ++k) {
            const auto* above = qobject_cast<const QWidget*>(siblings[k]);
            if (above && !above->isWindow() && above->isVisibleTo(parent) && covers(*above) &&
                above->geometry().intersects(a.inParent)) {
                faults.push_back({TextFault::Kind::Overlaps, nameOf(*a.widget), a.caption.text,
                                  QString("is covered by %1").arg(nameOf(*above))});
            }
        }
    }
}

// The one store shared by the observer and the checks, created on first use and handed out by
// reference so that callers can change it.
std::vector<DrawnText>& log()
{
    static std::vector<DrawnText> texts;
    return texts;
}

// A long animation writes the same texts over and over: a text drawn again at the same place replaces the old.
void note(const DrawnText& drawn)
{
    std::vector<DrawnText>& texts = log();
    for (DrawnText& old : texts) {
        // Only the corner of the extent is compared, not its size, so a left-aligned count going
        // from "9" to "10" replaces its old entry.
        if (old.surface == drawn.surface && old.room == drawn.room && old.extent.topLeft() == drawn.extent.topLeft()) {
            old = drawn;
            return;
        }
    }
    constexpr std::size_t kKept = 4000;
    // The oldest entry gives way, so a test that draws much and never checks keeps at most 4000
    // texts.
    if (texts.size() == kKept) {
        texts.erase(texts.begin());
    }
    texts.push_back(drawn);
}

// Finds the widget by address alone, without following the recorded surface. A widget is both a
// QObject and a QPaintDevice, and the cast picks the paint device's address, which can differ from
// the widget's own. Null means a picture or a widget outside this window.
const QWidget* widgetDrawnOn(const DrawnText& drawn, const QWidget& window)
{
    if (drawn.surface == static_cast<const QPaintDevice*>(&window)) {
        return &window;
    }
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (drawn.surface == static_cast<const QPaintDevice*>(widget)) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

QString describe(const TextFault& fault)
{
    // Indexed by the value of TextFault::Kind, so the order must match that enum, from TooWide at
    // 0 to Overlaps at 3.
    static const char* const kinds[] = {"wider than its box", "taller than its box", "elided", "overlaps"};
    // All four arguments go into one arg call, so a "%1" inside a shown text is not taken for a
    // placeholder. A result reads: okButton "Cancel": wider than its box (needs 60 x 15, has 50 x
    // 20).
    return QString("%1 \"%2\": %3 (%4)")
        .arg(fault.where, fault.text, kinds[static_cast<int>(fault.kind)], fault.detail);
}

void DrawnTextLog::start()
{
    setTextObserver(note);
}

void DrawnTextLog::clear()
{
    log().clear();
}

std::vector<DrawnText> DrawnTextLog::take()
{
    // Leaves an empty log behind, so the next check sees only later drawings.
    return std::exchange(log(), {});
}

std::vector<TextFault> textFitFaults(const QWidget& window)
{
    // What the window's widgets draw themselves is drawn afresh now, so only what they show now is checked.
    std::erase_if(log(), [&](const DrawnText& drawn) { return widgetDrawnOn(drawn, window) != nullptr; });
    QWidget& painted = const_cast<QWidget&>(window);
    // Rendering runs the paint events of the window and its children, which refills the log; the
    // picture itself is dropped. The cast is needed because grab is not const.
    painted.grab();

    std::vector<TextFault> faults;
    std::vector<Shown> shown;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Asks whether the widget would show if the window did, so a window not yet on screen can
        // be checked. Dialogs and other windows of their own are left out.
        if (!widget->isVisibleTo(&window) || widget->isWindow()) {
            continue;
        }
        // Group boxes, tab bars and tables are checked on their own terms and not added to shown,
        // so their texts are not compared with siblings, though the widgets can still cover
        // another's caption.
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            checkGroupBox(faults, *group);
        } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
            checkTabBar(faults, *bar);
        } else if (const auto* table = qobject_cast<const QTableView*>(widget)) {
            checkTable(faults, *table);
        } else if (const std::optional<Caption> caption = captionOf(*widget)) {
            checkFits(faults, nameOf(*widget), caption->text, caption->box, caption->extent);
            // Moves the lines from the widget's pixels to its parent's: lines at (5, 3) in a
            // widget at (100, 40) lie at (105, 43).
            shown.push_back({widget, *caption, caption->extent.translated(widget->pos())});
        }
    }
    checkSiblings(faults, shown);
    // Holds what the grab just drew and also earlier drawings on other surfaces, such as pictures,
    // which are named "a drawn text".
    for (const DrawnText& drawn : DrawnTextLog::take()) {
        const QWidget* widget = widgetDrawnOn(drawn, window);
        checkFits(faults, widget ? nameOf(*widget) : QString("a drawn text"), drawn.text, drawn.room, drawn.extent);
    }
    return faults;
}

void expectTextFits(const QWidget& window)
{
    for (const TextFault& fault : textFitFaults(window)) {
        // Does not end the test, so one run shows all the faults.
        ADD_FAILURE() << nameOf(window).toStdString() << ": " << describe(fault).toStdString();
    }
}

std::vector<TextFault> drawnTextFaults()
{
    std::vector<TextFault> faults;
    // Takes the whole log, including what widgets drew, so a later textFitFaults no longer sees
    // these entries.
    for (const DrawnText& drawn : DrawnTextLog::take()) {
        checkFits(faults, "a drawn text", drawn.text, drawn.room, drawn.extent);
    }
    return faults;
}

void expectDrawnTextsFit()
{
    for (const TextFault& fault : drawnTextFaults()) {
        ADD_FAILURE() << describe(fault).toStdString();
    }
}

} // namespace platform::testing
