#pragma once

#include "classroom/core/ChalkCanvas.h"

#include <QImage>
#include <functional>

namespace kivoclass {

// The board's drawing on two images: `BoardBuffer` (what a repaint restores) and the screen, which also carries
// the frames and underlines. The view paints the screen image and is told when a rectangle of it changed.
class BoardCanvas final : public ChalkCanvas {
public:
    static constexpr int kWidth = 535;
    static constexpr int kHeight = 400;

    explicit BoardCanvas(std::function<void(QRect)> changed);

    const QImage& screen() const { return m_screen; }
    const QImage& buffer() const { return m_buffer; }

    void loadPictures() override;
    void CleanBackground() override;
    void DrawImage(const std::string& picture, int x, int y) override;
    void beginSprite(const std::string& sprite, const std::string& mask, int x, int y, bool keepBehind) override;
    void MoveImage(int fromX, int fromY, int toX, int toY) override;
    void EraseImage(int x, int y) override;
    void DrawRectangle(int x, int top, int bottom, bool aqua) override;
    void EraseRectangle(int x, int top, int bottom) override;
    void drawUnderscore(int x, int y, bool green) override;
    void drawChalkLine(int y) override;
    void restoreCleanBoard(int left, int top, int right, int bottom) override;
    void showBuffer() override;

private:
    void showFromBuffer(QRect rect);
    void outline(int x, int top, int bottom, QColor colour);

    std::function<void(QRect)> m_changed;
    QImage m_cleanBoard;
    QImage m_buffer;
    QImage m_screen;
    QImage m_sprite;
    QImage m_mask;
    QImage m_back;
};

} // namespace kivoclass
