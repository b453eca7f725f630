/*
 * Steps a lesson through its table of texts and actions, and lets the simulator run a small
 * example program in between. Each click goes from stepClick through draw to act, which moves
 * numbers between the two edit boxes, W and one RAM cell, calculates the result shown and may call
 * runExample. That loads the example into program memory and arms the stop test; instructionDone
 * then reports when to stop, and stopTutorial brings the lesson back. m_step always names the step
 * before the next one to draw, so moving it is how steps are skipped or repeated.
 */
#include "sim/core/Tutorial.h"

#include "lib/listfile/ListLine.h"
#include "lib/pic/Registers.h"
#include "platform/link/LessonRequest.h"
#include "sim/core/Chip.h"
#include "sim/core/TutorialTexts.h"

#include <algorithm>
#include <cstdio>

namespace kivosim {

namespace {

// Register rows lie one above the file address, so address 12 is row 13.
constexpr int kRam12Row = 13;
constexpr const char* kStopMarker = "STOP";

// Reads a box as a plain decimal number, with 0 for empty text, a sign, a letter or more than nine
// digits. Nine digits at most reach 999999999, which fits an int, so stoi cannot throw here.
int boxNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::stoi(text);
}

std::string hex4(int value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
    return digits;
}

} // namespace

// Without an open entry the search runs in set A. A number missing from the table gives null, and
// draw then leaves the text empty.
const TutorialStep* Tutorial::findStep(int number) const
{
    const auto steps = m_entry && m_entry->setB ? tutorialStepsB() : tutorialStepsA();
    const auto found =
        std::find_if(steps.begin(), steps.end(), [number](const TutorialStep& step) { return step.number == number; });
    return found == steps.end() ? nullptr : &*found;
}

// The entry is kept by pointer and must outlive the lesson. Since stepClick counts up before
// drawing, the first step shown is entry.first + 1.
void Tutorial::open(const TutorialEntry& entry)
{
    m_entry = &entry;
    m_step = entry.first;
    m_last = entry.last;
    m_mark = -1;
    m_panelHidden = false;
    if (entry.bitBox) {
        rightBox = "0";
    }
    stepClick();
}

void Tutorial::close()
{
    m_entry = nullptr;
    m_armed = false;
    m_countdown = -1;
    m_mark = -1;
    m_row = nullptr;
    m_classVisible = false;
    m_destinationVisible = false;
    m_resultText.clear();
    m_drawn = nullptr;
}

void Tutorial::stepClick()
{
    // At the last step a click changes nothing, so the final text stays up.
    if (!m_entry || m_step + 1 > m_last) {
        return;
    }
    ++m_step;
    draw();
}

void Tutorial::draw()
{
    m_text.clear();
    m_mnemonic.clear();
    m_exampleFailed = false;
    // Remembered separately because act may move m_step on while this step is still the one on
    // show.
    m_drawn = findStep(m_step);
    if (m_drawn) {
        act(*m_drawn);
    }
}

int Tutorial::left() const
{
    return boxNumber(leftBox);
}
int Tutorial::right() const
{
    return boxNumber(rightBox);
}

int Tutorial::boxValue(BoxSource source) const
{
    switch (source) {
    case BoxSource::W:
        return m_chip.registers().value(Row::W);
    case BoxSource::Ram12:
        return m_chip.registers().value(kRam12Row);
    case BoxSource::None:
        break;
    }
    return 0;
}

// Rewrites both boxes as clean numbers from 0 to 255: "300" becomes "255", "abc" becomes "0" and
// "007" becomes "7". The boxes are free text until this has run, so left() and right() keep to
// that range only afterwards. It also locks the boxes against further edits.
void Tutorial::CheckEdits()
{
    for (std::string* box : {&leftBox, &rightBox}) {
        *box = std::to_string(std::min(boxNumber(*box), 255));
    }
    if (m_entry && m_entry->bitBox && right() > 7) {
        rightBox = "0"; // a bit number outside 0..7 counts as bit 0
    }
    m_boxesEnabled = false;
}

