/*
 * Builds the main window's controls by hand and keeps them in step with one Assembler object,
 * which holds the project and its rules. A click, a key or a scroll normally runs through act(),
 * which calls the assembler, puts its old state back if the call throws, and then calls refresh().
 * refresh() copies captions, colours, texts, tables and selection from the assembler into the
 * widgets, so handlers rarely touch widgets themselves. Text typed into the comment and address
 * boxes goes straight to the assembler without a refresh. Dialogs are reached through hooks that
 * the constructor gives to the assembler.
 */
#include "AssemblerWindow.h"

#include "EditDialog.h"
#include "EntryDialog.h"
#include "GridModels.h"
#include "HexBoxValidator.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace kivoasm {
namespace {

// Shared by all windows of the program and kept until replaced. While it is empty, printing opens
// the real print dialog.
AssemblerWindow::PrintDialogHook g_printDialogHook;

QColor qtColour(Colour colour)
{
    switch (colour) {
    case Colour::Red:
        return Qt::red;
    case Colour::Blue:
        return Qt::blue;
    case Colour::Green:
        return QColor(0, 128, 0);
    case Colour::Maroon:
        return QColor(128, 0, 0);
    case Colour::Black:
        break;
    }
    return Qt::black;
}

// Sets both roles because labels draw with WindowText and buttons with ButtonText, so callers need
// not know which kind of widget they have. No colour group is named, so disabled widgets change
// too.
void setTextColour(QWidget* widget, Colour colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, qtColour(colour));
    p.setColor(QPalette::ButtonText, qtColour(colour));
    widget->setPalette(p);
}

// setText() moves the cursor to the end and drops the selection and undo history. Skipping equal
// text lets refresh() run while the user is in the middle of a box.
void setTextIfChanged(QLineEdit* edit, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (edit->text() != value) {
        edit->setText(value);
    }
}

} // namespace

