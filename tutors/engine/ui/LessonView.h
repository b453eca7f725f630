#pragma once

#include "tutors/engine/core/LessonEngine.h"

#include <QComboBox>
#include <QWidget>

class QFrame;

namespace platform {
class Panel;
class SpeedButton;
} // namespace platform

namespace tutors {

// The lesson list: opening it ends the lesson that plays, before the list shows.
class LessonList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void droppedDown();
};

// The tutors' client area: the picture `Bg` the engine draws, the toolbar, the lesson list, the logo panel and
// question mode's panel. Every button goes to the engine, then the view shows the engine's state again.
class LessonView : public QWidget {
    Q_OBJECT
public:
    // `skipName` names the "Skip to interactive" button as the tutor does.
    LessonView(QWidget* parent, LessonEngine& engine, const QString& skipName);

    // Glyphs, the list, the panels and the picture from the engine's state.
    void refresh();
    LessonList* lessonList() const { return m_list; }

signals:
    void bgMouseMove(int x, int y);
    void bgMouseDown(int x, int y);
    void bgMouseUp(int x, int y);
    void exitClicked();
    void helpClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::SpeedButton* toolButton(QWidget* group, const QString& name, int x, int width, const QString& hint,
                                      const QString& glyph);
    void buildQuestionPanel();
    void act(const std::function<void()>& action);

    LessonEngine& m_engine;
    LessonList* m_list = nullptr;
    platform::SpeedButton* m_start = nullptr;
    platform::SpeedButton* m_pause = nullptr;
    platform::SpeedButton* m_sound = nullptr;
    QWidget* m_ostrel = nullptr;
    QFrame* m_questPanel = nullptr;
};

} // namespace tutors