// The order of the blocks matters. A new row fills the boxes from the registers first, then the
// check cleans them, then they go to W or RAM, and only then is the result calculated. The skips
// and result texts come later because they read m_result, and the example runs last because it
// sets m_step itself.
void Tutorial::act(const TutorialStep& step)
{
    const unsigned a = step.actions;
    m_text = step.text;
    if (m_resultColour == ResultColour::Aqua && !(a & kShowFullResult)) {
        m_resultColour = ResultColour::Yellow; // a fresh result is aqua for its own step only
    }
    if (step.row) {
        m_row = step.row;
        if (step.row->left != BoxSource::None) {
            leftBox = std::to_string(boxValue(step.row->left));
        }
        if (step.row->right != BoxSource::None) {
            rightBox = std::to_string(boxValue(step.row->right));
        }
        m_resultText.clear();
        m_boxesEnabled = true;
    }
    if (a & kCheck) {
        CheckEdits();
    }
    RegisterFile& regs = m_chip.registers();
    if (a & kWFromLeft) {
        regs.setValue(Row::W, static_cast<std::uint8_t>(left()));
    }
    if (a & kWFromRight) {
        regs.setValue(Row::W, static_cast<std::uint8_t>(right()));
    }
    if (a & kRamFromLeft) {
        regs.setValue(kRam12Row, static_cast<std::uint8_t>(left()));
    }
    if (a & kRamFromRight) {
        regs.setValue(kRam12Row, static_cast<std::uint8_t>(right()));
    }
    if (step.draw) {
        m_mnemonic = step.draw;
    }
    if (step.calc != TutorialCalc::None) {
        calculate(step.calc);
        m_resultColour = ResultColour::Aqua;
    }
    // Only a sum can reach 256 or more: 200 + 100 = 300 keeps the next step, which explains the
    // cut, while 20 + 10 = 30 passes over it.
    if ((a & kSkipUnder256) && m_result < 256) {
        ++m_step; // the step on the cut to 8 bits is passed over
    }
    if (a & kSkipNext) {
        ++m_step;
    }
    if (a & kShowFullResult) {
        m_resultText = std::to_string(m_result);
    }
    if (a & (kYellow | kYellowMod)) {
        m_resultColour = ResultColour::Yellow;
    }
    if (a & kYellowMod) {
        // The 8-bit form of the full result, so 300 shows as 44.
        m_resultText = std::to_string(m_result % 256);
    }
    if (step.look) {
        m_text = std::string("Now we will have a look at your ") + step.look + " instruction during a simulation.";
    }
    if (a & kClass) {
        m_classVisible = true;
    }
    if (a & kDest) {
        m_text = tutorial_texts::S14;
        m_destinationVisible = true;
    }
    // Comes after the kClass block, so a step carrying both flags ends with the class hidden.
    if (a & (kLabelsOff | kDest)) {
        m_row = nullptr;
        m_classVisible = false;
    }
    if (a & kDisableRight) {
        m_boxesEnabled = false;
    }
    if (step.run) {
        runExample(*step.run);
    }
}

