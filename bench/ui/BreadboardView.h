#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

namespace kivobench {

class BoardCanvas;
class BoardEditor;

// Shows the board canvas (the main window's client area behind its buttons), the outline of a part being placed
// and the wire being drawn, and hands the mouse to the editor.
class BreadboardView : public QWidget {
    Q_OBJECT
public:
    // mouse: what the main window does with a press (true) or a release (false) at a point.
    BreadboardView(QWidget* mainWindow, const BoardCanvas& canvas, const BoardEditor& editor);

    // The canvas as an image, as drawn.
    QImage image() const;
    // Repaints the squares of the board whose pixels changed since the last call, and nothing else.
    void showChanges();

signals:
    void moved(QPoint at);
    void pressed(QPoint at);
    void released(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void followCursor();

    const BoardCanvas& m_canvas;
    const BoardEditor& m_editor;
    std::vector<std::uint32_t> m_shown; // the canvas's pixels as last handed to the screen
};

} // namespace kivobench
