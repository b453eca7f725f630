/*
 * Plays a one-number lesson in two stages. start() turns the operation, the digits of A and the
 * carry into a list of journeys, and tick() then plays them one after another. Each journey passes
 * through numbered phases: 0 asks the pupil, 1 picks the digit up, 2 slides it leg by leg, 3
 * writes it in yellow and 4 moves on to the next. The position in the list, the phase and the
 * stroke are kept between ticks, so start() must run before each lesson. The board does the
 * drawing and owns the clock, whose interval is changed from here.
 */
#include "OneNumberLesson.h"

#include "Board.h"

namespace kivoclass {
namespace {

constexpr int kRowA = 80;
constexpr int kWorkingRow = 220;
constexpr int kResultRow = 285;
constexpr int kCarryBoxX = 45;

// Left edge of digit i, with 0 as the most significant: column(0) is 112 and column(7) is 392.
int column(int i)
{
    return 112 + 40 * i;
}

char opposite(char digit)
{
    return digit == '0' ? '1' : '0';
}

} // namespace

// With no legs, the carry is written on the spot in four strokes, and the -1 means that the pupil
// is not asked for it.
void OneNumberLesson::writeCarry(char carry)
{
    m_journeys.push_back({carry, 'Y', kCarryBoxX, kResultRow, {}, true, -1});
}

void OneNumberLesson::slide(char digit, char colour, int x, int y, std::vector<Leg> legs, bool land, int answerX)
{
    m_journeys.push_back({digit, colour, x, y, std::move(legs), land, answerX});
}

// The digits must be at least eight characters long, since they are indexed up to 7. The leg and
// stroke counters are not reset here because phase 1 does it for each journey.
void OneNumberLesson::start(BoardOperation operation, const std::string& d, int carryBit)
{
    m_journeys.clear();
    m_index = 0;
    m_phase = 0;
    m_lastAnswerX = -1;
    m_newCarry = -1;
    const char carry = carryBit ? '1' : '0';
    switch (operation) {
    case BoardOperation::RotateLeft:
        writeCarry(carry);
        // The carry is already yellow and already in the result row, so it only slides sideways
        // and is not rewritten on arrival. For "10000001" with carry 0 the result row becomes
        // "00000010" and the new carry is 1.
        slide(carry, 'Y', kCarryBoxX, kResultRow, {{Direction::Right, column(7)}}, false, column(7) - 2);
        for (int i = 7; i >= 1; --i) {
            slide(d[static_cast<std::size_t>(i)], 'W', column(i), kRowA,
                  {{Direction::Down, kWorkingRow}, {Direction::Left, column(i - 1)}, {Direction::Down, kResultRow}},
                  true, column(i - 1) - 2);
        }
        slide(d[0], 'W', column(0), kRowA,
              {{Direction::Down, kWorkingRow}, {Direction::Left, kCarryBoxX}, {Direction::Down, kResultRow}}, true, 38);
        m_newCarry = d[0] == '1' ? 1 : 0;
        break;
    case BoardOperation::RotateRight:
        writeCarry(carry);
        for (int i = 0; i <= 6; ++i) {
            slide(d[static_cast<std::size_t>(i)], 'W', column(i), kRowA,
                  {{Direction::Down, kWorkingRow}, {Direction::Right, column(i + 1)}, {Direction::Down, kResultRow}},
                  true, column(i + 1) - 2);
        }
        // Here the old carry fills column 0 after the seven digits have moved one place right, and
        // must leave before digit 7 takes over its box. "00000001" with carry 1 gives "10000000"
        // and a new carry of 1.
        slide(carry, 'Y', kCarryBoxX, kResultRow, {{Direction::Right, column(0)}}, false, column(0) - 2);
        slide(d[7], 'W', column(7), kRowA,
              {{Direction::Down, kWorkingRow}, {Direction::Left, kCarryBoxX}, {Direction::Down, kResultRow}}, true, 38);
        m_newCarry = d[7] == '1' ? 1 : 0;
        break;
    case BoardOperation::Swap:
        for (int i = 0; i <= 7; ++i) {
            // The halves trade places: digit 0 goes to column(4) = 272 and digit 4 goes to
            // column(0) = 112.
            const int to = i < 4 ? column(i + 4) : column(i - 4);
            slide(d[static_cast<std::size_t>(i)], 'W', column(i), kRowA,
                  {{Direction::Down, kWorkingRow},
                   {i < 4 ? Direction::Right : Direction::Left, to},
                   {Direction::Down, kResultRow}},
                  true, to - 2);
        }
        break;
    case BoardOperation::Complement:
        for (int i = 0; i <= 7; ++i) {
            // The digit is inverted before it leaves, so a '0' in number A sends a '1' straight
            // down, and the pupil's expected answer is that '1'.
            slide(opposite(d[static_cast<std::size_t>(i)]), 'W', column(i), kRowA, {{Direction::Down, kResultRow}},
                  true, column(i) - 2);
        }
        break;
    default:
        break;
    }
}

bool OneNumberLesson::move(Board& board, const Leg& leg)
{
    switch (leg.direction) {
    case Direction::Down:
        return board.MoveToBottom(leg.limit);
    case Direction::Up:
        return board.MoveToTop(leg.limit);
    case Direction::Left:
        return board.MoveToLeft(leg.limit);
    case Direction::Right:
        return board.MoveToRight(leg.limit);
    }
    return true;
}

bool OneNumberLesson::tick(Board& board)
{
    // An operation without journeys ends on its first tick, and ticks after the end change
    // nothing.
    if (m_index >= m_journeys.size()) {
        return true;
    }
    const Journey& journey = m_journeys[m_index];
    switch (m_phase) {
    case 0: // ask for the digit this journey brings
        board.setInterval(50);
        // The phase advances before the clock stops for an answer, so the tick that follows the
        // answer picks the digit up instead of asking again.
        m_phase = 1;
        if (journey.answerX >= 0 && board.interactiveRun()) {
            if (m_lastAnswerX >= 0) {
                board.EraseUnderscore(m_lastAnswerX);
            }
            board.DrawUnderscore(journey.answerX);
            board.setExpectedDigit(journey.digit);
            m_lastAnswerX = journey.answerX;
            board.stopForAnswer();
            return false;
        }
        [[fallthrough]];
    case 1:
        m_stroke = 0;
        if (journey.legs.empty()) {
            m_landX = journey.fromX;
            m_landY = journey.fromY;
            m_phase = 3;
            return false;
        }
        board.SetImageAttributes(journey.digit, journey.colour, journey.fromX, journey.fromY);
        m_leg = 0;
        m_phase = 2;
        return false;
    case 2:
        // The leg counter moves on only when the board reports the leg as finished. A rotate-left
        // digit from column 3 goes down to 220, left to 192, then down to 285.
        if (move(board, journey.legs[m_leg]) && ++m_leg == journey.legs.size()) {
            m_landX = board.chalkX();
            m_landY = board.chalkY();
            m_phase = journey.land ? 3 : 4;
        }
        return false;
    case 3:
        // Pictures are OR-painted, so the white digit that slid in has to go before the first
        // yellow stroke. A digit without legs has nothing beneath it to clear.
        if (m_stroke == 0 && !journey.legs.empty()) {
            board.canvas().EraseImage(m_landX, m_landY);
        }
        board.DrawDigit(m_stroke, journey.digit, 'Y', m_landX, m_landY);
        // Strokes 0 to 3 build the digit at 50 ms each. The 600 ms pause after the last one holds
        // until the next journey's phase 0, or the end of the lesson, sets 50 again.
        board.setInterval(++m_stroke == 4 ? 600 : 50);
        if (m_stroke == 4) {
            m_phase = 4;
        }
        return false;
    default:
        m_phase = 0;
        if (++m_index < m_journeys.size()) {
            return false;
        }
        if (m_newCarry >= 0) {
            // The board gets the new carry only once the whole animation is over. Swap and
            // complement keep -1 here and leave its carry alone.
            board.setCarryBit(m_newCarry);
        }
        if (board.interactiveRun() && m_lastAnswerX >= 0) {
            // Each question erases the underline of the one before, so the last underline is left
            // for the end.
            board.EraseUnderscore(m_lastAnswerX);
        }
        board.setInterval(50);
        return true;
    }
}

} // namespace kivoclass