// The order matters: widgets, models and hooks come first, then FormCreate() fills the assembler's
// state, and only then can refresh() show it, since it touches every control made before.
AssemblerWindow::AssemblerWindow()
{
    setObjectName("AssemForm");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::setFixedClientSize(this, 636, 461);
    // Set before the children exist, so they take over the font. The fixed pixel size suits the
    // geometries below, which are given in pixels as well.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    platform::centreOnScreen(this);

    m_codeModel = new CodeGridModel(m_asm.workspace(), this);
    m_codeGrid = new QTableView(this);
    m_codeGrid->setObjectName("CodeGrid");
    // Two pixels for the frame and 15 for each row: nine rows give 137, which is also the height
    // of the scroll bar beside the grid.
    m_codeGrid->setGeometry(0, 0, 617, 2 + kShownCodeRows * 15);
    m_codeGrid->setModel(m_codeModel);
    m_codeGrid->horizontalHeader()->hide();
    m_codeGrid->verticalHeader()->hide();
    // The rows keep their 15 pixels whatever the font would ask for, so that nine rows show and the
    // current row (the ninth after scrolling) is in view.
    m_codeGrid->verticalHeader()->setMinimumSectionSize(15);
    m_codeGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_codeGrid->verticalHeader()->setDefaultSectionSize(15);
    m_codeGrid->setShowGrid(false);
    m_codeGrid->setTextElideMode(Qt::ElideNone);
    // The grid's own bars stay off because GridScroll moves it, through the assembler's top row.
    m_codeGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_codeGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_codeGrid->setEnabled(false);
    // The grid cannot be clicked, yet its text is to read as plainly as an enabled grid's.
    QPalette gridPalette = m_codeGrid->palette();
    gridPalette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    gridPalette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0, 0, 128));
    gridPalette.setColor(QPalette::Disabled, QPalette::HighlightedText, Qt::white);
    m_codeGrid->setPalette(gridPalette);
    m_codeGrid->setFont(platform::fonts::courierNew(11));
    // Wider than the classic 31, 29, 70, 41, 128, 334 where our font and the unresolved form need it.
    const int widths[] = {36, 84, 76, 48, 128, 244};
    // The six widths add up to 616 and so fit the 617-pixel grid, which has no horizontal bar. A
    // further column would need an entry in the array.
    for (int c = 0; c < CodeColumns; ++c) {
        m_codeGrid->setColumnWidth(c, widths[c]);
    }
    m_gridScroll = new QScrollBar(Qt::Vertical, this);
    m_gridScroll->setObjectName("GridScroll");
    m_gridScroll->setGeometry(618, 0, 17, 137);
    // The bar's value is the number of the top row, so its maximum is the last row that may stand
    // at the top and not the last row of code.
    m_gridScroll->setRange(0, kLastTopRow);
    m_gridScroll->setPageStep(8);
    m_gridScroll->setSingleStep(2);
    // refresh() sets the bar's value too, which emits this same signal. Without the flag that
    // would start another command, and with it another refresh, from inside the first.
    connect(m_gridScroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_refreshing) {
            act([&] { m_asm.GridScrollScroll(value); });
        }
    });

    buildButtonRows();
    buildConstructionRow();
    buildTables();
    buildKeypad();

    // The dialog pointers are read when the hook is called, not now, so the dialogs may be set
    // after construction. Without a dialog the hook returns nullopt, the same as no entry.
    m_asm.setEntryDialogHook([this](const EntryFields& fields) -> std::optional<EntryFields> {
        if (m_entryDialog == nullptr) {
            return std::nullopt;
        }
        return m_entryDialog->run(fields);
    });
    m_asm.setFindDialogHook([this]() -> std::optional<std::string> {
        return m_editDialog == nullptr ? std::nullopt : m_editDialog->askFindText();
    });
    // The accept function is passed on to the dialog, so a refused name can be corrected there
    // while the dialog is still open.
    m_asm.setRenameDialogHook(
        [this](const std::function<bool(const std::string&)>& accept) -> std::optional<std::string> {
            return m_editDialog == nullptr ? std::nullopt : m_editDialog->askNewLabelName(accept);
        });
    m_timer1.setOnTick([this] {
        // Makes the timer fire once. It is switched off before the command runs, because a message
        // shown meanwhile could let it tick again.
        m_timer1.setEnabled(false);
        act([this] { m_asm.Timer1Timer(); });
        unsetCursor();
    });
    m_asm.FormCreate();
    // The wait cursor stays until the timer's tick has done the rest of the start-up and calls
    // unsetCursor().
    setCursor(Qt::WaitCursor);
    m_timer1.setEnabled(true);
    refresh();
}