// Works on the box contents and the carry in STATUS, not on W or RAM. Most cases leave m_result
// for later steps and show it at the end; those that return early set their own text, and all of
// these but the bit tests leave m_result as it was.
void Tutorial::calculate(TutorialCalc calc)
{
    const int a = left();
    const int b = right();
    // Held to bit 7 so that the mask stays within eight bits.
    const int bit = 1 << std::min(b, 7);
    const int carry = m_chip.registers().value(Row::STATUS) & 1;
    switch (calc) {
    case TutorialCalc::None:
        return;
    case TutorialCalc::Add:
        m_result = a + b;
        break;
    case TutorialCalc::SubLeftRight:
        // A borrow wraps as in an 8-bit register: 5 - 10 gives -5 + 256 = 251.
        m_result = a - b < 0 ? a - b + 256 : a - b;
        break;
    case TutorialCalc::And:
        m_result = a & b;
        break;
    case TutorialCalc::Or:
        m_result = a | b;
        break;
    case TutorialCalc::Xor:
        m_result = a ^ b;
        break;
    case TutorialCalc::Complement:
        m_resultText = std::to_string(a ^ 255); // shown only: the tutorial's result stays as it was
        return;
    case TutorialCalc::RotateLeft:
        // The old carry enters at bit 0: 200 with carry set gives 400 & 255 = 144, then 145. To
        // the right it enters at bit 7, so 5 gives 2 + 128 = 130.
        m_result = ((a * 2) & 255) | carry;
        break;
    case TutorialCalc::RotateRight:
        m_result = a / 2 + 128 * carry;
        break;
    case TutorialCalc::Swap:
        // The halves of the right box change places: 18 (0x12) gives 32 | 1 = 33 (0x21).
        m_result = ((b * 16) & 255) | (b / 16);
        break;
    case TutorialCalc::BitClear:
        m_result = (255 - bit) & a;
        break;
    case TutorialCalc::BitSet:
        m_result = a | bit;
        break;
    case TutorialCalc::BitTestClear:
    case TutorialCalc::BitTestSet: {
        m_result = a & bit;
        const bool set = m_result != 0;
        // "exec" means the following instruction runs. With 5 on the left and bit 1 the masked
        // value is 0, so the test for clear says "skip" and the test for set says "exec".
        m_resultText = (set == (calc == TutorialCalc::BitTestClear)) ? "exec" : "skip";
        return;
    }
    case TutorialCalc::Zero:
        m_resultText = "0";
        return;
    case TutorialCalc::Decrement:
        m_resultText = std::to_string(a == 0 ? 255 : a - 1);
        return;
    case TutorialCalc::Increment:
        m_resultText = std::to_string((a + 1) % 256);
        return;
    }
    m_resultText = std::to_string(m_result);
}

// Writes the example as a List File line, because loadLine takes its instructions through
// parseListLine; the columns must stay in a layout that parser accepts. A right box of 5 gives the
// retlw word 3405 at address 0100.
std::string Tutorial::builtLine(const TutorialExample& example) const
{
    using Operand = TutorialExample::Operand;
    if (example.operand == Operand::RetlwRight) {
        const int v = right();
        return "0100 " + hex4(0x3400 + v) + "           00046 Value     retlw d'" + std::to_string(v) + "'";
    }
    int opcode = example.opcode;
    int value = 12;
    std::string tail;
    switch (example.operand) {
    case Operand::LeftLiteral:
        value = left();
        break;
    case Operand::RightLiteral:
        value = right();
        break;
    case Operand::File:
        // Bit 7 of the opcode picks the destination: clear for W, set for the file register.
        opcode += destinationW ? 0 : 128;
        tail = destinationW ? ", w" : ", f";
        break;
    case Operand::Bit:
        // The bit number sits from bit 7 of the opcode upwards, so bit 3 adds 384.
        opcode += 128 * right();
        tail = ", " + std::to_string(right());
        break;
    case Operand::None:
    case Operand::RetlwRight:
        break;
    }
    opcode += (example.operand == Operand::LeftLiteral || example.operand == Operand::RightLiteral) ? value : 0;
    return "0000 " + hex4(opcode) + "           00000 start     " + example.mnemonic + " d'" + std::to_string(value) +
           "'" + tail;
}

bool Tutorial::loadLine(const std::string& line)
{
    const ListLine parsed = parseListLine(line);
    return parsed.kind == ListLine::Kind::ProgramWord && m_chip.program().ExtractInstructionData(parsed);
}

