/*
 * Lets tests run a lesson without a window or real time. The recording canvas follows each
 * finished digit from cell to cell in a map keyed by position, and runLesson() ticks the board's
 * timers by hand and plays the pupil.
 */
#include "BoardDriver.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kivoclass::testing {
namespace {

// Pictures of half-drawn digits give 0, which DrawImage takes as false, so a cell changes only
// when the last stroke completes its digit.
char completeDigit(const std::string& picture)
{
    if (picture == "ocm4" || picture == "ocm4y") {
        return '0';
    }
    if (picture == "wcm3" || picture == "wcm3y") {
        return '1';
    }
    return 0;
}

} // namespace

void RecordingCanvas::DrawImage(const std::string& picture, int x, int y)
{
    images.push_back(picture);
    if (const char digit = completeDigit(picture)) {
        cells[{x, y}] = digit;
    }
}

void RecordingCanvas::beginSprite(const std::string& sprite, const std::string&, int x, int y, bool keepBehind)
{
    m_spriteDigit = completeDigit(sprite);
    m_keepBehind = keepBehind;
    m_spriteOrigin = {x, y};
}

void RecordingCanvas::MoveImage(int fromX, int fromY, int toX, int toY)
{
    // With keepBehind only the starting cell keeps its digit; every later cell is emptied as the
    // sprite leaves it.
    if (!(m_keepBehind && std::pair{fromX, fromY} == m_spriteOrigin)) {
        cells.erase({fromX, fromY});
    }
    cells[{toX, toY}] = m_spriteDigit;
}

void RecordingCanvas::restoreCleanBoard(int left, int top, int right, int bottom)
{
    std::erase_if(cells, [&](const auto& entry) {
        // The right and bottom edges are exclusive, and a digit counts as inside when its top left
        // corner is.
        const auto [x, y] = entry.first;
        return x >= left && x < right && y >= top && y < bottom;
    });
}

std::string RecordingCanvas::row(int y) const
{
    std::string digits;
    for (int i = 0; i < 8; ++i) {
        digits += cell(112 + 40 * i, y);
    }
    return digits;
}

char RecordingCanvas::cell(int x, int y) const
{
    const auto found = cells.find({x, y});
    return found == cells.end() ? '.' : found->second;
}

void runLesson(Board& board, std::vector<int> wrongAt)
{
    int answers = 0;
    // The limit turns a lesson that never comes to rest into a test failure instead of a hang.
    for (int guard = 0; guard < 20000; ++guard) {
        if (board.chalkWait().enabled()) {
            board.chalkWait().tick();
        } else if (board.timer1().enabled()) {
            board.timer1().tick();
        } else if (board.awaitingAnswer()) {
            const bool wrong = std::find(wrongAt.begin(), wrongAt.end(), answers) != wrongAt.end();
            // The inequality flips the answer when wrong is set: an expected '1' listed in wrongAt
            // presses '0', and an expected '0' presses '1'.
            const bool one = (board.expectedDigit() == '1') != wrong;
            ++answers;
            one ? board.WSBClick() : board.ZSBClick();
        } else {
            return;
        }
    }
    FAIL() << "the lesson never ended";
}

} // namespace kivoclass::testing
