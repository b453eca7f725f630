/*
 * Builds the two tutorial panels from Qt widgets and keeps them in step with the tutorial engine.
 * A step click reads the boxes into the engine, lets the engine step, redraws from it with
 * refresh() and then signals the owner. The widgets hold only what the user has typed or ticked,
 * and refresh() writes the boxes back, so readBoxes() has to run before the engine acts. A lesson
 * request that goes out locks the set-up panel until the class link stops waiting, which an
 * incoming text or the wait timer finds out.
 */
#include "sim/ui/TutorialPanels.h"

#include "platform/core/Messages.h"
#include "platform/qt/Fonts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kivosim {

namespace {

// Serves both as the timer's interval and as the amount handed to checkWait() at each tick, so the
// two stay equal.
constexpr int kWaitCheckMs = 1000;
constexpr int kNarrationPixels = platform::fonts::pixelsForPoints(10);
constexpr int kSmallestNarrationPixels = 10;
// Has to match the contents margins buildSetupPanel() gives the picture, written there as plain
// 5s, or showNarration() measures the wrong room.
constexpr int kNarrationMargin = 5;
constexpr int kRowTop = 56; // the calculator row lies over the picture from here down

// The grid of the instruction panel, row by row.
constexpr const char* kGrid[7][5] = {
    {"addlw", "addwf", "andlw", "andwf", "bcf"},   {"bsf", "btfsc", "btfss", "call", "clrwdt"},
    {"clrf", "clrw", "comf", "decf", "decfsz"},    {"goto", "incf", "incfsz", "iorlw", "iorwf"},
    {"movf", "movlw", "movwf", "nop", "rlf"},      {"rrf", "retfie", "retlw", "return", "sleep"},
    {"sublw", "subwf", "swapf", "xorlw", "xorwf"},
};
// The columns stand 54 pixels apart for buttons 51 wide. The last one ends at 221 + 51 = 272,
// which leaves 5 of the panel's 277, the same as on the left.
constexpr int kColumns[5] = {5, 59, 113, 167, 221};

void setLabelColour(QLabel* label, const char* colour)
{
    // setStyleSheet() replaces the whole sheet, so background and font have to be given again with
    // each colour.
    label->setStyleSheet(QStringLiteral("background: black; color: %1; font: bold 13px;").arg(colour));
}

QLabel* rowLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment alignment, const char* colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    setLabelColour(label, colour);
    label->hide();
    return label;
}

QLineEdit* rowEdit(QWidget* parent, const char* name, QRect geometry)
{
    auto* edit = new QLineEdit(QStringLiteral("255"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setFrame(false);
    // A locked box keeps black digits, on grey so that it reads as locked.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"
                                       "QLineEdit:disabled { background: silver; color: black; }"));
    edit->setMaxLength(3);
    // Numbers from 256 to 999 pass this check too, so the box by itself does not keep a value
    // within a byte.
    edit->setValidator(new QIntValidator(0, 999, edit)); // digits only, as the key filter keeps them
    edit->hide();
    return edit;
}

} // namespace

// The engine is kept by reference and has to outlive the panels. Both frames are children of the
// client widget, not of this object, so Qt deletes them with the client.
TutorialPanels::TutorialPanels(QWidget* client, Tutorial& tutorial, ClassBoard& board)
    : QObject(client), m_client(client), m_tutorial(tutorial), m_classLink(board), m_waitTimer(kWaitCheckMs)
{
    buildInstructionPanel();
    buildSetupPanel();
    m_waitTimer.setOnTick([this] {
        // checkWait() may itself end the wait, so waiting() is asked after it. endWait() then
        // stops this timer from within its own tick.
        m_classLink.checkWait(kWaitCheckMs);
        if (!m_classLink.waiting()) {
            endWait();
        }
    });
    // Qt shows a child together with its parent unless the child was hidden explicitly; without
    // this both panels would appear with the client.
    hideAll();
}

TutorialPanels::~TutorialPanels() = default;