// Members are destroyed before the QObject base deletes the children. Left to that order, the
// views would still be there after m_asm had gone.
AssemblerWindow::~AssemblerWindow()
{
    // The views ask their models (which read the assembler's tables) as they go, so they go before the assembler.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Wraps a command so that it either completes or leaves m_asm untouched. The whole assembler is
// copied beforehand; anything an action changes outside m_asm is not rolled back. Exceptions not
// derived from std::exception pass through.
void AssemblerWindow::act(const std::function<void()>& action)
{
    // A command that fails part way leaves the project as it was before it, and says so; the program goes on.
    const Assembler before = m_asm;
    try {
        action();
    } catch (const std::exception& error) {
        // Assigns into the existing object instead of replacing it, so lambdas and models that
        // refer to m_asm stay valid.
        m_asm = before;
        platform::showMessage(std::string("The command failed and changed nothing: ") + error.what(),
                              platform::MessageType::Error);
    }
    // Runs after success and failure alike: a failed action must not leave the widgets showing
    // half of its changes.
    refresh();
}

// Creates either a SpeedButton or a plain push button and runs its action through act(), so no
// button needs its own error handling or refresh. The window owns the button as its parent.
QAbstractButton* AssemblerWindow::addButton(const QString& name, const QString& caption, QRect geometry,
                                            const std::function<void()>& action, bool speed)
{
    QAbstractButton* button = nullptr;
    if (speed) {
        button = new platform::SpeedButton(this, name, geometry, caption);
    } else {
        button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(geometry);
        // Keeps the focus in the text box the user was typing in when a button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
    }
    // The action is captured by value, because the parameter usually refers to a temporary that is
    // gone by the time of a click.
    connect(button, &QAbstractButton::clicked, this, [this, action] { act(action); });
    return button;
}

QLabel* AssemblerWindow::addCaption(const QString& name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

void AssemblerWindow::buildButtonRows()
{
    // The table gives both the captions and the places on screen; nullptr leaves a gap that other
    // buttons fill below.
    const char* rows[5][8] = {
        {"addwf", "addlw", "andlw", "andwf", "bcf", "bsf", "btfsc", "btfss"},
        {"call", "clrwdt", "clrf", "clrw", "comf", "decf", "decfsz", "goto"},
        {"incf", "incfsz", "iorlw", "iorwf", "movf", "movlw", "movwf", "nop"},
        {"rlf", "rrf", "retfie", "retlw", "return", "sleep", "sublw", "subwf"},
        {"swapf", "xorlw", "xorwf", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 8; ++c) {
            const char* mnemonic = rows[r][c];
            if (mnemonic == nullptr) {
                continue;
            }
            int code = 0;
            // Finds the instruction's code by its mnemonic, so the layout above can be rearranged
            // freely. If several forms shared a mnemonic, the last would win, and a name not in
            // the list would leave 0.
            for (const InstructionForm& form : kInstructionForms) {
                if (mnemonicOf(form) == mnemonic) {
                    code = form.code;
                }
            }
            const QString name = std::string(mnemonic) == "goto" ? "gotoo" : mnemonic;
            // Cells are 54 by 21 pixels: bsf, in row 0 and column 5, starts at x = 2 + 270 = 272
            // and y = 139.
            addButton(name, QString(mnemonic).toUpper(), QRect(2 + 54 * c, 139 + 21 * r, 53, 20),
                      [this, code] { m_asm.instructionClick(code); });
        }
    }
    // These buttons use the free places of the fifth row, where y = 139 + 4 * 21 = 223. They go
    // into m_captions because refresh() recolours them.
    m_captions[Caption::ToF] =
        addButton("tofilebut", "To   F", QRect(2 + 54 * 3, 223, 53, 20), [this] { m_asm.tofilebutClick(); });
    m_captions[Caption::ToW] =
        addButton("towregbut", "To   W", QRect(2 + 54 * 4, 223, 53, 20), [this] { m_asm.towregbutClick(); });
    m_captions[Caption::Find] =
        addButton("FindBut", "Find", QRect(2 + 54 * 7, 223, 53, 20), [this] { m_asm.FindButClick(); });

    const int x = 438;
    auto* ok = addButton("okBut", "OK", QRect(x, 181, 48, 41), [this] { m_asm.okButClick(); });
    // The cast holds because addButton() makes a QPushButton unless speed is asked for. Qt lets
    // Enter press a default button only in dialogs, so here keyPressEvent() does that.
    static_cast<QPushButton*>(ok)->setDefault(true);
    m_captions[Caption::Ok] = ok;
    addButton("ClearBut", "Clear", QRect(x, 139, 48, 20), [this] { m_asm.ClearButClick(); });
    addButton("NewBut", "New", QRect(x, 160, 48, 20), [this] { m_asm.NewButClick(); });
    addButton("org", "ORG", QRect(x, 223, 48, 20), [this] { m_asm.orgClick(); });
    addButton("open", "Open", QRect(x + 49, 139, 48, 20), [this] { m_asm.openClick(); });
    addButton("save", "Save", QRect(x + 49, 160, 48, 20), [this] { m_asm.saveClick(); });
    // Calls the window rather than the assembler, because printing needs a QPrinter and a painter.
    addButton("PrintButt", "Print", QRect(x + 49, 181, 48, 20), [this] { PrintButtClick(); });
    addButton("BitBtn2", "Help", QRect(x + 49, 202, 48, 20), [] { platform::HelpSystem::instance().showContents(); });
    addButton("BitBtn1", "Del Org", QRect(x + 49, 223, 48, 20), [this] { m_asm.BitBtn1Click(); });
    m_captions[Caption::Edit] = addButton("EdBut", "Edit", QRect(x + 98, 181, 48, 20), [this] { m_asm.EdButClick(); });
    addButton("CutBut", "Cut", QRect(x + 98, 202, 48, 20), [this] { m_asm.CutButClick(); });
    addButton("PasteBut", "Paste", QRect(x + 98, 223, 48, 20), [this] { m_asm.PasteButClick(); });
    addButton("DelBut", "Delete", QRect(x + 147, 181, 48, 20), [this] { m_asm.DelButClick(); });
    addButton("CopyBut", "Copy", QRect(x + 147, 202, 48, 20), [this] { m_asm.CopyButClick(); });
    m_captions[Caption::Insert] =
        addButton("InsBut", "Insert", QRect(x + 147, 223, 48, 20), [this] { m_asm.InsButClick(); });

    // Builds both address boxes alike: the validator puts each character to the assembler's
    // Edit1KeyPress(), for Edit2 as well.
    auto makeBox = [this](const QString& name, QRect geometry) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->setMaxLength(4);
        box->setValidator(new HexBoxValidator([this](char key) { return m_asm.Edit1KeyPress(key); }, box));
        // textEdited comes only from the user's edits, so the setText() for capitals does not call
        // this handler again.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            if (text != text.toUpper()) {
                box->setText(text.toUpper());
            }
            // Both texts are passed at each edit, which keeps the assembler's copy current.
            // Otherwise the next refresh() would put the old text back over what was typed.
            m_asm.setAddressBoxes(m_edit1->text().toStdString(), m_edit2->text().toStdString());
        });
        return box;
    };
    m_edit1 = makeBox("Edit1", QRect(x + 98, 150, 44, 20));
    addCaption("Label1", "To", QRect(x + 144, 152, 14, 16));
    m_edit2 = makeBox("Edit2", QRect(x + 158, 150, 38, 20));
}

