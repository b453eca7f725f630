#pragma once

#include "platform/qt/SpriteCanvas.h"

#include <QWidget>
#include <cstdint>

namespace kivosim {

class StepPlayer;

// The picture of the chip on which the sprite moves (537 x 441), laid where the window's paint box is. It pulls
// from the step player after every tick: a new segment lays the picture down afresh with the sprite on it, a
// move repaints only the rectangle the sprite touched, and a tick that moved nothing repaints nothing.
class AnimationView : public QWidget {
    Q_OBJECT
public:
    // The chip picture the instructions play on.
    static constexpr int kWidth = 537;
    static constexpr int kHeight = 441;

    AnimationView(QWidget* parent, const StepPlayer& player);

    void setBackground(const QImage& background);
    void refresh();
    const platform::SpriteCanvas& canvas() const { return m_canvas; }
    // What the screen shows: the work bitmap with the status line drawn over it.
    QImage shown() const;
    int repaintsAsked() const { return m_repaintsAsked; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaint(const QRect& area);

    const StepPlayer& m_player;
    platform::SpriteCanvas m_canvas{{kWidth, kHeight}};
    std::uint64_t m_segmentSerial = 0;
    std::uint64_t m_backgroundSerial = 0;
    bool m_statusLine = false;
    int m_repaintsAsked = 0;
};

} // namespace kivosim