void TutorialPanels::buildInstructionPanel()
{
    m_insPanel = new QFrame(m_client);
    m_insPanel->setObjectName(QStringLiteral("InsPanel"));
    m_insPanel->resize(277, 156);
    m_insPanel->setStyleSheet(QStringLiteral("QFrame#InsPanel { background: #204060; }"));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const char* caption = kGrid[row][column];
            auto* button = new QPushButton(QString::fromLatin1(caption), m_insPanel);
            button->setObjectName(QString::fromLatin1(caption) + QLatin1Char('b'));
            // Rows are 18 pixels apart: the seventh starts at 8 + 18 * 6 = 116 and ends at 132,
            // just above EXIT at 134.
            button->setGeometry(kColumns[column], 8 + 18 * row, 51, 16);
            button->setStyleSheet(QStringLiteral("font: bold 11px; color: black;"));
            // Looked up once here and dereferenced at each click, so every caption in kGrid needs
            // an entry in findTutorial(), and that entry has to stay in place as long as the
            // button.
            const TutorialEntry* entry = findTutorial(caption);
            connect(button, &QPushButton::clicked, this, [this, entry] { openTutorial(*entry); });
        }
    }
    auto* exit = new QPushButton(QStringLiteral("EXIT"), m_insPanel);
    exit->setObjectName(QStringLiteral("InsPanExit"));
    exit->setGeometry(88, 134, 104, 16);
    exit->setStyleSheet(QStringLiteral("font: bold; color: red;"));
    connect(exit, &QPushButton::clicked, this, [this] {
        hideAll();
        emit instructionPanelClosed();
    });
}

void TutorialPanels::buildSetupPanel()
{
    m_setupPan = new QFrame(m_client);
    m_setupPan->setObjectName(QStringLiteral("SetupPan"));
    m_setupPan->resize(293, 121);
    // The button strip under the picture is the panel's own face, not the chip picture behind it.
    m_setupPan->setStyleSheet(QStringLiteral("QFrame#SetupPan { background: silver; }"));
    m_setupImage = new QLabel(m_setupPan);
    m_setupImage->setObjectName(QStringLiteral("SetupImage"));
    m_setupImage->setGeometry(1, 1, 291, 80);
    m_setupImage->setWordWrap(true);
    m_setupImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_setupImage->setContentsMargins(5, 5, 5, 5);
    setNarrationPixels(kNarrationPixels);
    // A calculation step's mnemonic stands centred at the top of the picture, over any text.
    m_mnemonic = new QLabel(m_setupImage);
    m_mnemonic->setObjectName(QStringLiteral("MnemonicLab"));
    m_mnemonic->setGeometry(0, 10, 291, 20);
    m_mnemonic->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The picture's own style sheet has no selector and so reaches its children; without a
    // transparent background here the mnemonic would cover the narration with a black strip.
    m_mnemonic->setStyleSheet(QStringLiteral("background: transparent; color: lime;"));
    m_mnemonic->setFont(platform::fonts::arial(platform::fonts::pixelsForPoints(10)));
    // The labels take the free room between the boxes, keeping their alignment, so that "decfsz" or "skip"
    // is read whole: the operator keeps its centre, the right label its right edge.
    m_numALab = rowLabel(m_setupPan, "NumALab", {4, 59, 52, 16}, Qt::AlignRight, "yellow");
    m_numAEd = rowEdit(m_setupPan, "NumAEd", {61, 56, 31, 22});
    m_operLab = rowLabel(m_setupPan, "OperLab", {94, 59, 61, 16}, Qt::AlignHCenter, "fuchsia");
    m_numBLab = rowLabel(m_setupPan, "NumBLab", {157, 59, 47, 16}, Qt::AlignRight, "yellow");
    m_numBEd = rowEdit(m_setupPan, "NumBEd", {208, 56, 31, 22});
    m_resultLab = rowLabel(m_setupPan, "ResultLab", {257, 59, 34, 16}, Qt::AlignLeft, "yellow");
    m_rightSB = new QToolButton(m_setupPan);
    m_rightSB->setObjectName(QStringLiteral("RightSB"));
    m_rightSB->setGeometry(24, 88, 25, 25);
    m_rightSB->setArrowType(Qt::RightArrow);
    connect(m_rightSB, &QToolButton::clicked, this, &TutorialPanels::RightSBClick);
    m_classButt = new QPushButton(QStringLiteral("Class"), m_setupPan);
    m_classButt->setObjectName(QStringLiteral("ClassButt"));
    m_classButt->setGeometry(96, 88, 75, 25);
    m_classButt->setStyleSheet(QStringLiteral("font: bold 13px; color: purple;"));
    m_classButt->hide();
    connect(m_classButt, &QPushButton::clicked, this, &TutorialPanels::ClassButtClick);
    m_insExit = new QPushButton(QStringLiteral("EXIT"), m_setupPan);
    m_insExit->setObjectName(QStringLiteral("InsExit"));
    m_insExit->setGeometry(222, 88, 51, 25);
    m_insExit->setStyleSheet(QStringLiteral("font: bold; color: red;"));
    connect(m_insExit, &QPushButton::clicked, this, &TutorialPanels::InsExitClick);
    m_fwcb = new QCheckBox(QStringLiteral("Destination"), m_setupPan);
    m_fwcb->setObjectName(QStringLiteral("FWCB"));
    // The panel is 293 pixels wide, so at x = 300 the check box is clipped away. refresh() moves
    // it to 92 for a step that offers the destination.
    m_fwcb->move(300, 91);
}