void AssemblerWindow::buildConstructionRow()
{
    // Wide enough for each panel's longest text at our font: the bit pattern, a ten-letter label, a
    // register with its bit or a quoted literal.
    addCaption("Label2", "Code Construction", QRect(2, 246, 130, 14));
    addCaption("Label6", "ADDRESS", QRect(134, 246, 56, 14));
    addCaption("Label7", "CODE", QRect(192, 246, 44, 14));
    m_captions[Caption::Label] = addCaption("LabelLab", "LABEL", QRect(238, 246, 80, 14));
    m_captions[Caption::Command] = addCaption("CommandLab", "COMMAND", QRect(320, 246, 62, 14));
    m_captions[Caption::Operand] = addCaption("OpLabel", "OPERAND", QRect(384, 246, 148, 14));
    addCaption("DestLab", "DEST", QRect(536, 246, 40, 14));
    const std::pair<const char*, QRect> panels[] = {
        {"ConstructPan", QRect(2, 261, 130, 18)},    {"AddressPan", QRect(134, 261, 56, 18)},
        {"CodePan", QRect(192, 261, 44, 18)},        {"LabelPan", QRect(238, 261, 80, 18)},
        {"CommandPan", QRect(320, 261, 62, 18)},     {"OperandPan", QRect(384, 261, 148, 18)},
        {"DestinationPan", QRect(536, 261, 40, 18)},
    };
    // The panels are stored by name and refresh() looks them up by the same names, so a name has
    // to be changed in both places.
    for (const auto& [name, geometry] : panels) {
        m_panels[name] = new platform::Panel(this, name, geometry);
    }
    // The bit pattern's groups line up with the bits only in a fixed-pitch font.
    m_panels["ConstructPan"]->setFont(platform::fonts::courierNew(11));
    m_comment = new QLineEdit(this);
    m_comment->setObjectName("ComEdit");
    m_comment->setGeometry(2, 282, 380, 18);
    m_comment->setFrame(false);
    // Borderless, but on white so that the user sees where the comment goes.
    m_comment->setAutoFillBackground(true);
    m_comment->setMaxLength(59);
    // Stores the comment at each edit without act(), so typing does not copy and redraw
    // everything, and the next refresh() finds the text unchanged.
    connect(m_comment, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_asm.setComment(text.toStdString()); });
    m_expect = addCaption("Expectlabel", {}, QRect(386, 282, 248, 18));
    // This line stays red: it is not in m_captions, so refresh() changes its text but not its
    // colour.
    setTextColour(m_expect, Colour::Red);
}

