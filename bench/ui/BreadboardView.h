#pragma once

#include <QWidget>

namespace kivobench {

class BoardCanvas;

// Shows the board canvas: the main window's client area behind its buttons.
class BreadboardView : public QWidget {
    Q_OBJECT
public:
    BreadboardView(QWidget* mainWindow, const BoardCanvas& canvas);

    // The canvas as an image, as drawn.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BoardCanvas& m_canvas;
};

} // namespace kivobench
