#pragma once

#include "BoardNumbers.h"

#include <string>
#include <vector>

namespace kivoclass {

class Board;

// The one-number lessons (rotate left and right, swap, complement) as journeys of chalk digits: each digit of the
// result is a copy of a digit of number A (or the carry) that slides from its place to its column of the result
// row, where it is written in yellow. In interactive mode the board waits for the pupil's answer before each one.
class OneNumberLesson {
public:
    void start(BoardOperation operation, const std::string& digitsA, int carryBit);
    // One tick of the lesson clock; true when the lesson's work is done.
    bool tick(Board& board);

private:
    enum class Direction { Down, Up, Left, Right };
    struct Leg {
        Direction direction;
        int limit;
    };
    struct Journey {
        char digit;
        char colour;
        int fromX;
        int fromY;
        std::vector<Leg> legs; // none: the digit is written where it stands
        bool land;             // erase the cell it arrives on and write the digit there in yellow
        int answerX;           // where the pupil's answer is underlined; -1 when none is asked
    };

    void writeCarry(char carry);
    void slide(char digit, char colour, int x, int y, std::vector<Leg> legs, bool land, int answerX);
    bool move(Board& board, const Leg& leg);

    std::vector<Journey> m_journeys;
    std::size_t m_index = 0;
    int m_phase = 0;
    std::size_t m_leg = 0;
    int m_stroke = 0;
    int m_landX = 0;
    int m_landY = 0;
    int m_lastAnswerX = -1;
    int m_newCarry = -1; // the carry a rotate leaves, -1 for the other lessons
};

} // namespace kivoclass