// Sets up one of the three label tables. They differ only in model, place, widths and the TableId
// that tells the click handler which command to run.
QTableView* AssemblerWindow::addTable(const QString& name, LabelTableModel* model, QRect geometry, TableId table,
                                      const std::vector<int>& widths)
{
    auto* view = new QTableView(this);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->setModel(model);
    // The heading row stays in sight as the header; its own row in the grid is hidden.
    view->horizontalHeader()->setFixedHeight(14);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Hiding leaves the row numbers as they are, so a clicked index still gives the assembler's
    // own row without any shift.
    view->setRowHidden(0, true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(14);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(14);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTextElideMode(Qt::ElideNone);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        view->setColumnWidth(static_cast<int>(c), widths[c]);
    }
    // A table click is taken when the mouse button is released.
    connect(view, &QTableView::clicked, this, [this, table](const QModelIndex& index) {
        act([&] {
            // The cell must be selected first, since the mouse-up commands take no arguments and
            // have to find it in the assembler.
            m_asm.selectCell(table, index.row(), index.column());
            switch (table) {
            case TableId::Jump:
                m_asm.JumpGridMouseUp();
                break;
            case TableId::Ram:
                m_asm.RamGridMouseUp();
                break;
            default:
                m_asm.ConstantGridMouseUp();
                break;
            }
        });
    });
    return view;
}

void AssemblerWindow::buildTables()
{
    // Each model reads its table in the assembler's workspace directly, so a change there needs
    // only the model's refresh() to show.
    m_jumpModel = new LabelTableModel(m_asm.workspace().jump, this);
    m_ramModel = new LabelTableModel(m_asm.workspace().ram, this);
    m_constantModel = new LabelTableModel(m_asm.workspace().constants, this);
    m_captions[Caption::JumpTable] = addCaption("JumpLab", "JUMP TABLE", QRect(2, 304, 80, 14));
    m_captions[Caption::RamList] = addCaption("ramlistlab", "RAM LIST", QRect(166, 304, 60, 14));
    m_captions[Caption::Constants] = addCaption("ConstantsLab", "CONSTANTS", QRect(334, 304, 90, 14));
    m_captions[Caption::EdJump] = addButton(
        "EdJumpBut", "E", QRect(146, 302, 16, 16), [this] { m_asm.edButtonClick(TableId::Jump); }, true);
    // Go by the caption here: rlsSB carries the O and is coloured as RamOpen, while rloSB carries
    // the S and is coloured as RamSave.
    m_captions[Caption::RamOpen] = addButton(
        "rlsSB", "O", QRect(260, 302, 16, 16), [this] { m_asm.rlsSBClick(); }, true);
    m_captions[Caption::RamSave] = addButton(
        "rloSB", "S", QRect(278, 302, 16, 16), [this] { m_asm.rloSBClick(); }, true);
    m_captions[Caption::EdRam] = addButton(
        "EdRamBut", "E", QRect(296, 302, 16, 16), [this] { m_asm.edButtonClick(TableId::Ram); }, true);
    m_captions[Caption::ConOpen] = addButton(
        "clSB", "O", QRect(428, 302, 16, 16), [this] { m_asm.clSBClick(); }, true);
    m_captions[Caption::ConSave] = addButton(
        "coSB", "S", QRect(446, 302, 16, 16), [this] { m_asm.coSBClick(); }, true);
    m_captions[Caption::EdCon] = addButton(
        "EdConBut", "E", QRect(464, 302, 16, 16), [this] { m_asm.edButtonClick(TableId::Constants); }, true);
    // The widths leave at least 17 pixels free at the right, where a vertical scroll bar can
    // appear. Only the RAM table has a third, narrow column, which holds a single letter.
    addTable("JumpGrid", m_jumpModel, QRect(2, 320, 162, 139), TableId::Jump, {41, 104});
    addTable("RamGrid", m_ramModel, QRect(166, 320, 164, 139), TableId::Ram, {40, 88, 14});
    addTable("ConstantGrid", m_constantModel, QRect(332, 320, 162, 139), TableId::Constants, {40, 105});
}

