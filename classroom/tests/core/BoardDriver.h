#pragma once

#include "classroom/core/Board.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kivoclass::testing {

// Keeps which complete chalk digit stands in each cell of the board, following drawings, slides and erasures.
class RecordingCanvas final : public ChalkCanvas {
public:
    void loadPictures() override { picturesLoaded = true; }
    void CleanBackground() override
    {
        cells.clear();
        images.clear();
        underlines.clear();
    }
    void DrawImage(const std::string& picture, int x, int y) override;
    void beginSprite(const std::string& sprite, const std::string& mask, int x, int y, bool keepBehind) override;
    void MoveImage(int fromX, int fromY, int toX, int toY) override;
    void EraseImage(int x, int y) override { cells.erase({x, y}); }
    void DrawRectangle(int x, int, int, bool) override { frames.push_back(x); }
    void EraseRectangle(int, int, int) override {}
    void drawUnderscore(int x, int y, bool green) override { underlines[{x, y}] = green; }
    void drawChalkLine(int y) override { lines.push_back(y); }
    void restoreCleanBoard(int left, int top, int right, int bottom) override;
    void showBuffer() override {}

    // The digits standing in a row at the eight columns, "." where none stands.
    std::string row(int y) const;
    char cell(int x, int y) const;

    bool picturesLoaded = false;
    std::map<std::pair<int, int>, char> cells;
    std::vector<std::string> images;
    std::vector<int> frames;
    std::vector<int> lines;
    std::map<std::pair<int, int>, bool> underlines;

private:
    char m_spriteDigit = '?';
    bool m_keepBehind = false;
    std::pair<int, int> m_spriteOrigin;
};

class RecordingHost final : public BoardHost {
public:
    bool runEntryDialog() override
    {
        ++dialogs;
        return dialogAnswer;
    }
    void setInteractiveItemEnabled(bool enabled) override { interactiveEnabled = enabled; }
    void showAnswerButtons(bool shown) override { answerButtons = shown; }
    void closeWindow() override { closed = true; }
    void answerSimulator() override { ++answers; }

    int dialogs = 0;
    bool dialogAnswer = true;
    bool interactiveEnabled = true;
    bool answerButtons = false;
    bool closed = false;
    int answers = 0;
};

// A created board in a temporary program folder, drawing on the recording canvas for the recording host.
class CreatedBoard : public ::testing::Test {
protected:
    CreatedBoard() : home(temp.path()) { board.FormCreate(); }

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder temp;
    platform::testing::ProgramFolderOverride home;
    RecordingCanvas canvas;
    RecordingHost host;
    Board board{canvas, host};
};

// Ticks the lesson clock (and the chalk sound waits) until the board is idle or waits for the pupil; with answers,
// presses the expected digit (or the other one where wrongAt lists the answer's index) each time the board waits.
void runLesson(Board& board, std::vector<int> wrongAt = {});

} // namespace kivoclass::testing
