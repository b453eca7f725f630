/*
 * Runs animated blackboard lessons in eight-bit binary arithmetic and logic, drawn stroke by
 * stroke on a canvas. Choosing a lesson stores the operation; starting it takes the numbers from
 * the entry dialog or a simulator request and resets the script counter m_boardStep. After a first
 * tick that sets up sound and pictures, each tick of m_timer1 runs one script step, and a step
 * that needs more ticks is repeated until it reports completion. In an interactive run the script
 * halts at a digit until answer() restarts the clock. A separate timer, m_timer2, plays the
 * closing splash and then closes the window.
 */
#include "Board.h"

#include "platform/core/Clock.h"
#include "platform/core/Desktop.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/WaveLength.h"
#include "platform/link/LessonRequest.h"

#include <algorithm>
#include <array>

namespace kivoclass {
namespace {

// Y positions of the rows. kRowB is kRowA + 56, and runStep adds the same 56 to m_chalkY at step
// 50, so these must change together.
constexpr int kRowA = 80;
constexpr int kRowB = 136;
constexpr int kWorkingRow = 220;
constexpr int kResultRow = 285;
constexpr int kCarryRow = 24;
constexpr int kFirstLine = 208;
constexpr int kSecondLine = 272;
// The first step of each digit of the two's complement in the working row.
constexpr std::array<int, 8> kComplementDigitStart{118, 124, 130, 136, 142, 149, 155, 161};
constexpr std::array<std::array<int, 2>, 5> kSplashPlaces{{{30, 270}, {90, 100}, {250, 350}, {470, 30}, {400, 300}}};

// Column 0 is the leftmost digit, bit 7, at x = 112; column 7 is bit 0, at x = 392. Code that
// works up from the lowest bit therefore uses column(7 - k).
int column(int i)
{
    return 112 + 40 * i;
}

// With no lesson chosen the optional is empty and compares unequal to both values, so the result
// is false.
bool isRotate(std::optional<BoardOperation> operation)
{
    return operation == BoardOperation::RotateLeft || operation == BoardOperation::RotateRight;
}

} // namespace

Board::Board(ChalkCanvas& canvas, BoardHost& host) : m_canvas(canvas), m_host(host)
{
    m_timer1.setOnTick([this] { Timer1Timer(); });
    m_timer2.setOnTick([this] { Timer2Timer(); });
    // Fires once per wait: it switches itself off and hands the clock back to m_timer1, which
    // Timer1Timer stopped.
    m_chalkWait.setOnTick([this] {
        m_chalkWait.setEnabled(false);
        m_timer1.setEnabled(true);
    });
}

void Board::FormCreate()
{
    platform::makeProgramFolderCurrent();
    m_operation.reset();
    m_timer1.setInterval(50);
    m_timer1.setEnabled(true);
}

void Board::firstTick()
{
    // Without this stop the next tick would enter the script before a lesson is chosen.
    // StartSimulation turns the clock on again.
    m_timer1.setEnabled(false);
    m_firstTickDone = true;
    // With no wave output device playChalk does nothing and DrawDigit sets no wait, so the timer
    // intervals alone set the pace.
    m_boardSound = platform::desktop().waveOutputCount() > 0;
    m_canvas.loadPictures();
    m_canvas.CleanBackground();
}

void Board::playChalk(const std::string& file)
{
    if (!m_boardSound) {
        return;
    }
    // DrawDigit measures the length of this file at the last stroke of a digit.
    m_playerFile = file;
    platform::desktop().playSound(platform::fileInProgramFolder(file).string());
}

void Board::chooseLesson(BoardOperation operation)
{
    // Script steps read m_operation while the lesson runs, so it must not change under them.
    if (lessonClockRunning()) {
        return;
    }
    const LessonInfo& lesson = lessonInfo(operation);
    m_canvas.CleanBackground();
    m_headingSlot = lesson.heading;
    if (lesson.truthTable) {
        m_canvas.DrawImage(lesson.truthTable, 30, 100);
    }
    m_canvas.DrawImage(m_headingSlot, 20, 20);
    m_operation = operation;
    m_twoNumbers = lesson.twoNumbers;
    m_sumLines = lesson.sumLines;
}

void Board::startButClick()
{
    if (lessonClockRunning() || !m_operation) {
        return;
    }
    m_pad.prepareFor(lessonInfo(*m_operation));
    // A simulator request has already filled the pad, so the dialog is skipped. The flag is
    // cleared so that the next start by hand asks for numbers again.
    if (m_autoStart) {
        m_autoStart = false;
        m_numberA = BinaryToDec(m_pad.entry1);
        m_numberB = BinaryToDec(m_pad.entry2);
        StartSimulation();
    } else if (m_host.runEntryDialog()) {
        m_pad.accept(m_numberA, m_numberB);
        StartSimulation();
    }
}

void Board::StartSimulation()
{
    const LessonInfo& lesson = lessonInfo(*m_operation);
    m_canvas.CleanBackground();
    // The menu choice is copied into m_interactiveRun for this lesson, and the item stays disabled
    // until the lesson finishes or is stopped.
    if (m_interactiveChecked) {
        m_interactiveRun = true;
    }
    m_host.setInteractiveItemEnabled(false);
    // subtractionStep overwrites the heading slot with its own pictures, so repeating the lesson
    // without choosing it again needs the first heading put back.
    if (*m_operation == BoardOperation::Subtract) {
        m_headingSlot = "sub";
    }
    m_canvas.DrawImage(m_headingSlot, 20, 20);
    if (lesson.truthTable) {
        m_canvas.DrawImage(lesson.truthTable, 20, 100);
    }
    m_boardStep = 0;
    m_chalkX = column(0);
    m_chalkY = kRowA;
    m_answerRight = false;
    m_carryQuestion = false;
    m_complementRow = false;
    m_lastColumn = false;
    if (isOneNumberLesson(*m_operation) && m_pad.usePreviousAnswer) {
        m_numberA = m_boardAnswer;
        m_digitsA = DecToBinary(m_boardAnswer);
        // Kept because m_boardAnswer is about to be overwritten with this lesson's result;
        // stopButClick puts the saved value back.
        m_savedAnswer = m_boardAnswer;
    } else {
        // The script reads characters 0 to 7 of a number's string, so fewer than eight must not
        // reach it.
        m_digitsA = DataValueCheck(m_pad.entry1).substr(0, 8);
        m_digitsB = DataValueCheck(m_pad.entry2).substr(0, 8);
    }
    // Must come after m_numberA is settled and before step 117 replaces m_numberB with its
    // complement.
    m_boardAnswer = kivoclass::boardAnswer(*m_operation, m_numberA, m_numberB, m_carryBit);
    m_timer1.setInterval(50);
    m_timer1.setEnabled(true);
}

void Board::Timer1Timer()
{
    if (!m_firstTickDone) {
        firstTick();
        return;
    }
    // Cleared before each step, so a wait counts only if this very step finished a digit.
    m_pendingChalkWait = 0;
    // A step that returns false runs again on the next tick. Because the counter is raised after a
    // step returns true, a jump stores its target minus one: 95 leads to step 96.
    if (runStep(m_boardStep)) {
        ++m_boardStep;
    }
    // The writing pace follows the chalk sound: the next stroke waits for its end, unless the pupil is asked.
    if (m_pendingChalkWait > 0 && m_timer1.enabled()) {
        m_timer1.setEnabled(false);
        m_chalkWait.setInterval(m_pendingChalkWait);
        m_chalkWait.setEnabled(true);
    }
}

// Script layout: 0-45 write the first number, 50-95 the second, 96-99 draw the lines, 100-116 add,
// 117-183 form the complement for a subtraction, 184-192 hold the bitwise lessons and 193-204 the
// one-number lessons. The last two groups go in threes: set up, animate, finish. Numbers in
// between just let a tick pass.
bool Board::runStep(int step)
{
    if (step <= 45) {
        // Six steps per digit: four strokes, then two idle ticks. Step 45 is stroke 3 of digit 7,
        // the last one.
        if (step % 6 <= 3) {
            DrawDigit(step % 6, m_digitsA[static_cast<std::size_t>(step / 6)], 'W', column(step / 6), kRowA);
        }
        return true;
    }
    if (step == 46) {
        if (!m_twoNumbers) {
            m_boardStep = 95;
        }
        return true;
    }
    if (step >= 50 && step <= 95) {
        const int i = (step - 50) / 6;
        if (step == 50) {
            m_chalkY += 56;
        }
        if ((step - 50) % 6 <= 3) {
            DrawDigit((step - 50) % 6, m_digitsB[static_cast<std::size_t>(i)], 'W', column(i), kRowB);
        }
        if (step == 95) {
            m_timer1.setInterval(600);
        }
        return true;
    }
    switch (step) {
    case 96:
        if (m_sumLines) {
            playChalk("chlk1.wav");
            m_canvas.drawChalkLine(kFirstLine);
        } else {
            m_boardStep = 98;
        }
        return true;
    case 99:
        playChalk("chlk1.wav");
        m_canvas.drawChalkLine(kSecondLine);
        m_columnCarry = 0;
        m_boardStep = lessonInfo(*m_operation).scriptStart - 1;
        return true;
    case 116:
    case 186:
    case 189:
    case 192:
    case 195:
    case 198:
    case 201:
    case 204:
        finishLesson();
        return true;
    case 184:
    case 187:
    case 190:
        m_animStep = 0;
        m_timer1.setInterval(50);
        return true;
    case 185:
    case 188:
    case 191:
        return PerformANDORXOR();
    case 193:
    case 196:
    case 199:
    case 202:
        m_oneNumber.start(*m_operation, m_digitsA, m_carryBit);
        m_timer1.setInterval(50);
        return true;
    case 194:
    case 197:
    case 200:
    case 203:
        return m_oneNumber.tick(*this);
    default:
        break;
    }
    if (step >= 100 && step <= 115) {
        // Two steps per bit, lowest first: 100 and 101 handle bit 0, 114 and 115 handle bit 7.
        const int k = (step - 100) / 2;
        if (step % 2 == 0) {
            PrepareAddition(column(7 - k), 1 << k);
            if (step == 114) {
                m_lastColumn = true;
            }
            return true;
        }
        return DoBitManipulation();
    }
    if (step >= 117 && step <= 183) {
        return subtractionStep(step);
    }
    return true;
}

void Board::finishLesson()
{
    m_timer1.setEnabled(false);
    m_host.setInteractiveItemEnabled(true);
    m_interactiveRun = false;
    // The caller adds one after this step, which leaves the script at step 0.
    m_boardStep = -1;
}

// Works out one column before it is animated. The carry stays in m_columnCarry for the next call,
// so the columns must go from weight 1 to 0x80. For 3 + 1, bit 0 gives 1 + 1 + 0 = 2, digit 0
// carry 1; bit 1 gives 1 + 0 + 1 = 2, again 0 carry 1; bit 2 gives 1.
void Board::PrepareAddition(int x, int weight)
{
    m_chalkX = x;
    m_chalkY = kWorkingRow;
    m_columnX = x;
    const int bitA = (m_numberA & weight) ? 1 : 0;
    const int bitB = (m_numberB & weight) ? 1 : 0;
    m_columnSum = bitA + bitB + m_columnCarry;
    m_expectedDigit = (m_columnSum == 1 || m_columnSum == 3) ? '1' : '0';
    m_columnCarry = m_columnSum >= 2 ? 1 : 0;
    // The two's complement of 0 is 1 0000 0000: its ninth bit, which the eight columns drop, is the carry out of
    // the last one, so x - 0 shows C = 1 (no borrow) as the chip sets it.
    if (*m_operation == BoardOperation::Subtract && m_numberB == 0 && weight == 0x80) {
        m_columnCarry = 1;
    }
    m_animStep = 0;
}

// Animates the column set up by PrepareAddition, one case per tick: write the sum digit, write the
// carry to its left, drop the sum digit to the result row, then lift the carry to the carry row.
// The last column takes cases 21 to 25 instead, where the carry moves left and down beside the
// result. Returns true when the column is done.
bool Board::DoBitManipulation()
{
    const int x = m_columnX;
    const char carryDigit = m_columnCarry ? '1' : '0';
    const int anim = m_animStep++;
    switch (anim) {
    case 0:
        drawFrame(x - 4, 15, 193);
        if (m_interactiveRun) {
            stopForAnswer();
            DrawUnderscore(x - 2);
        }
        m_timer1.setInterval(600);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        DrawDigit(anim - 1, m_expectedDigit, 'Y', x, kWorkingRow);
        m_timer1.setInterval(anim == 4 ? 600 : 50);
        break;
    case 5:
        m_timer1.setInterval(50);
        SetImageAttributes(m_expectedDigit, 'Y', x, kWorkingRow);
        break;
    case 6:
        m_expectedDigit = carryDigit;
        m_chalkX = x - 40;
        if (m_interactiveRun && m_lastColumn) {
            // The verdict on the sum digit still waits in m_answerRight for case 13, so the
            // carry's verdict is held in m_carryQuestion: it starts true and answer() clears it on
            // a wrong digit.
            stopForAnswer();
            m_timer1.setInterval(600);
            m_carryQuestion = true;
            DrawUnderscore(38);
        }
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        DrawDigit(anim - 7, carryDigit, 'Y', x - 40, kWorkingRow);
        break;
    case 11:
        m_timer1.setInterval(50);
        // The sprite lifted in case 5 is the sum digit, so the chalk position must return to its
        // column before it moves.
        m_chalkX = x;
        break;
    case 12:
        if (!MoveToBottom(kResultRow)) {
            // m_animStep already points to case 13; setting it back repeats this case until the
            // digit arrives.
            m_animStep = 12;
        }
        break;
    case 13:
        m_timer1.setInterval(600);
        if (m_interactiveRun) {
            EraseUnderscore(x - 2);
        }
        break;
    case 14:
        m_timer1.setInterval(50);
        break;
    case 15:
        SetImageAttributes(carryDigit, 'Y', x - 40, kWorkingRow);
        break;
    case 16:
        if (m_lastColumn) {
            m_lastColumn = false;
            m_animStep = 21;
        }
        break;
    case 17:
        if (!MoveToTop(kCarryRow)) {
            m_animStep = 17;
        }
        break;
    case 18:
        m_timer1.setInterval(600);
        break;
    case 19:
        m_canvas.EraseRectangle(x - 4, 15, 193);
        m_timer1.setInterval(50);
        break;
    case 20:
    case 25:
        return true;
    case 21:
        m_timer1.setInterval(50);
        if (!MoveToLeft(45)) {
            m_animStep = 21;
        }
        break;
    case 22:
        if (!MoveToBottom(kResultRow)) {
            m_animStep = 22;
        }
        break;
    case 23:
        m_timer1.setInterval(600);
        break;
    case 24:
        m_canvas.EraseRectangle(x - 4, 15, 193);
        if (m_interactiveRun) {
            // The sum digit's underscore is dealt with by now, so the carry's verdict can take
            // over the flag that EraseUnderscore reads.
            m_answerRight = m_carryQuestion;
            m_carryQuestion = false;
            EraseUnderscore(38);
        }
        m_timer1.setInterval(50);
        break;
    default:
        return true;
    }
    return false;
}

bool Board::subtractionStep(int step)
{
    if (step == 117) {
        // Two's complement in eight bits: 5 becomes 251, or 11111011. The remainder turns 256 back
        // into 0 when the number is 0.
        m_numberB = (256 - m_numberB) % 256;
        m_digitsB = DecToBinary(m_numberB);
        m_chalkY = kWorkingRow;
        m_timer1.setInterval(50);
        m_headingSlot = "twsc";
        m_canvas.DrawImage(m_headingSlot, 15, 290);
        m_complementRow = true;
        if (m_interactiveRun) {
            stopForAnswer();
            m_expectedDigit = m_digitsB[0];
            DrawUnderscore(column(0) - 2);
        }
        return true;
    }
    for (std::size_t i = 0; i < kComplementDigitStart.size(); ++i) {
        const int stroke = step - kComplementDigitStart[i];
        if (stroke < 0 || stroke > 3) {
            continue;
        }
        const int x = column(static_cast<int>(i));
        DrawDigit(stroke, m_digitsB[i], 'W', x, kWorkingRow);
        if (stroke == 3 && i < 7 && m_interactiveRun) {
            // Asks for the next digit. EraseUnderscore still sees the verdict on the digit just
            // written, because the new answer comes only after this step.
            stopForAnswer();
            DrawUnderscore(x + 40 - 2);
            EraseUnderscore(x - 2);
            m_expectedDigit = m_digitsB[i + 1];
        }
        if (stroke == 3 && i == 7) {
            if (m_interactiveRun) {
                EraseUnderscore(x - 2);
            }
            m_timer1.setInterval(600);
            m_complementRow = false;
        }
        return true;
    }
    if (step == 165) {
        m_timer1.setInterval(50);
        // Clears the second number's row, so that the complement can move up into its place.
        m_canvas.restoreCleanBoard(112, 136, 420, 180);
        m_canvas.restoreCleanBoard(15, 290, 139, 340);
        m_canvas.showBuffer();
        return true;
    }
    // Even steps lift one complement digit as a sprite; the odd step after it repeats until that
    // digit reaches the second row.
    if (step >= 166 && step <= 181) {
        const int i = (step - 166) / 2;
        if (step % 2 == 0) {
            SetImageAttributes(m_digitsB[static_cast<std::size_t>(i)], 'W', column(i), kWorkingRow);
            return true;
        }
        if (!MoveToTop(kRowB)) {
            return false;
        }
        if (step == 181) {
            m_timer1.setInterval(600);
        }
        return true;
    }
    if (step == 182) {
        m_headingSlot = "nad";
        m_canvas.DrawImage(m_headingSlot, 15, 90);
        return true;
    }
    if (step == 183) {
        // Leads to step 100, so the subtraction finishes as an addition of the complement.
        m_boardStep = 99;
        m_timer1.setInterval(50);
    }
    return true;
}

// Tests one bit of the result. With 12 and 10 and mask 8, And gives 1, Or gives 1 and Xor gives 0.
char Board::CalcOperation(int mask) const
{
    switch (*m_operation) {
    case BoardOperation::And:
        return (m_numberA & m_numberB & mask) ? '1' : '0';
    case BoardOperation::Or:
        return ((m_numberA | m_numberB) & mask) ? '1' : '0';
    case BoardOperation::Xor:
        return ((m_numberA ^ m_numberB) & mask) ? '1' : '0';
    default:
        return m_expectedDigit;
    }
}

// Spends seven ticks on each of the eight columns, lowest bit first, hence the limit of 56: frame
// and question, four strokes, a pause, then the frame is erased. Tick 15 is k = 2, phase 1, the
// first stroke of bit 2.
bool Board::PerformANDORXOR()
{
    const int anim = m_animStep++;
    if (anim >= 56) {
        if (m_interactiveRun) {
            EraseUnderscore(column(0) - 2);
        }
        m_timer1.setInterval(50);
        return true;
    }
    const int k = anim / 7;
    const int x = column(7 - k);
    switch (anim % 7) {
    case 0:
        m_chalkX = x;
        if (k == 0) {
            m_chalkY = kResultRow;
        }
        drawFrame(x - 4, 74, 183);
        m_expectedDigit = CalcOperation(1 << k);
        m_timer1.setInterval(600);
        if (m_interactiveRun) {
            stopForAnswer();
            if (k > 0) {
                // The previous column lies 40 to the right and its underscore starts 2 before it,
                // hence x + 38.
                EraseUnderscore(x + 38);
            }
            DrawUnderscore(x - 2);
        }
        break;
    case 5:
        m_timer1.setInterval(600);
        break;
    case 6:
        m_canvas.EraseRectangle(x - 4, 74, 183);
        m_timer1.setInterval(50);
        break;
    default:
        DrawDigit(anim % 7 - 1, m_expectedDigit, 'Y', x, kResultRow);
        m_timer1.setInterval(anim % 7 == 4 ? 600 : 50);
        break;
    }
    return false;
}

// Draws one of four strokes, numbered 0 to 3. The first call starts the sound and
// m_digitInProgress keeps later strokes from restarting it, so a digit must be carried through to
// stroke 3, which clears the flag.
void Board::DrawDigit(int stroke, char digit, char colour, int x, int y)
{
    if (m_boardSound && !m_digitInProgress) {
        m_digitInProgress = true;
        playChalk(digit == '1' ? "chlk1.wav" : "chlk0.wav");
        m_chalkStartedAt = platform::tickCount();
    }
    std::string picture;
    if (digit == '0') {
        picture = "ocm" + std::to_string(stroke + 1);
    } else if (stroke < 3) {
        picture = "wcm" + std::to_string(stroke + 1);
    }
    if (!picture.empty()) {
        m_canvas.DrawImage(colour == 'W' ? picture : picture + "y", x, y);
    }
    if (stroke == 3) {
        m_digitInProgress = false;
        if (m_boardSound) {
            const int length = platform::waveLengthMs(platform::fileInProgramFolder(m_playerFile)).value_or(0);
            const auto elapsed = static_cast<int>(platform::tickCount() - m_chalkStartedAt);
            // What is left of the sound: 900 ms long with 200 ms gone gives a wait of 700. An
            // unknown length counts as 0 and gives no wait.
            m_pendingChalkWait = std::max(0, length - elapsed);
        }
    }
}

// Turns a finished digit into the sprite that the Move methods shift. It also sets the chalk
// position, which they take as the sprite's place.
void Board::SetImageAttributes(char digit, char colour, int x, int y)
{
    m_chalkX = x;
    m_chalkY = y;
    const bool zero = digit == '0';
    std::string sprite = zero ? "ocm4" : "wcm3";
    if (colour != 'W') {
        sprite += "y";
    }
    const bool keepBehind = m_operation && isOneNumberLesson(*m_operation) && y == kRowA;
    m_canvas.beginSprite(sprite, zero ? "ocm4m" : "wcm3m", x, y, keepBehind);
}

void Board::moveSprite(int dx, int dy)
{
    m_canvas.MoveImage(m_chalkX, m_chalkY, m_chalkX + dx, m_chalkY + dy);
    m_chalkX += dx;
    m_chalkY += dy;
}

// The last move is trimmed to land exactly on the limit, which the equality test for the result
// row depends on. There it returns true on arrival; for another limit, only on a call that no
// longer moves.
bool Board::MoveToBottom(int limit)
{
    bool moved = false;
    if (m_chalkY < limit) {
        moveSprite(0, std::min(kChalkStep, limit - m_chalkY));
        moved = true;
    }
    if (m_chalkY == kResultRow) {
        playChalk("tg.wav");
        return true;
    }
    return !moved;
}

bool Board::MoveToTop(int limit)
{
    if (m_chalkY > limit) {
        moveSprite(0, -std::min(kChalkStep, m_chalkY - limit));
    }
    return m_chalkY <= limit;
}

bool Board::MoveToRight(int limit)
{
    if (m_chalkX < limit) {
        moveSprite(std::min(kChalkStep, limit - m_chalkX), 0);
    }
    if (m_chalkX < limit) {
        return false;
    }
    if (isRotate(m_operation) && m_chalkY > 250) {
        playChalk("tg.wav");
    }
    return true;
}

bool Board::MoveToLeft(int limit)
{
    // Unlike the other directions, the step is not trimmed, so the sprite may stop slightly left
    // of the limit.
    if (m_chalkX > limit) {
        moveSprite(-kChalkStep, 0);
    }
    return m_chalkX <= limit;
}

void Board::drawFrame(int x, int top, int bottom)
{
    playChalk("tick.wav");
    m_canvas.DrawRectangle(x, top, bottom, true);
}

void Board::DrawUnderscore(int x)
{
    // Complement digits are asked for in the working row at y = 220, other digits in the result
    // row at y = 285, so the line sits lower for those.
    m_canvas.drawUnderscore(x, m_complementRow ? 266 : 336, true);
}

// After a right answer the line is left under the digit. The verdict is used up here, so it cannot
// count for the next digit.
void Board::EraseUnderscore(int x)
{
    if (!m_answerRight) {
        m_canvas.drawUnderscore(x, m_complementRow ? 266 : 336, false);
    }
    m_answerRight = false;
}

void Board::answer(char digit)
{
    if (!m_interactiveRun) {
        return;
    }
    if (m_carryQuestion) {
        // A right carry answer leaves AnswerRight alone: it still tells whether the last sum digit was right.
        const char carryOut = m_columnCarry ? '1' : '0';
        if (digit != carryOut) {
            m_carryQuestion = false;
        }
    } else if (!lessonClockRunning() && digit == m_expectedDigit) {
        m_answerRight = true;
    }
    if (!lessonClockRunning()) {
        m_timer1.setEnabled(true);
    }
}

void Board::stopButClick()
{
    m_timer1.setEnabled(false);
    m_chalkWait.setEnabled(false);
    m_lastColumn = false;
    m_columnCarry = 0;
    // A stop between strokes would leave this set, and the next lesson's first digit would then
    // start without its sound.
    m_digitInProgress = false;
    m_interactiveRun = false;
    m_boardAnswer = m_savedAnswer;
    m_timer1.setInterval(50);
    m_host.setInteractiveItemEnabled(true);
    ResetKivoSimWindow();
}

void Board::Interactive1Click()
{
    m_interactiveChecked = !m_interactiveChecked;
    m_host.showAnswerButtons(m_interactiveChecked);
}

void Board::GoHome1Click()
{
    m_timer1.setEnabled(false);
    m_chalkWait.setEnabled(false);
    m_canvas.CleanBackground();
    m_splashStep = 0;
    if (m_boardSound) {
        m_playerFile = "spl.wav";
    }
    m_timer2.setEnabled(true);
}

void Board::Timer2Timer()
{
    // Ticks 0 to 4 each draw one splash picture, 5 and 6 only pass time, and 7 closes the window.
    if (m_splashStep <= 4) {
        playChalk("spl.wav");
        const auto& place = kSplashPlaces[static_cast<std::size_t>(m_splashStep)];
        m_canvas.DrawImage("spl", place[0], place[1]);
    } else if (m_splashStep == 7) {
        m_timer2.setEnabled(false);
        m_host.closeWindow();
    }
    // This still runs after closeWindow returns, so the board must outlive that call.
    ++m_splashStep;
}

void Board::FormClose()
{
    ResetKivoSimWindow();
}

void Board::ResetKivoSimWindow()
{
    if (!m_startedBySimulator) {
        return;
    }
    // Cleared before answering, so a stop followed by closing the window answers one request only
    // once.
    m_startedBySimulator = false;
    m_autoStart = false;
    m_host.answerSimulator();
}

// Starts a lesson on request from the simulator. Requests are ignored before the first tick,
// during a lesson and during the splash. The pad is filled before startButClick, which reads the
// numbers from it when m_autoStart is set.
void Board::CopyDataReceived(const std::string& text)
{
    if (!m_firstTickDone || lessonClockRunning() || m_timer2.enabled()) {
        return;
    }
    const platform::link::LessonRequest request = platform::link::parseLessonRequest(text);
    m_pad.entry1 = request.digitsA;
    m_pad.entry2 = request.digitsB;
    m_pad.usePreviousAnswer = false;
    // A request that names no operation keeps the lesson chosen before.
    if (request.operation) {
        chooseLesson(*request.operation);
    }
    m_autoStart = true;
    m_startedBySimulator = true;
    startButClick();
}

} // namespace kivoclass