void AssemblerWindow::buildKeypad()
{
    m_calc = new QLineEdit(this);
    m_calc->setObjectName("CalcEdit");
    m_calc->setGeometry(500, 304, 108, 20);
    m_calc->setMaxLength(8);
    m_calc->setEnabled(false);
    // The window sees the box's keys first, so the assembler decides what each character does to
    // the text.
    m_calc->installEventFilter(this);
    m_convButton = addButton(
        "ConvSB", "=", QRect(612, 304, 22, 20), [this] { m_asm.ConvSBClick(); }, true);
    // A click toggles the button by itself, but the refresh() that follows sets it from
    // calculatorOn(), so the assembler has the last word.
    m_convButton->setCheckable(true);
    // Four keys to a row: key 10 gets the name SBA and, in column 2 and row 2, the place x = 500 +
    // 68 = 568, y = 328 + 52 = 380.
    for (int key = 0; key < 16; ++key) {
        const QString digit = QString::number(key, 16).toUpper();
        m_keys[key] = addButton(
            "SB" + digit, digit, QRect(500 + 34 * (key % 4), 328 + 26 * (key / 4), 32, 24),
            [this, key] { m_asm.keypadClick(key); }, true);
    }
    const char* names[] = {"decbut", "binbut", "hexbut", "ascbut"};
    const char* captions[] = {"D", "B", "H", "A"};
    // The index is cast to RadixButton both here and in refresh(), so the names must stay in the
    // order of that enum.
    for (int i = 0; i < 4; ++i) {
        m_radix[i] = addButton(
            names[i], captions[i], QRect(500 + 34 * i, 434, 32, 24),
            [this, i] { m_asm.radixClick(static_cast<RadixButton>(i)); }, true);
    }
}

