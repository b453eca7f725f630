#pragma once

#include <string>

namespace kivoclass {

// The board's drawing, done by the window on its off-screen copy (`BoardBuffer`) and on the screen. Pictures are
// named as in the picture store: "ocm1".."ocm4", "wcm1".."wcm3" (with a trailing "y" in yellow), "ocm4m" and
// "wcm3m" (masks), the headings, truth tables, "twsc", "nad", "spl", "bbd".
class ChalkCanvas {
public:
    virtual ~ChalkCanvas() = default;

    virtual void loadPictures() = 0;
    // The empty board on the screen and in the buffer.
    virtual void CleanBackground() = 0;
    // OR-paints a picture into the buffer and shows that rectangle.
    virtual void DrawImage(const std::string& picture, int x, int y) = 0;
    // Takes a complete digit and its mask as the sliding sprite at (x, y); with keepBehind the screen's pixels
    // there stay when it leaves (a copy slides away), otherwise empty board is left.
    virtual void beginSprite(const std::string& sprite, const std::string& mask, int x, int y, bool keepBehind) = 0;
    virtual void MoveImage(int fromX, int fromY, int toX, int toY) = 0;
    // Empty board over the 30 x 50 cell at (x, y), in the buffer and on the screen.
    virtual void EraseImage(int x, int y) = 0;
    // Frames and underlines live on the screen only.
    virtual void DrawRectangle(int x, int top, int bottom, bool aqua) = 0;
    virtual void EraseRectangle(int x, int top, int bottom) = 0;
    virtual void drawUnderscore(int x, int y, bool green) = 0;
    // A red chalk line 3 pixels wide from (100, y) to (430, y).
    virtual void drawChalkLine(int y) = 0;
    // Empty board over a rectangle of the buffer (not yet shown).
    virtual void restoreCleanBoard(int left, int top, int right, int bottom) = 0;
    virtual void showBuffer() = 0;
};

} // namespace kivoclass