// A negative y centres the panel vertically as well; zero or more is its top edge. In a client 800
// wide the set-up panel lands at (800 - 293) / 2 = 253. raise() is needed because the client's
// other children may lie above it.
void TutorialPanels::centre(QWidget* panel, int y)
{
    const int x = (m_client->width() - panel->width()) / 2;
    panel->move(x, y >= 0 ? y : (m_client->height() - panel->height()) / 2);
    panel->show();
    panel->raise();
}

void TutorialPanels::showInstructionPanel()
{
    m_setupPan->hide();
    centre(m_insPanel);
}

void TutorialPanels::hideAll()
{
    m_insPanel->hide();
    m_setupPan->hide();
}

void TutorialPanels::openTutorial(const TutorialEntry& entry)
{
    m_insPanel->hide();
    // A tick left from the last tutorial would otherwise be read into the engine at the first step
    // click.
    m_fwcb->setChecked(false);
    // The limit also cuts text set by code, so it has to be right before refresh() fills the box.
    // InsExitClick() puts it back to 3.
    m_numBEd->setMaxLength(entry.bitBox ? 1 : 3);
    emit tutorialOpening(entry);
    m_tutorial.open(entry);
    // Shown before refresh(), which would take a hidden panel for one coming back from a run and
    // move it to the top edge.
    centre(m_setupPan, entry.panelLow ? 195 : -1);
    refresh();
    emit stepDrawn();
}

void TutorialPanels::readBoxes()
{
    m_tutorial.leftBox = m_numAEd->text().toStdString();
    m_tutorial.rightBox = m_numBEd->text().toStdString();
    m_tutorial.destinationW = m_fwcb->isChecked();
}

void TutorialPanels::RightSBClick()
{
    readBoxes();
    m_tutorial.stepClick();
    refresh();
    emit stepDrawn();
}

// Redraws from the engine alone, so it may be called after any change there. A null row hides the
// whole calculator row. exampleArmed goes out at each call that finds the panel hidden and the
// engine armed, not just at the first.
void TutorialPanels::refresh()
{
    if (m_tutorial.exampleFailed()) {
        platform::showMessage("Tutorial Error. Please try again.", platform::MessageType::Error);
    }
    const TutorialRow* row = m_tutorial.row();
    showNarration(QString::fromStdString(m_tutorial.text()), row != nullptr);
    m_mnemonic->setText(QString::fromStdString(m_tutorial.mnemonic()));
    // A null text hides the label; an empty one would still show as a black strip.
    const auto showLabel = [](QLabel* label, const char* text) {
        label->setText(text ? QString::fromLatin1(text) : QString());
        label->setVisible(text != nullptr);
    };
    showLabel(m_numALab, row ? row->leftLabel : nullptr);
    showLabel(m_operLab, row ? row->oper : nullptr);
    showLabel(m_numBLab, row ? row->rightLabel : nullptr);
    // A label that names the instruction, beside the one box of its row, stands in fuchsia like the operator.
    const bool named = row && row->labelAsOperator;
    setLabelColour(m_numALab, named && !row->leftBox ? "fuchsia" : "yellow");
    setLabelColour(m_numBLab, named && !row->rightBox ? "fuchsia" : "yellow");
    m_numAEd->setVisible(row && row->leftBox);
    m_numBEd->setVisible(row && row->rightBox);
    // Hidden boxes are filled too, because readBoxes() reads both at each click and would
    // otherwise hand back an old number.
    m_numAEd->setText(QString::fromStdString(m_tutorial.leftBox));
    m_numBEd->setText(QString::fromStdString(m_tutorial.rightBox));
    m_numAEd->setEnabled(m_tutorial.boxesEnabled());
    m_numBEd->setEnabled(m_tutorial.boxesEnabled());
    m_resultLab->setVisible(row != nullptr);
    m_resultLab->setText(QString::fromStdString(m_tutorial.resultText()));
    m_resultLab->setStyleSheet(QStringLiteral("background: black; font: bold 13px; color: %1;")
                                   .arg(m_tutorial.resultColour() == Tutorial::ResultColour::Aqua
                                            ? QStringLiteral("aqua")
                                            : QStringLiteral("yellow")));
    m_classButt->setVisible(m_tutorial.classVisible());
    m_fwcb->move(m_tutorial.destinationVisible() ? 92 : 300, 91);
    if (m_tutorial.setupPanelHidden()) {
        m_setupPan->hide();
        if (m_tutorial.armed()) {
            // Goes out before stepDrawn, which the callers emit only once refresh() has returned.
            emit exampleArmed();
        }
    } else if (m_tutorial.entry() && m_setupPan->isHidden()) {
        centre(m_setupPan, 0); // back at the top after a run
    }
}