bool AssemblerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, and characters above 127 become '\0' and go on to
        // the box as usual.
        const char key = text.isEmpty() || text.at(0).unicode() > 127 ? '\0' : static_cast<char>(text.at(0).unicode());
        if (watched == m_calc && key == '\r') {
            act([this] { m_asm.okButClick(); }); // OK is the window's default button
            return true;
        } else if (watched == m_calc && key != '\0') {
            act([&] { m_asm.CalcEditKeyPress(key); });
            // Returning true keeps the box from inserting the character itself; the new text has
            // already arrived through act() and its refresh.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the assembler's whole visible state into the widgets. It reads only from m_asm and may be
// called at any time after construction, at the price of redoing everything.
void AssemblerWindow::refresh()
{
    // Tells the scroll bar's handler that the coming setValue() is not the user's doing.
    m_refreshing = true;
    setWindowTitle(QString::fromStdString(m_asm.windowCaption()));
    for (const auto& [caption, widget] : m_captions) {
        setTextColour(widget, m_asm.colour(caption));
    }
    for (int key = 0; key < 16; ++key) {
        setTextColour(m_keys[key], m_asm.keyColour(key));
    }
    for (int i = 0; i < 4; ++i) {
        setTextColour(m_radix[i], m_asm.radixColour(static_cast<RadixButton>(i)));
    }
    const Panels& p = m_asm.panels();
    const std::pair<const char*, const std::string*> texts[] = {
        {"ConstructPan", &p.construct},
        {"AddressPan", &p.address},
        {"CodePan", &p.code},
        {"LabelPan", &p.label},
        {"CommandPan", &p.command},
        {"OperandPan", &p.operand},
        {"DestinationPan", &p.destination},
    };
    for (const auto& [name, text] : texts) {
        m_panels[name]->setText(QString::fromStdString(*text));
    }
    m_expect->setText(QString::fromStdString(p.expect));
    setTextIfChanged(m_comment, p.comment);
    setTextIfChanged(m_calc, p.calc);
    setTextIfChanged(m_edit1, p.edit1);
    setTextIfChanged(m_edit2, p.edit2);
    m_convButton->setChecked(m_asm.calculatorOn());
    // The box must be enabled before it is given the focus, because a disabled widget cannot take
    // it. The focus then lets the user type a value right after choosing a radix.
    m_calc->setEnabled(p.calcEnabled);
    if (p.calcEnabled && !m_calc->hasFocus()) {
        m_calc->setFocus();
    }
    // The models are refreshed before the grid is scrolled and selected, so that the selection is
    // made on current data.
    m_codeModel->refresh();
    m_jumpModel->refresh();
    m_ramModel->refresh();
    m_constantModel->refresh();
    m_gridScroll->setValue(m_asm.topRow());
    // The top row is placed before the current row is set. With top row 12 and current row 20, the
    // current row is the ninth and already in view.
    m_codeGrid->scrollTo(m_codeModel->index(m_asm.topRow(), 0), QAbstractItemView::PositionAtTop);
    const int row = m_asm.gridSelectionRow();
    m_codeGrid->setCurrentIndex(m_codeModel->index(row, 0));
    if (m_asm.gridSelectionCoversLine()) {
        // Replaces the single current cell by the stretch from the code to the comment column,
        // leaving the address column out.
        m_codeGrid->selectionModel()->select(
            QItemSelection(m_codeModel->index(row, CodeCol), m_codeModel->index(row, CommentCol)),
            QItemSelectionModel::ClearAndSelect);
    }
    m_refreshing = false;
}

// Applies to all windows, as the hook is not stored in one of them. Passing an empty hook brings
// the real dialog back.
void AssemblerWindow::setPrintDialogHook(PrintDialogHook hook)
{
    g_printDialogHook = std::move(hook);
}

// Prints the listing in three steps, and either of the first two can end it: the user chooses a
// printer, the assembler supplies the lines, and the lines are drawn page by page. It runs inside
// act(), as its button was made by addButton().
void AssemblerWindow::PrintButtClick()
{
    QPrinter printer;
    const bool chosen =
        g_printDialogHook ? g_printDialogHook(printer) : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    if (!chosen) {
        return;
    }
    // Asked only once a printer is chosen. No value means that nothing is to be printed, which is
    // not an error.
    const auto lines = m_asm.printRequest();
    if (!lines) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::showMessage("Cannot open the printer.", platform::MessageType::Error);
        return;
    }
    // Scales 13 pixels at 96 dots per inch to the printer's resolution, so the print has the same
    // size everywhere: at 600 dots per inch it is 81 pixels.
    painter.setFont(platform::fonts::courierNew(13 * printer.resolution() / 96));
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int descent = painter.fontMetrics().descent();
    // Only the size of this rectangle is used, since the painter's origin already lies at the
    // corner of the printable area.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // y is the baseline of the text, so the first line starts one line height down; at 0 it would
    // stand above the page.
    int y = lineHeight;
    for (const std::string& line : *lines) {
        // A line whose descenders would run off the printable area starts the next page.
        if (y + descent > page.height()) {
            printer.newPage();
            y = lineHeight;
        }
        platform::drawText(painter, QPoint(0, y), QString::fromStdString(line), QRect(QPoint(0, 0), page.size()));
        y += lineHeight;
    }
    // end() finishes the output, so a failure while writing may show only here, after all lines
    // were drawn.
    if (!painter.end()) {
        platform::showMessage("The listing could not be printed.", platform::MessageType::Error);
    }
}

// Enter that no control takes (on a table, say) presses the default button OK, as in a dialog.
void AssemblerWindow::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key and Enter the one on the number pad. CalcEdit's Enter never gets this
    // far, because eventFilter() has already used it, so OK is not pressed twice.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        act([this] { m_asm.okButClick(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void AssemblerWindow::closeEvent(QCloseEvent* event)
{
    // Starts as false so that the window stays open if FormCloseQuery() throws: act() then reports
    // the failure and the project is not lost.
    bool mayClose = false;
    act([&] { mayClose = m_asm.FormCloseQuery(); });
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace kivoasm