// Loads the program, then the registers, then arms the stop test. The example must supply at least
// one line, since the first is used unconditionally, and it is kept by pointer, so it must outlive
// the run.
void Tutorial::runExample(const TutorialExample& example)
{
    std::vector<std::string> lines;
    if (example.mnemonic) {
        lines.push_back(builtLine(example));
    }
    lines.insert(lines.end(), example.lines.begin(), example.lines.end());
    if (example.operand == TutorialExample::Operand::RetlwRight) {
        lines.push_back(builtLine(example));
    }
    if (!loadLine(lines.front())) {
        m_exampleFailed = true;
        --m_step; // the next click repeats the run step
        return;
    }
    ProgramMemory& program = m_chip.program();
    // A single instruction needs the marker right behind it. With more lines the record is emptied
    // first, which removes a marker left there by an earlier example.
    program[1].opcode = lines.size() == 1 ? kStopMarker : "";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        loadLine(lines[i]);
    }
    // Placed after loading, as a loaded line could otherwise overwrite the marker.
    if (example.stopRecord > 1 || (example.stopRecord == 1 && lines.size() > 1)) {
        program[example.stopRecord].opcode = kStopMarker;
    }
    m_chip.programChanged();
    m_chip.setPc(0);

    RegisterFile& regs = m_chip.registers();
    if (example.w == Box::Left) {
        regs.setValue(Row::W, static_cast<std::uint8_t>(left()));
    } else if (example.w == Box::Right) {
        regs.setValue(Row::W, static_cast<std::uint8_t>(right()));
    }
    if (example.ram == Box::Left) {
        regs.setValue(kRam12Row, static_cast<std::uint8_t>(left()));
    } else if (example.ram == Box::Right) {
        regs.setValue(kRam12Row, static_cast<std::uint8_t>(right()));
    }
    // Runs after the box values are stored, so the 120 of WatchdogFirst replaces whatever the
    // example put in that RAM cell.
    switch (example.setup) {
    case TutorialSetup::ClearZero:
        regs.setValue(Row::STATUS, static_cast<std::uint8_t>(regs.value(Row::STATUS) & 0xFB));
        break;
    case TutorialSetup::WatchdogFirst:
        regs.setValue(kRam12Row, 120);
        m_chip.core().setWatchdogEnabled(true);
        break;
    case TutorialSetup::WatchdogSecond:
        regs.setValue(Row::OPTION, 248);
        m_chip.core().optionEdited();
        m_chip.core().setWatchdogEnabled(true);
        break;
    case TutorialSetup::RetfieInterrupt:
        regs.setValue(Row::INTCON, 144);
        break;
    case TutorialSetup::None:
    case TutorialSetup::StartTutorialA:
    case TutorialSetup::RlfRrf:
        break;
    }
    m_example = &example;
    m_panelHidden = true;
    m_destinationVisible = false;
    m_mark = example.mark;
    m_countdown = example.countdown;
    m_armed = true;
    // stopTutorial clicks once, so the lesson resumes at step back + 1.
    m_step = example.back;
}

// Tells the caller whether the example should stop after this instruction; it stops nothing
// itself. A countdown of 2 lets one instruction pass and answers true on the second, while a
// negative one never runs out and leaves the decision to the marker. The marker is ignored when
// the PC was loaded, and the range test guards the lookup in program memory.
bool Tutorial::instructionDone(int nextPc, bool loadedPc)
{
    if (!m_armed) {
        return false;
    }
    if (m_countdown > 0) {
        --m_countdown;
    }
    if (m_countdown == 0) {
        return true;
    }
    return !loadedPc && nextPc >= 0 && nextPc < kProgramWords && m_chip.program()[nextPc].opcode == kStopMarker;
}

// The countdown and the arming are cleared before the click, because the step it draws may start
// another example and set both again.
void Tutorial::stopTutorial()
{
    m_countdown = -1;
    m_armed = false;
    m_panelHidden = false;
    stepClick();
}

// The class number is used directly as the board operation, so the two numberings must agree. With
// boxes 5 and 9, class 3 sends 5 and 9, class 6 sends 5 and 0, and class 7 sends 9 and 0.
std::string Tutorial::lessonRequest() const
{
    using platform::link::BoardOperation;
    const int kind = TutorClass();
    const auto a = static_cast<std::uint8_t>(kind == 7 ? right() : left());
    const auto b = static_cast<std::uint8_t>(kind >= 6 ? 0 : right());
    return platform::link::formatLessonRequest(static_cast<BoardOperation>(kind), a, b);
}

} // namespace kivosim