void TutorialPanels::setNarrationPixels(int pixels)
{
    // No font is named here: in Qt a style sheet's font wins over setFont(), and the shrinking in
    // showNarration() would have no effect.
    m_setupImage->setStyleSheet(QStringLiteral("background: black; color: lime;"));
    m_setupImage->setFont(platform::fonts::arial(pixels));
}

// A narration that would run into the calculator row under it is drawn a step smaller until it fits above it.
void TutorialPanels::showNarration(const QString& text, bool rowShown)
{
    const int width = m_setupImage->width() - 2 * kNarrationMargin;
    // With the row shown the text has 56 - 10 = 46 pixels of height, without it 80 - 10 = 70.
    const int room = (rowShown ? kRowTop : m_setupImage->height()) - 2 * kNarrationMargin;
    int pixels = kNarrationPixels;
    // Stops at the first size that fits. The smallest size is the fallback and is taken without
    // being measured.
    for (; pixels > kSmallestNarrationPixels; --pixels) {
        const QRect needed = QFontMetrics(platform::fonts::arial(pixels))
                                 .boundingRect(QRect(0, 0, width, 1000), Qt::AlignLeft | Qt::TextWordWrap, text);
        if (needed.height() <= room) {
            break;
        }
    }
    setNarrationPixels(pixels);
    m_setupImage->setText(text);
}

// The typed values have to be in the engine before CheckEdits() runs, and the request text is
// asked for only after classSent() and the redraw.
void TutorialPanels::ClassButtClick()
{
    readBoxes();
    m_tutorial.CheckEdits();
    m_tutorial.classSent();
    refresh();
    if (m_classLink.XmitMessage(m_tutorial.lessonRequest())) {
        // Locks the step button, EXIT and the boxes together. The timer is started with the lock
        // because it can release the panel when no text comes back.
        m_setupPan->setEnabled(false);
        m_waitTimer.setEnabled(true);
    } else {
        // Without a word the button would seem to do nothing.
        platform::showMessage("The classroom board (KivoClass) is not running and could not be started.",
                              platform::MessageType::Information);
    }
}

// The class link judges the text first; one that does not end the wait leaves the panel locked.
// With no wait running, endWait() changes nothing.
void TutorialPanels::CopyDataReceived(const std::string& text)
{
    m_classLink.CopyDataReceived(text);
    if (!m_classLink.waiting()) {
        endWait();
    }
}

void TutorialPanels::endWait()
{
    m_waitTimer.setEnabled(false);
    m_setupPan->setEnabled(true);
}

// Paints the label only and leaves the engine alone, so the next refresh() brings back the
// engine's own result and colour.
void TutorialPanels::showBlinkingResult(const std::string& text, bool yellow)
{
    m_resultLab->setText(QString::fromStdString(text));
    m_resultLab->setStyleSheet(QStringLiteral("background: black; font: bold 13px; color: %1;")
                                   .arg(yellow ? QStringLiteral("yellow") : QStringLiteral("aqua")));
}

// showInstructionPanel() comes after refresh() so that the set-up panel ends hidden whatever the
// redraw did. The signal goes last, when the instruction panel is already up.
void TutorialPanels::InsExitClick()
{
    m_tutorial.close();
    m_numBEd->setMaxLength(3);
    refresh();
    showInstructionPanel();
    emit tutorialClosed();
}

} // namespace kivosim
